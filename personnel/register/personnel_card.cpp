/*
 * Loads a person's register row from KIMLIK into a PersonnelCard and lists the unit names for the
 * card's lookups. The column list drives the read: the select is built from it, six joins add the
 * unit names, and the single row found is then copied field by field into the struct. A column
 * added to the list is therefore selected at once, but reaches the card only when the copying step
 * also handles it. The photo has its own query, so reading a card does not fetch it.
 */
#include "personnel/register/personnel_card.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"

namespace {

// The unit names beside the row, named apart from every KIMLIK column.
QString readStatement()
{
    QStringList columns;
    // The prefix is needed because the joined tables have an AD column too; a bare AD would be
    // ambiguous in the select.
    for (const QString& column : PersonnelCards::columns())
        columns << QStringLiteral("k.") + column;
    // Left joins keep the person in the result when a unit code is null or matches no row; that
    // unit's name then comes back null and ends up as an empty string on the card.
    return QStringLiteral("select %1, g.AD as GRUPAD, b.AD as BOLUMAD, r.AD as GOREVAD, s.AD as SERVISAD, "
                          "d.AD as DURUMAD, f.AD as FIRMAAD from KIMLIK k "
                          "left join GRUP g on g.KOD = k.GRUP left join BOLUM b on b.KOD = k.BOLUM "
                          "left join GOREV r on r.KOD = k.GOREV left join SERVIS s on s.KOD = k.SERVIS "
                          "left join DURUM d on d.KOD = k.DURUM left join FIRMA f on f.KOD = k.SIRKET "
                          "where k.PKNO = ?")
        .arg(columns.join(QStringLiteral(", ")));
}

std::optional<int> optionalInt(const QVariant& v)
{
    // The null test comes first because toInt() turns null into 0, which would make "not recorded"
    // look like a real zero.
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

std::optional<double> optionalDouble(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

QDate dateOf(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDate();
}

// Reads row 0 without checking, so the caller must rule out an empty result first. Text columns
// lose the difference between null and empty: both become an empty string.
PersonnelCard cardOf(const ResultSet& rows)
{
    const auto text = [&](const char* column) {
        return rows.value(0, QString::fromLatin1(column)).toString();
    };
    const auto value = [&](const char* column) { return rows.value(0, QString::fromLatin1(column)); };
    PersonnelCard c;
    c.cardNo = text("PKNO");
    c.registryNo = text("SICILNO");
    c.name = text("AD");
    c.surname = text("SOYAD");
    c.group = text("GRUPAD");
    c.department = text("BOLUMAD");
    c.position = text("GOREVAD");
    c.service = text("SERVISAD");
    c.status = text("DURUMAD");
    c.company = text("FIRMAAD");
    c.hireDate = dateOf(value("IGTARIH"));
    // Assigned only when the column holds a value: storing even an invalid date would fill the
    // optional, and hasLeft() would then report a current employee as gone.
    if (!value("ICTARIH").isNull())
        c.leaveDate = dateOf(value("ICTARIH"));
    // A null amount becomes 0 here, whereas the hourly wage below stays empty when null and so can
    // be told apart from a stored 0.
    c.salary = value("MAAS").toDouble();
    c.hourlyWage = optionalDouble(value("NSUCRET"));
    c.overtimeWage = value("MSUCRET").toDouble();
    c.previousSalary = value("EMAAS").toDouble();
    c.travelAllowance = value("GYUCRET").toDouble();
    c.mealAllowance = value("GYEMUCRET").toDouble();
    c.leaveReason = text("ICIKSEBEB");
    c.nationality = text("UYRUK");
    c.identityNo = text("UKNO");
    c.fatherName = text("BABAAD");
    c.motherName = text("ANAAD");
    c.birthDate = dateOf(value("DTARIH"));
    c.birthPlace = text("DYER");
    c.province = text("IL");
    c.district = text("ILCE");
    c.bloodGroup = text("KGB");
    c.maritalStatus = text("MEDHAL");
    c.volumeNo = text("CILTNO");
    c.familyNo = text("KSIRANO");
    c.orderNo = text("SAYFANO");
    c.recordNo = text("KAYITNO");
    c.identityIssueDate = dateOf(value("NCVTAR"));
    c.identityIssueReason = text("NCVNED");
    c.identityIssuePlace = text("VYER");
    c.sex = text("CINSIYET");
    c.socialSecurityNo = text("SSKNO");
    c.bankAccountNo = text("BHNO");
    c.homePhone = text("EVTEL");
    c.mobilePhone = text("GSM");
    c.expertise = text("UALAN");
    c.spouseStatus = value("ESDRM").toInt();
    c.education = text("EGTDURUM");
    c.foreignLanguage = text("YDIL");
    c.clothesSize = text("ELBNO");
    c.shoeSize = text("AYNO");
    c.children = optionalInt(value("CCKSAY"));
    c.leaveDaysUsed = optionalInt(value("KULIZIN"));
    c.taxNo = text("VKNO");
    c.militaryService = text("ASDURUM");
    c.address = text("ADRES");
    c.licenceNo = text("EBELGENO");
    c.licenceClass = text("ESINIF");
    c.licenceDate = dateOf(value("EVTAR"));
    c.licencePlace = text("EVILILCE");
    c.vehicle = text("EKC");
    c.freeTitle1 = text("FN1");
    c.freeValue1 = text("FV1");
    c.freeTitle2 = text("FN2");
    c.freeValue2 = text("FV2");
    return c;
}

} // namespace

namespace PersonnelCards {

QStringList unitNames(TDmod& dmod, Unit unit)
{
    // Indexed by the value of Unit, so both must keep the same order: Unit::Position is 2 and
    // picks GOREV.
    static const char* const tables[] = {"GRUP", "BOLUM", "GOREV", "SERVIS", "DURUM", "FIRMA"};
    const ResultSet rows = dmod.read(QStringLiteral("select AD from %1 order by %2")
                                         .arg(SqlName::identifier(QString::fromLatin1(tables[int(unit)])),
                                              SqlName::nameOrder(QStringLiteral("AD"))));
    QStringList names;
    for (int r = 0; r < rows.rowCount(); ++r)
        names << rows.value(r, 0).toString();
    return names;
}

const QStringList& columns()
{
    // Built once on the first call, so the returned reference stays valid for later callers. Each
    // literal but the last must end in a space: without it ICTARIH and MAAS would fuse into one
    // name. A doubled space would yield an empty name, since split keeps empty parts.
    static const QStringList names =
        QStringLiteral("PS PKNO AD SOYAD GRUP SERVIS SIRKET BOLUM DURUM GOREV IGTARIH ICTARIH "
                       "MAAS NSUCRET MSUCRET DYER DTARIH IL ILCE CINSIYET CILTNO KSIRANO "
                       "SAYFANO NCVTAR NCVNED KAYITNO VYER BABAAD ANAAD MEDHAL ASDURUM KGB "
                       "UYRUK ESINIF EVILILCE EBELGENO EVTAR EKC AYNO ELBNO KULIZIN CCKSAY "
                       "EGTDURUM YDIL EVTEL UALAN SSKNO UKNO BHNO VKNO ICIKSEBEB GYUCRET "
                       "GYEMUCRET GSM ADRES SICILNO EMAAS ESDRM FN1 FV1 FN2 FV2")
            .split(u' ');
    return names;
}

std::optional<PersonnelCard> read(TDmod& dmod, const QString& cardNo)
{
    const ResultSet rows = dmod.read(readStatement(), {cardNo});
    if (rows.isEmpty())
        return std::nullopt;
    return cardOf(rows);
}

QByteArray photo(TDmod& dmod, const QString& cardNo)
{
    return dmod.readValue(QStringLiteral("select RESIM from KIMLIK where PKNO = ?"), {cardNo}).toByteArray();
}

} // namespace PersonnelCards
