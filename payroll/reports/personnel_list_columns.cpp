/*
 * Holds the one ordered table that ties the personnel list's grid, its ini keys and the query's
 * result columns together, with two helpers around it. The window walks all() to build its grid
 * columns and finds the data of each by field name. visibility() walks the same table, so its flag
 * n belongs to column n. Reordering entries therefore moves titles, data and flags together.
 */
#include "payroll/reports/personnel_list_columns.h"

#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"
#include "core/platform/turkish_format.h"

namespace PersonnelListColumns {

// Built on the first call and kept until the program ends, so the returned reference stays valid
// between calls.
const QList<Column>& all()
{
    using K = Kind;
    // AD1 to AD6 are numbered by the place of the unit names in the query's select list: group,
    // department, position, status, service, company. Servis is therefore AD5 although it stands
    // before Durum here.
    static const QList<Column> columns{
        {"KartNo", "PKNO", "Kart No"},
        {"SicilNo", "SICILNO", "Sicil No"},
        {"Ad", "AD", "Ad"},
        {"Soyad", "SOYAD", "Soyad"},
        {"IGTar", "IGTARIH", "İşe Gir. Tar.", K::Date},
        {"Maas", "MAAS", "Maaşı", K::Money},
        {"SaatUcret", "NSUCRET", "Saat Ücreti", K::Money},
        {"MesaiUcret", "MSUCRET", "Mes. Saat Ücrt.", K::Money},
        {"EMaas", "EMAAS", "Eski Maaşı", K::Money},
        {"DYer", "DYER", "Doğum Yeri"},
        {"DTarih", "DTARIH", "Doğum Tarihi", K::Date},
        {"Ili", "IL", "İli"},
        {"Ilcesi", "ILCE", "İlçesi"},
        {"Cinsiyet", "CINSIYET", "Cinsiyeti"},
        {"CiltNo", "CILTNO", "Cilt No"},
        {"KutukSiraNo", "KSIRANO", "Kütük Sıra No"},
        {"SayfaNo", "SAYFANO", "Sayfa No"},
        {"NCVTar", "NCVTAR", "Nüf. Cüz. Ver. Tar.", K::Date},
        {"NCVNeden", "NCVNED", "Nüf Cüz. Ver. Ned."},
        {"KayıtNo", "KAYITNO", "Kayıt No"},
        {"VerYer", "VYER", "Verildiği Yer"},
        {"BabaAd", "BABAAD", "Baba Adı"},
        {"AnaAd", "ANAAD", "Ana Adı"},
        {"MedHal", "MEDHAL", "Medeni Hali"},
        {"AsDurum", "ASDURUM", "Askerlik Durumu"},
        {"KGB", "KGB", "Kan Grubu"},
        {"Uyruk", "UYRUK", "Uyruğu"},
        {"ESinif", "ESINIF", "Eh. Sın."},
        {"EhVerYer", "EVILILCE", "Eh. Ver. Yer"},
        {"EhBelNo", "EBELGENO", "Ehliyet Belge No"},
        {"EhVerTar", "EVTAR", "Eh. Ver. Tar.", K::Date},
        {"KulCihaz", "EKC", "Kullandığı Cihaz"},
        {"AyNo", "AYNO", "Ayakkabı No"},
        {"ElBedNo", "ELBNO", "Elbise Bed. No"},
        {"KulIzin", "KULIZIN", "Kullandığı İzin"},
        {"CocSay", "CCKSAY", "Çoc. Sayısı"},
        {"EgtDurum", "EGTDURUM", "Eğitim Durumu"},
        {"YDil", "YDIL", "Yabancı Dil"},
        {"EvTel", "EVTEL", "Ev Telefonu"},
        {"UzAlan", "UALAN", "Uzamanlık Alanı"},
        {"SSKNo", "SSKNO", "SSK No"},
        {"UKN", "UKNO", "Ulusal Kimlik No"},
        {"BHN", "BHNO", "Banka Hesap No"},
        {"VKN", "VKNO", "Vergi Kimlik No"},
        {"ICikSebep", "ICIKSEBEB", "İşten Çıkış Sebebi"},
        {"GunYolUcret", "GYUCRET", "Gün. Yol Ücreti", K::Money},
        {"GunYemUcret", "GYEMUCRET", "Gün. Yemek Ücr.", K::Money},
        {"CepTel", "GSM", "Cep Tel."},
        {"Adres", "ADRES", "Adres"},
        {"Grup", "AD1", "Grubu"},
        {"Bolum", "AD2", "Bölümü"},
        {"ICikTarih", "ICTARIH", "İşten Çıkış Tarihi", K::Date},
        {"Firma", "AD6", "Firma"},
        {"Gorev", "AD3", "Görev"},
        {"Servis", "AD5", "Servis"},
        {"Durum", "AD4", "Durum"},
    };
    return columns;
}

QList<bool> visibility(const QString& programRoot)
{
    // The file is read anew on each call. The window asks once, while it opens, so an edited
    // Options.ini counts from the next opening.
    IniFile options(ProgramPaths::below(programRoot, QStringLiteral("Data/Options.ini")));
    options.load();
    QList<bool> shown;
    for (const Column& column : all())
        shown << options.boolValue(QStringLiteral("PerListScreen"), column.key, true);
    return shown;
}

QString text(const QVariant& value, Kind kind)
{
    if (value.isNull())
        return {};
    switch (kind) {
    case Kind::Date:
        return TurkishFormat::shortDate(value.toDate());
    case Kind::Money:
        return TurkishFormat::moneyWithZero(value.toDouble());
    case Kind::Text:
        break;
    }
    return value.toString();
}

} // namespace PersonnelListColumns
