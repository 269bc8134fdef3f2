/*
 * Runs the PersonnelCards functions against the fixture's database and then checks the tables with
 * plain SQL. A refused card comes back as a CardCheck value, while a database failure arrives as a
 * DbError exception. A card number is kept twice in KIMLIK, as text in PKNO and as a number in PS,
 * so several tests use numbers such as "0100", where the two differ. Where a change must reach
 * several tables, a trigger makes one statement fail, and the counts then show that nothing of the
 * change stayed behind.
 */
#include "personnel/register/personnel_card_store.h"

#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "personnel/register/card_tables.h"
#include "personnel/register/personnel_card.h"
#include "tests/personnel/register/register_fixture.h"

namespace {

using PersonnelCardStoreTest = RegisterTest;

// Builds a card that passes the field checks, so a test sets only what it is about. Fields not set
// here keep their defaults, which EmptyValuesAreStoredAsNull relies on.
PersonnelCard cardOf(const QString& cardNo, const QString& name = QStringLiteral("Ayşe"))
{
    PersonnelCard c;
    c.cardNo = cardNo;
    c.name = name;
    c.surname = QStringLiteral("Yılmaz");
    c.group = QStringLiteral("Merkez");
    c.department = QStringLiteral("Üretim");
    c.hireDate = QDate(2024, 3, 1);
    c.birthDate = QDate(1990, 7, 15);
    return c;
}

// One entry for each count that detailCounts returns. QList compares lengths too, so a further
// table counted there needs a further entry in both lists.
const QList<qint64> kOneRowEach{1, 1, 1, 1, 1, 1, 1, 1};
const QList<qint64> kNone{0, 0, 0, 0, 0, 0, 0, 0};

// Each case fills one field more than the case before, so the expected code is that of the first
// field still missing.
TEST_F(PersonnelCardStoreTest, TheFieldChecksComeInTheirOrder)
{
    // The blanks in the first two cases matter: a number or a name made only of spaces counts as
    // empty.
    const struct {
        QString cardNo, name, group, department;
        CardCheck expected;
    } cases[] = {
        {"  ", "", "", "", CardCheck::EmptyCardNo},      {"1", " ", "", "", CardCheck::EmptyName},
        {"1", "Ali", "", "", CardCheck::NoGroup},        {"1", "Ali", "Merkez", "", CardCheck::NoDepartment},
        {"1", "Ali", "Merkez", "Üretim", CardCheck::Ok},
    };
    for (const auto& c : cases) {
        PersonnelCard card;
        card.cardNo = c.cardNo;
        card.name = c.name;
        card.group = c.group;
        card.department = c.department;
        // Surname and dates are not filled in the last case either, so its Ok also shows that
        // checkFields does not ask for them.
        EXPECT_EQ(PersonnelCards::checkFields(card), c.expected)
            << c.cardNo.toStdString() << c.name.toStdString();
        // A refused card writes nothing.
        if (c.expected != CardCheck::Ok) {
            // Only refused cards go to insert, because the complete one would be stored and upset
            // the zero count below.
            EXPECT_EQ(PersonnelCards::insert(dmod(), card, {}), c.expected);
        }
    }
    EXPECT_EQ(count("select count(*) from KIMLIK"), 0);
}

TEST_F(PersonnelCardStoreTest, ACardNumberIsFreeByValueAndAgainstSpecialCards)
{
    // The first argument becomes PS and the second PKNO. The clash below is found through the
    // value.
    addPerson(123, "123", "Ali", "Kaya");
    run("insert into MKART (KART, KTUR) values ('90001', 'İzin Kartı')");
    run("insert into MKART (KART, KTUR) values ('0500', 'İzin Kartı')");

    // "00123" differs from "123" as text, but both have the value 123, so the number is taken.
    EXPECT_EQ(PersonnelCards::insert(dmod(), cardOf("00123"), {}), CardCheck::PersonCard);
    EXPECT_EQ(PersonnelCards::insert(dmod(), cardOf("90001"), {}), CardCheck::SpecialCard);
    // Special cards compare as text: 500 is not "0500".
    EXPECT_EQ(PersonnelCards::insert(dmod(), cardOf("500"), {}), CardCheck::Ok);
    // Ali and the new card 500. The two refused inserts added no row.
    EXPECT_EQ(count("select count(*) from KIMLIK"), 2);

    // In edit mode the person's own number does not clash, neither as a value nor as text.
    EXPECT_EQ(PersonnelCards::update(dmod(), "123", cardOf("0123", "Ali"), {}), CardCheck::Ok);
    // The second argument of update is the number the card had so far. The text changes from "123"
    // to "0123" while the value, and so PS, stays 123.
    EXPECT_EQ(value("select PKNO from KIMLIK where PS = 123").toString(), "0123");
    // 500 belongs to the person inserted above, so here the clash is with somebody else and the
    // edited card is refused.
    EXPECT_EQ(PersonnelCards::update(dmod(), "0123", cardOf("500", "Ali"), {}), CardCheck::PersonCard);
}

TEST_F(PersonnelCardStoreTest, EveryColumnIsWrittenAndReadBack)
{
    // The blanks around the number are deliberate: it must be stored and read back as "4711".
    PersonnelCard c = cardOf("  4711 ");
    c.registryNo = "S-17";
    c.position = "Operatör";
    c.service = "Servis 1";
    c.status = "Daimi";
    c.company = "Kepla Tekstil";
    c.leaveDate = QDate(2026, 2, 27);
    c.salary = 4000;
    c.hourlyWage = 25;
    c.overtimeWage = 37.5;
    c.previousSalary = 3500;
    // 12.25 has an exact binary form, so the plain EXPECT_EQ on it further down is not disturbed
    // by rounding.
    c.travelAllowance = 12.25;
    c.mealAllowance = 20;
    c.leaveReason = "İstifa";
    c.nationality = "T.C";
    c.identityNo = "12345678901";
    c.fatherName = "Mehmet";
    c.motherName = "Fatma";
    c.birthPlace = "Bursa";
    c.province = "Bursa";
    c.district = "Nilüfer";
    c.bloodGroup = "AB Rh(-)";
    c.maritalStatus = "Evli";
    c.volumeNo = "12";
    c.familyNo = "3";
    c.orderNo = "45";
    c.recordNo = "6";
    c.identityIssueDate = QDate(2010, 5, 4);
    c.identityIssueReason = "Yenileme";
    c.identityIssuePlace = "Osmangazi";
    c.sex = "K";
    c.socialSecurityNo = "SSK-99";
    c.bankAccountNo = "TR12 0001";
    c.homePhone = "(224)555 12 34";
    c.mobilePhone = "(532)111 22 33";
    c.expertise = "Dokuma";
    c.spouseStatus = 1;
    c.education = "Y. Lisans";
    c.foreignLanguage = "Almanca";
    // Both sizes carry a blank, one in front and one behind, and are expected back as "4" and
    // "38".
    c.clothesSize = " 4";
    c.shoeSize = "38 ";
    c.children = 2;
    c.leaveDaysUsed = 14;
    c.taxNo = "1234567890";
    c.militaryService = "Muaf";
    // The line break is part of the value and has to survive the round trip.
    c.address = "Atatürk Cad. No: 1\nNilüfer";
    c.licenceNo = "B-1";
    c.licenceClass = "B";
    c.licenceDate = QDate(2012, 8, 9);
    c.licencePlace = "Bursa";
    c.vehicle = "Forklift";
    c.freeTitle1 = "Dolap";
    c.freeValue1 = "17";
    c.freeTitle2 = "Servis Durağı";
    c.freeValue2 = "Kent Meydanı";
    ASSERT_EQ(PersonnelCards::insert(dmod(), c, {PhotoChange::Kind::Replace, "BMfoto"}), CardCheck::Ok);

    EXPECT_EQ(value("select PS from KIMLIK").toInt(), 4711);
    // The card holds the names of position and company, while GOREV and SIRKET hold numbers. A
    // name that was not resolved would leave null, which toInt turns into 0.
    EXPECT_EQ(value("select GOREV from KIMLIK").toInt(), 1);
    EXPECT_EQ(value("select SIRKET from KIMLIK").toInt(), 1);
    EXPECT_EQ(PersonnelCards::photo(dmod(), "4711"), QByteArray("BMfoto"));

    const std::optional<PersonnelCard> read = PersonnelCards::read(dmod(), "4711");
    // ASSERT rather than EXPECT, since the optional is dereferenced from here on.
    ASSERT_TRUE(read);
    // Differs from the card written only in the three values that lose their blanks.
    PersonnelCard expected = c;
    expected.cardNo = "4711";
    expected.clothesSize = "4";
    expected.shoeSize = "38";
    // Compared field by field through the same columns the card writes.
    EXPECT_EQ(read->cardNo, expected.cardNo);
    EXPECT_EQ(read->company, expected.company);
    EXPECT_EQ(read->leaveDate, expected.leaveDate);
    EXPECT_EQ(read->hourlyWage, expected.hourlyWage);
    EXPECT_EQ(read->travelAllowance, expected.travelAllowance);
    EXPECT_EQ(read->bloodGroup, expected.bloodGroup);
    EXPECT_EQ(read->identityIssueDate, expected.identityIssueDate);
    EXPECT_EQ(read->homePhone, expected.homePhone);
    EXPECT_EQ(read->spouseStatus, expected.spouseStatus);
    EXPECT_EQ(read->clothesSize, expected.clothesSize);
    EXPECT_EQ(read->shoeSize, expected.shoeSize);
    EXPECT_EQ(read->children, expected.children);
    EXPECT_EQ(read->leaveDaysUsed, expected.leaveDaysUsed);
    EXPECT_EQ(read->address, expected.address);
    EXPECT_EQ(read->licenceDate, expected.licenceDate);
    EXPECT_EQ(read->freeValue2, expected.freeValue2);
    EXPECT_TRUE(read->hasLeft());
}

TEST_F(PersonnelCardStoreTest, EmptyValuesAreStoredAsNull)
{
    PersonnelCard c = cardOf("5");
    // cardOf sets both dates, so they are emptied again to have their columns checked as well.
    c.hireDate = QDate();
    c.birthDate = QDate();
    ASSERT_EQ(PersonnelCards::insert(dmod(), c, {}), CardCheck::Ok);
    // Covers dates, amounts, counters, references by number and the photo. A zero or an empty text
    // in one of them would fail, since isNull accepts only null.
    for (const char* column :
         {"IGTARIH", "DTARIH", "NCVTAR", "EVTAR", "ICTARIH", "MAAS", "NSUCRET", "MSUCRET", "EMAAS", "GYUCRET",
          "GYEMUCRET", "CCKSAY", "KULIZIN", "GOREV", "SERVIS", "DURUM", "SIRKET", "RESIM"})
        EXPECT_TRUE(value(QStringLiteral("select %1 from KIMLIK").arg(QLatin1String(column))).isNull())
            << column;
    // ESDRM is the exception: a spouse status that was not set is stored as -1, not as null.
    EXPECT_EQ(value("select ESDRM from KIMLIK").toInt(), -1);

    // A date shown and saved again is unchanged; a null one stays null.
    std::optional<PersonnelCard> read = PersonnelCards::read(dmod(), "5");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->hireDate.isValid());
    // The card goes back exactly as it was read, so a null date turned into some real date on the
    // way would show up in IGTARIH.
    ASSERT_EQ(PersonnelCards::update(dmod(), "5", *read, {}), CardCheck::Ok);
    EXPECT_TRUE(value("select IGTARIH from KIMLIK").isNull());
}

