/*
 * Checks the reports printed from a person's card, from the database rows to the text of the
 * finished PDF. The fixture stores one person with one row for each kind of report; some tests
 * look at the row sets alone, others send them through the template with pdfTextOf(). A template
 * gets its data in up to three ways: master rows, detail rows for the payroll, and variables that
 * describe the person and the range. The last test relies on the variables to fill the heading
 * when there are no rows.
 */
#include "personnel/register/personal_reports.h"

#include <gtest/gtest.h>

#include "core/report/report.h"
#include "core/report/report_dataset_from_query.h"
#include "masterdata/organisation/payroll_field.h"
#include "tests/core/report/report_test_templates.h"
#include "tests/personnel/register/register_fixture.h"

namespace {

using Kind = PersonalReports::Kind;

// One person with a row of each kind the reports print.
class PersonalReportsTest : public RegisterTest {
protected:
    PersonalReportsTest()
    {
        PayrollField field;
        field.name = "Normal Çalışma";
        field.shortName = "NÇ";
        field.kind = "N";
        PayrollFields::insert(dmod(), field);
        addPerson(4711, "4711", "Şükrü", "Öztürk");
        // The values are chosen to be recognisable in the printed text, such as 45250.75, which
        // must appear as "45.250,75". FN1 and FV1 are both expected on the card form.
        run("update KIMLIK set MAAS = 45250.75, NSUCRET = 282.82, GOREV = 1, SIRKET = 1, SICILNO = 'S-88', "
            "UKNO = '12345678901', DTARIH = ?, ESDRM = 1, FN1 = 'Dolap No', FV1 = 'B-17', ADRES = 'Atatürk "
            "Cad. 5' "
            "where PS = 4711",
            {QDate(1988, 4, 23)});
        run("insert into GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, CDAKIKA) "
            "values (1, '4711', ?, '07:55', 475, ?, '17:05', 1025)",
            {QDate(2026, 1, 5), QDate(2026, 1, 5)});
        run("insert into OZELIZIN (SIRA, PKNO, TARIH, BASSAAT, BITSAAT, TIP, MAZERET) "
            "values (1, '4711', ?, '09:00', '11:30', 'Ücretli', 'Hastane')",
            {QDate(2026, 1, 12)});
        run("insert into EXTUR (EXTURID, AD, TUR) values (1, 'Yemek Yardımı', 'E')");
        run("insert into EXUCRET (PERID, ISTAR, VERTAR, MIKTAR, EXTURID, ACIKLAMA) values (4711, ?, ?, "
            "1250.5, 1, "
            "'Ocak yemeği')",
            {QDate(2026, 1, 20), QDate(2026, 1, 31)});
        run("insert into PUANTAJ (PKNO, TARIH, GIRIS, CIKIS, STATUS, CALSURSAAT, SAAT1, GECS) "
            "values ('4711', ?, '07:55', '17:05', 'Normal', '09:10', '07:30', '00:05')",
            {QDate(2026, 1, 5)});
        // BASTAR and BITTAR are exactly the january range, which the payroll needs to pick up this
        // wage row. The range is already set here, because member initialisers run before the
        // constructor body.
        run("insert into UCRETLER (PKNO, BASTAR, BITTAR, DONEM, NCSAAT, NCUCRET, EKKAZ) "
            "values ('4711', ?, ?, 1, '165:00', 45250.75, 1250.5)",
            {january.from, january.to});
    }

    // The card number text and the PS number are both needed: GIRCIK, OZELIZIN, PUANTAJ and
    // UCRETLER are keyed by PKNO, EXUCRET by PERID.
    const PersonalReports::Person person{"4711", 4711};
    const PersonPeriods::DateRange january{QDate(2026, 1, 1), QDate(2026, 1, 31)};

