/*
 * Turns an engine error into the caption and text of a message for the user. explanation chooses a
 * Turkish text by the kind of error, and dbErrorMessage sets it before the engine's own text, with
 * a blank line between them.
 */
#include "core/data/db_error_message.h"

#include "core/db/db_error.h"

namespace {

QString explanation(const DbError& e)
{
    // The tests run in order and the first that holds decides the text.
    if (e.isUniqueViolation())
        return QStringLiteral(
            "Aynı anahtarla kayıtlı başka bir kayıt var; başka bir kullanıcı aynı anda kaydetmiş "
            "olabilir. Lütfen listeyi yenileyip işlemi tekrarlayınız.");
    if (e.isLockConflict())
        return QStringLiteral("Aynı kaydı şu anda başka bir kullanıcı değiştiriyor. Lütfen biraz sonra "
                              "işlemi tekrarlayınız.");
    if (e.isConnectionLost())
        return QStringLiteral("Veri tabanı ile bağlantı kesildi. Lütfen bağlantıyı kontrol edip programı "
                              "yeniden başlatınız.");
    if (e.isDiskFull())
        return QStringLiteral(
            "Diskte yer kalmadığı için işlem tamamlanamadı. Diskte yer açıp ya da başka bir "
            "yer seçip işlemi tekrarlayınız.");
    if (e.isDamagedBackup())
        return QStringLiteral(
            "Seçilen dosya bir yedek dosyası değil ya da bozuk; geri yükleme yapılmadı. Lütfen "
            "başka bir yedek dosyası seçiniz.");
    if (e.isOpenElsewhere())
        return QStringLiteral(
            "Veri tabanı şu anda başka bir program tarafından kullanılıyor; işlem yapılmadı. "
            "Veri tabanını kullanan programları kapatıp işlemi tekrarlayınız.");
    // An empty answer tells dbErrorMessage to show the engine's text alone, so a kind added above
    // must return some text.
    return {};
}

} // namespace

ErrorMessage dbErrorMessage(const DbError& error, const QString& caption)
{
    const QString text = explanation(error);
    if (text.isEmpty())
        return {caption, error.message()};
    return {caption, text + QStringLiteral("\n\n") + error.message()};
}