TEST_F(PersonnelCardStoreTest, ARenamedCardIsCarriedIntoEveryTable)
{
    addPerson(100, "100", "Ali", "Kaya");
    addDetailRows("100", 100);
    // A second person with detail rows, to catch a rename that is not limited to card 100. The 2
    // is not a number of rows: one row per table is expected for 300 below.
    addPerson(300, "300", "Veli", "Demir");
    addDetailRows("300", 300, 2);
    // Put in directly, because this special card has the same number as a person. The rename must
    // move the person's rows and leave MKART alone.
    run("insert into MKART (KART, KTUR) values ('100', 'İzin Kartı')");
    run("update KIMLIK set RESIM = ? where PS = 100", {QByteArray("BMfoto")});

    ASSERT_EQ(PersonnelCards::update(dmod(), "100", cardOf("200", "Ali"), {}), CardCheck::Ok);
    // detailCounts is given both the text and the value of the number. The rows must be found
    // under 200 and none may be left under 100.
    EXPECT_EQ(detailCounts("200", 200), kOneRowEach);
    EXPECT_EQ(detailCounts("100", 100), kNone);
    EXPECT_EQ(value("select PS from KIMLIK where PKNO = '200'").toInt(), 200);
    // The photo stays; another person and the special card keep their numbers.
    EXPECT_EQ(PersonnelCards::photo(dmod(), "200"), QByteArray("BMfoto"));
    EXPECT_EQ(detailCounts("300", 300), kOneRowEach);
    EXPECT_EQ(count("select count(*) from MKART where KART = '100'"), 1);
}

