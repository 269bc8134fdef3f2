#include "core/data/db_error_message.h"

#include "core/db/db_error.h"

namespace {

QString explanation(const DbError& e)
{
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