    // The report of the shipped template over the rows, as PDF text; the template must
    // find every field it names.
    QString pdfTextOf(Kind kind, const PersonPeriods::DateRange& range)
    {
        const ResultSet master = PersonalReports::rows(dmod(), kind, person, range);
        const ResultSet detail = PersonalReports::payrollFieldRows(dmod(), person.cardNo, range);
        // The report is bound to the addresses of these datasets, so they are declared before it
        // and outlive it.
        const ReportDataset masterRows = reportDatasetOf(master);
        const ReportDataset detailRows = reportDatasetOf(detail);
        Report report;
        // The environment variable must name the source tree; if it is unset, the path starts at
        // "/reports" and the template is not found there.
        report.loadFile(qEnvironmentVariable("TULVANEX_SOURCE") + "/reports/" +
                        PersonalReports::templateName(kind) + ".fr3");
        // The blank card is printed without master rows, as its rows() result is empty anyway.
        if (kind != Kind::BlankCard)
            report.bindMaster(&masterRows);
        // Only the payroll template has a second set of rows, the times by payroll field.
        if (kind == Kind::Payroll)
            report.bindDetail(&detailRows);
        report.setVariables(PersonalReports::variables(dmod(), kind, person, range));
        // A fixed date keeps the output the same on whatever day the test runs.
        const PreparedReport& prepared = report.prepare(QDate(2026, 3, 9));
        // These checks are EXPECT because an ASSERT cannot be used in a function that returns a
        // value. The text is therefore returned even after a problem.
        EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join('\n').toStdString();
        EXPECT_EQ(prepared.pageCount(), 1);
        const QString text = ReportTestTemplates::pdfTextOf(prepared);
        EXPECT_FALSE(text.isEmpty()) << "no PDF text";
        return text;
    }
};

TEST_F(PersonalReportsTest, EachReportReadsThePersonsRowsOfItsRange)
{
    EXPECT_EQ(PersonalReports::rows(dmod(), Kind::EntryExit, person, january).rowCount(), 1);
    EXPECT_EQ(PersonalReports::rows(dmod(), Kind::Leave, person, january).rowCount(), 1);
    EXPECT_EQ(PersonalReports::rows(dmod(), Kind::Extras, person, january).rowCount(), 1);
    EXPECT_EQ(PersonalReports::rows(dmod(), Kind::Payroll, person, january).rowCount(), 1);
    EXPECT_EQ(PersonalReports::rows(dmod(), Kind::Card, person, january).rowCount(), 1);
    // The blank form has no rows even for a person who exists.
    EXPECT_EQ(PersonalReports::rows(dmod(), Kind::BlankCard, person, january).rowCount(), 0);
    const PersonPeriods::DateRange february{QDate(2026, 2, 1), QDate(2026, 2, 28)};
    // The two card forms are left out; these four kinds read dated rows, all of them in January.
    for (Kind kind : {Kind::EntryExit, Kind::Leave, Kind::Extras, Kind::Payroll})
        EXPECT_EQ(PersonalReports::rows(dmod(), kind, person, february).rowCount(), 0);

    // A wage row of another range is not joined; the day still prints.
    const ResultSet payroll =
        PersonalReports::rows(dmod(), Kind::Payroll, person, {QDate(2026, 1, 5), january.to});
    ASSERT_EQ(payroll.rowCount(), 1);
    EXPECT_TRUE(payroll.value(0, "NCUCRET").isNull());
    EXPECT_EQ(payroll.value(0, "GRUPAD").toString(), "Merkez");

    // One payroll field with one day gives one row, which pairs the field's short name with the
    // time from SAAT1.
    const ResultSet fields = PersonalReports::payrollFieldRows(dmod(), "4711", january);
    ASSERT_EQ(fields.rowCount(), 1);
    EXPECT_EQ(fields.value(0, "KAD").toString(), "NÇ");
    EXPECT_EQ(fields.value(0, "SAAT").toString(), "07:30");
}

// Covers the ways a value reaches the form: plain text, names looked up from unit codes such as
// "Operatör", dates as day.month.year, and amounts with grouping and two decimals.
TEST_F(PersonalReportsTest, TheCardFormPrintsThePerson)
{
    const QString text = pdfTextOf(Kind::Card, january);
    for (const char* shown : {"PERSONEL BİLGİ FORMU", "4711", "Şükrü", "Öztürk", "Merkez", "Üretim",
                              "Operatör", "Kepla Tekstil", "06.01.2020", "23.04.1988", "45.250,75", "282,82",
                              "12345678901", "Çalışıyor", "Dolap No", "B-17", "Atatürk Cad. 5", "S-88"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
}

TEST_F(PersonalReportsTest, EveryTemplatePrintsItsRows)
{
    const struct {
        Kind kind;
        QStringList shown;
    } cases[] = {
        {Kind::EntryExit,
         {"PERSONEL GİRİŞ ÇIKIŞ RAPORU", "Şükrü Öztürk", "05.01.2026", "07:55", "17:05", "Üretim"}},
        {Kind::Leave,
         {"PERSONEL İZİN BİLGİ FORMU", "Şükrü Öztürk", "12.01.2026", "09:00", "11:30", "Hastane"}},
        {Kind::Extras,
         {"EK KAZANÇ VE KESİNTİ", "Yemek Yardımı", "20.01.2026", "31.01.2026", "1.250,50", "Ocak yemeği"}},
        {Kind::Payroll,
         {"AYRINTILI KİŞİSEL BORDRO", "Şükrü Öztürk", "Gereken", "05.01.2026", "09:10", "NÇ", "07:30",
          "165:00", "45.250,75", "1.250,50"}},
        {Kind::BlankCard, {"PERSONEL BİLGİ FORMU", "Kart No", "T.C. Kimlik No", "Personelin İmzası"}},
    };
    // The card form is missing from the table because it has its own test above. For the blank
    // card only fixed captions are expected, since it carries no data of the person.
    for (const auto& c : cases) {
        // Names the template in each failure, including those raised inside pdfTextOf().
        SCOPED_TRACE(PersonalReports::templateName(c.kind).toStdString());
        const QString text = pdfTextOf(c.kind, january);
        // the tab's days, but on the blank card
        const QStringList days =
            c.kind == Kind::BlankCard ? QStringList() : QStringList{"Tarih Aralığı: 01.01.2026 - 31.01.2026"};
        for (const QString& shown : c.shown + days)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    }
}

// A range without rows still prints whose report it is: the heading comes from his card.
TEST_F(PersonalReportsTest, ARangeWithoutRowsStillPrintsThePersonsHeading)
{
    const PersonPeriods::DateRange february{QDate(2026, 2, 1), QDate(2026, 2, 28)};
    for (Kind kind : {Kind::EntryExit, Kind::Leave, Kind::Extras, Kind::Payroll}) {
        SCOPED_TRACE(PersonalReports::templateName(kind).toStdString());
        // Confirms that the range is really empty, so the heading found below cannot come from
        // master rows.
        ASSERT_EQ(PersonalReports::rows(dmod(), kind, person, february).rowCount(), 0);
        const QString text = pdfTextOf(kind, february);
        // Name, department and hire date can only have come through the variables here: the master
        // set has no row, and the detail rows are bound for the payroll alone and hold field
        // times.
        for (const char* shown : {"Şükrü Öztürk", "Üretim", "06.01.2020"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    }
}

} // namespace