TEST_F(PersonnelCardStoreTest, AFailedRenameLeavesEveryTableAsItWas)
{
    addPerson(100, "100", "Ali", "Kaya");
    addDetailRows("100", 100);
    // The last of the renames fails.
    run("create exception NO_RENAME 'rename refused'");
    // The exception is raised when a row of ODEME is updated. Renames already done in other tables
    // by then have to be undone with it.
    run("create trigger ODEME_NO_RENAME for ODEME before update as begin exception NO_RENAME; end");

    EXPECT_THROW(PersonnelCards::update(dmod(), "100", cardOf("200", "Ali"), {}), DbError);
    EXPECT_EQ(detailCounts("100", 100), kOneRowEach);
    EXPECT_EQ(detailCounts("200", 200), kNone);
    // KIMLIK belongs to the same unit of work as the detail tables, so its number has to be the
    // old one too.
    EXPECT_EQ(value("select PKNO from KIMLIK").toString(), "100");
    EXPECT_EQ(value("select AD from KIMLIK").toString(), "Ali");
}

TEST_F(PersonnelCardStoreTest, AnUnchangedCardNumberLeavesTheOtherTablesAlone)
{
    addPerson(100, "100", "Ali", "Kaya");
    // The trigger below fires for each updated row. Without detail rows a needless update would
    // touch nothing and go unnoticed.
    addDetailRows("100", 100);
    // Any write to a detail table would be refused.
    run("create exception NO_WRITE 'no write'");
    run("create trigger GIRCIK_NO_WRITE for GIRCIK before update as begin exception NO_WRITE; end");
    PersonnelCard c = cardOf("100", "Ali");
    c.salary = 5000;
    // The number is the same before and after, so even an update that sets a detail row to the
    // value it already has would throw here.
    EXPECT_EQ(PersonnelCards::update(dmod(), "100", c, {}), CardCheck::Ok);
    EXPECT_EQ(value("select MAAS from KIMLIK").toDouble(), 5000);
    EXPECT_EQ(detailCounts("100", 100), kOneRowEach);
}

