/*
 * Holds the table of user rights and the message shown when one is missing. The table is what ties
 * the user window to the database: the window makes one check box per entry, and the store builds
 * its column lists and values from the same entries. An entry's position therefore links its box,
 * its flag in UserRecord and its column.
 */
#include "core/users/user_rights.h"

#include "core/platform/message_service.h"

const QList<UserRight>& userRights()
{
    // Built on the first call and shared afterwards. A box name may differ from its column (CS has
    // "csistemi", TABLO has "hesaplamat"), so neither can be derived from the other. A new entry
    // also needs one more placeholder in insertUser, whose list is written out by hand.
    static const QList<UserRight> rights = {
        {QStringLiteral("SGBA"), QStringLiteral("sgba"), QStringLiteral("Bilgi Transferi")},
        {QStringLiteral("PERBILGI"), QStringLiteral("perbilgi"),
         QStringLiteral("Personel Bilgisi (Ekleme/Silme/Değiştirme)")},
        {QStringLiteral("GIRCIK"), QStringLiteral("gircik"),
         QStringLiteral("Giriş Çıkışlar (Ekleme/Silme/Değiştirme)")},
        {QStringLiteral("GRUP"), QStringLiteral("grup"), QStringLiteral("Çalışma Grupları")},
        {QStringLiteral("PUANTAJ"), QStringLiteral("puantaj"), QStringLiteral("Puantaj (Günlük/Aylık)")},
        {QStringLiteral("EKKK"), QStringLiteral("ekkk"),
         QStringLiteral("Ek Kesinti ve Kazançlar (Ekleme/Silme/Değiştirme)")},
        {QStringLiteral("IZIN"), QStringLiteral("izin"), QStringLiteral("İzinler (Ekleme/SilmeDeğiştirme)")},
        {QStringLiteral("RAPOR"), QStringLiteral("rapor"), QStringLiteral("Raporlar (Yazdırma/Önizleme)")},
        {QStringLiteral("YPLAN"), QStringLiteral("yplan"), QStringLiteral("Yıllık Plan")},
        {QStringLiteral("CS"), QStringLiteral("csistemi"),
         QStringLiteral("Çalışma Sistemleri (Bölüm/Servis/Görev...)")},
        {QStringLiteral("BORDRO"), QStringLiteral("bordro"),
         QStringLiteral("Bordro Alanları (Ekleme/Silme/Değiştirme)")},
        {QStringLiteral("TABLO"), QStringLiteral("hesaplamat"),
         QStringLiteral("Hesaplama Tabloları (Mesai Tablosu/Tatiller)")},
    };
    return rights;
}

QString rightsMessageCaption()
{
    // Also the caption under which a rights check reports a database error.
    return QStringLiteral("Yetki Kısıtlaması");
}

QString rightsMessageText()
{
    return QStringLiteral(
        "Bu bölüm ile ilgili işlem yapmanız için yetkiniz yok. Lütfen daha fazla bilgi için "
        "sistem yöneticiniz ile görüşünüz.");
}

void showRightsMessage(MessageService& messages)
{
    messages.error(rightsMessageCaption(), rightsMessageText());
}