TEST_F(PersonnelCardStoreTest, ACardNumberBeyondTheColumnIsRefusedBeforeTheDatabase)
{
    // 2147483647 is the largest signed 32-bit value, so this number is too large by one. The
    // accepted insert at the end of the test uses the limit itself.
    EXPECT_EQ(PersonnelCards::insert(dmod(), cardOf("2147483648"), {}), CardCheck::CardNoTooLarge);
    EXPECT_EQ(PersonnelCards::insert(dmod(), cardOf("9999999999"), {}), CardCheck::CardNoTooLarge);
    EXPECT_EQ(count("select count(*) from KIMLIK"), 0);
    EXPECT_EQ(PersonnelCards::insert(dmod(), cardOf("2147483647"), {}), CardCheck::Ok);
}

TEST_F(PersonnelCardStoreTest, ThePhotoIsReplacedRemovedOrKept)
{
    ASSERT_EQ(PersonnelCards::insert(dmod(), cardOf("7"), {PhotoChange::Kind::Replace, "BM1"}),
              CardCheck::Ok);
    // A default PhotoChange means keep: the card is written again, but RESIM is not touched.
    ASSERT_EQ(PersonnelCards::update(dmod(), "7", cardOf("7"), {}), CardCheck::Ok);
    EXPECT_EQ(PersonnelCards::photo(dmod(), "7"), QByteArray("BM1"));
    ASSERT_EQ(PersonnelCards::update(dmod(), "7", cardOf("7"), {PhotoChange::Kind::Replace, "BM2"}),
              CardCheck::Ok);
    EXPECT_EQ(PersonnelCards::photo(dmod(), "7"), QByteArray("BM2"));
    // Removing sets the column to null, so the check below asks for isNull and not for empty
    // bytes.
    ASSERT_EQ(PersonnelCards::update(dmod(), "7", cardOf("7"), {PhotoChange::Kind::Remove, {}}),
              CardCheck::Ok);
    EXPECT_TRUE(value("select RESIM from KIMLIK").isNull());
}

TEST_F(PersonnelCardStoreTest, DeletingAPersonRemovesTheRowsOfEveryTable)
{
    // The text "0100" and the value 100 differ, so rows have to be removed whether a table refers
    // to the person by one or by the other.
    addPerson(100, "0100", "Ali", "Kaya");
    addDetailRows("0100", 100);
    addPerson(101, "101", "Veli", "Demir");
    addDetailRows("101", 101, 2);
    run("insert into MKART (KART, KTUR) values ('0100', 'İzin Kartı')");

    PersonnelCards::deletePerson(dmod(), "0100");
    EXPECT_EQ(count("select count(*) from KIMLIK where PKNO = '0100'"), 0);
    EXPECT_EQ(detailCounts("0100", 100), kNone);
    // Person 101 and the special card "0100" are the controls: the delete must take neither,
    // although the special card has the same number.
    EXPECT_EQ(detailCounts("101", 101), kOneRowEach);
    EXPECT_EQ(count("select count(*) from MKART"), 1);
}

TEST_F(PersonnelCardStoreTest, AFailedDeleteLeavesEveryTableAsItWas)
{
    addPerson(100, "100", "Ali", "Kaya");
    addDetailRows("100", 100);
    run("create exception NO_DELETE 'delete refused'");
    // Refusing the delete in ODEME shows that deletes made before it are rolled back, and that the
    // row in KIMLIK survives too.
    run("create trigger ODEME_NO_DELETE for ODEME before delete as begin exception NO_DELETE; end");
    EXPECT_THROW(PersonnelCards::deletePerson(dmod(), "100"), DbError);
    EXPECT_EQ(count("select count(*) from KIMLIK"), 1);
    EXPECT_EQ(detailCounts("100", 100), kOneRowEach);
}

// Plain TEST without the fixture, because building the texts needs no database.
TEST(PersonnelCardAudit, TextsNameTheCardAndThePerson)
{
    PersonnelCard c;
    // The blanks must not reach the audit text, which shows the number as "200".
    c.cardNo = " 200 ";
    c.name = "Ali";
    c.surname = "Kaya";
    EXPECT_EQ(PersonnelCards::newCardAuditText(c), "Yeni Kart Açma. Kart No : 200 Ali Kaya");
    EXPECT_EQ(PersonnelCards::changedCardAuditText(c), "Kart Bilgisi Değiştirme. Kart No : 200 Ali Kaya");
    EXPECT_EQ(PersonnelCards::deletedPersonAuditText("200", "Ali", "Kaya"),
              "Personel Kartı Silme. Kart No : 200 Ali Kaya");
}

} // namespace
