
/*
 * Checks the payroll list from the query to the printed page, on the wage rows the fixture
 * inserts. The rows of the query become the master data of a report, and item rows derived from
 * those same rows become its detail data; a shipped template is then prepared and its PDF text
 * searched for the expected figures. Some tests add or change wage rows first, so that order, net
 * and paid amounts can be worked out by hand. The template files are found through the environment
 * variable TULVANEX_SOURCE.
 */
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "core/report/report.h"
#include "core/report/report_dataset_from_query.h"
#include "payroll/reports/payroll_item_rows.h"
#include "payroll/reports/payroll_list_query.h"
#include "tests/core/report/report_test_templates.h"
#include "tests/payroll/reports/payroll_reports_fixture.h"

namespace {

using PayrollListQuery::Order;

QStringList cardsOf(const ResultSet& rows)
{
    QStringList cards;
    for (int r = 0; r < rows.rowCount(); ++r)
        cards << rows.value(r, "PKNO").toString();
    return cards;
}

// Cards 4714 and 4715 have January wage rows too but stay out of every case, as one left on
// 31.12.2025 and the other starts on 01.02.2026. The period must match at both ends: a range
// starting one day earlier finds nothing, and February finds 4712, which has the one row of that
// month. The persons condition is SQL text with its own parameters; k.BOLUM = 1 drops 4712.
TEST_F(PayrollReportsTest, ListsTheEmployedPersonsWithAWageRowOfExactlyThePeriod)
{
    const struct {
        const char* what;
        PayrollListQuery::Query query;
        QStringList cards;
    } cases[] = {
        {"by card", {from, to, {}, Order::CardNo}, {"4711", "4712", "4713"}},
        {"surname, name", {from, to, {}, Order::SurnameName}, {"4712", "4711", "4713"}},
        {"name, surname", {from, to, {}, Order::NameSurname}, {"4712", "4713", "4711"}},
        {"a range covering the period", {from.addDays(-1), to, {}, Order::CardNo}, {}},
        {"another period", {QDate(2026, 2, 1), QDate(2026, 2, 28), {}, Order::CardNo}, {"4712"}},
        {"persons", {from, to, {"k.BOLUM = ?", {1}}, Order::CardNo}, {"4711", "4713"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cardsOf(PayrollListQuery::rows(dmod(), c.query)), c.cards);
    }
}

TEST_F(PayrollReportsTest, PersonsOfOneNameComeByCard)
{
    // Entered after 4713, not in the order of their cards.
    for (const char* card : {"4799", "4720", "4730", "4701"}) {
        // The four new cards share name and surname with 4713, so only the card can order them:
        // 4701 comes before 4713 although it was entered last.
        addPerson(QString(card).toLongLong(), card, "İsmail", "Ünal");
        wageRow(card, "NCUCRET = 100");
    }
    EXPECT_EQ(cardsOf(PayrollListQuery::rows(dmod(), {from, to, {}, Order::NameSurname})),
              QStringList({"4712", "4701", "4713", "4720", "4730", "4799", "4711"}));
    EXPECT_EQ(cardsOf(PayrollListQuery::rows(dmod(), {from, to, {}, Order::SurnameName})),
              QStringList({"4712", "4711", "4701", "4713", "4720", "4730", "4799"}));
}

TEST_F(PayrollReportsTest, RowsCarryTheFixedColumnsThenFieldAndExtraColumns)
{
    const ResultSet rows = PayrollListQuery::rows(dmod(), {from, to, {}, Order::CardNo});
    const QStringList& columns = rows.columns();
    ASSERT_GE(columns.size(), 7);
    // A payroll field adds three columns and an extra kind one, so 2 x 3 + 1 = 7. The column names
    // contain codes known only after insertion, so they are built from the fixture's values.
    EXPECT_EQ(columns.mid(columns.size() - 7),
              QStringList({QString("SAAT%1").arg(fieldCodes[0]), QString("GUN%1").arg(fieldCodes[0]),
                           QString("UCRET%1").arg(fieldCodes[0]), QString("SAAT%1").arg(fieldCodes[1]),
                           QString("GUN%1").arg(fieldCodes[1]), QString("UCRET%1").arg(fieldCodes[1]),
                           QString("EX%1").arg(extraKind)}));
    EXPECT_EQ(rows.value(0, "AD1").toString(), "Üretim");
    EXPECT_EQ(rows.value(0, "AD2").toString(), "Merkez");
    // 30000.50 + 1500.25 + 1250.50 - 200 + 500 + 400 = 33451.25, less the 10000 and 500 already
    // paid.
    EXPECT_DOUBLE_EQ(rows.value(0, "NET").toDouble(), 22951.25);

    const ResultSet items = PayrollItemRows::of(dmod(), rows);
    // Three persons times three items (two fields, one extra kind). 4712 and 4713 get their rows
    // although the fixture gives them no values for these items.
    ASSERT_EQ(items.rowCount(), 9);
    EXPECT_EQ(items.value(0, "PKNO").toString(), "4711");
    // The first field is headed by the KAD the fixture sets for it; the second, for which it sets
    // none, by its name.
    EXPECT_EQ(items.value(0, "BASLIK").toString(), "NÇ");
    EXPECT_EQ(items.value(0, "SAAT").toString(), "150:30");
    EXPECT_EQ(items.value(0, "GUN").toInt(), 20);
    EXPECT_DOUBLE_EQ(items.value(0, "UCRET").toDouble(), 28000.75);
    EXPECT_EQ(items.value(1, "BASLIK").toString(), "Hafta Tatili");
    EXPECT_EQ(items.value(2, "BASLIK").toString(), "Yemek Yardımı");
    EXPECT_TRUE(items.value(2, "SAAT").isNull());
    EXPECT_DOUBLE_EQ(items.value(2, "UCRET").toDouble(), 1250.5);
    EXPECT_EQ(items.value(8, "PKNO").toString(), "4713");
}

// The shipped template over the period's rows, as PDF text; the template must find every
// field it names.
QString pdfTextOf(TDmod& dmod, const QString& name, const PayrollListQuery::Query& query, int pages)
{
    const ResultSet master = PayrollListQuery::rows(dmod, query);
    const ReportDataset masterRows = reportDatasetOf(master);
    // The detail is derived from the same result as the master, so both cover the same persons.
    const ReportDataset detailRows = reportDatasetOf(PayrollItemRows::of(dmod, master));
    Report report;
    report.loadFile(qEnvironmentVariable("TULVANEX_SOURCE") + "/reports/" + name + ".fr3");
    // The ASSERT macros return without a value and do not compile in a function that returns text,
    // so the checks here let the function run on.
    EXPECT_TRUE(report.fileProblem().isEmpty()) << report.fileProblem().toStdString();
    // The report is given addresses, so both datasets are declared before it and outlive it.
    report.bindMaster(&masterRows);
    report.bindDetail(&detailRows);
    report.setVariables(PayrollListQuery::variables(query.from, query.to));
    const PreparedReport& prepared = report.prepare(QDate(2026, 2, 9));
    EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join('\n').toStdString();
    EXPECT_EQ(prepared.pageCount(), pages);
    const QString text = ReportTestTemplates::pdfTextOf(prepared);
    EXPECT_FALSE(text.isEmpty()) << "no PDF text";
    return text;
}

TEST_F(PayrollReportsTest, EveryTemplatePrintsThePeriodAndItsTotals)
{
    // The totals follow from the three wage rows. Salary: 30000.50 + 25000 + 20000.25 = 75000.75;
    // overtime: 1500.25 + 2000 = 3500.25. MaasBordro leaves overtime out: 77251.25 with EKKAZ,
    // EKKES, YOLU and YEMEKU, less 15000 paid from the salary, is 62251.25. MesaiBordro takes
    // overtime alone: 3500.25 - 500 = 3000.25. Pusula prints one page per person, hence three.
    const struct {
        const char* name;
        int pages;
        QStringList shown;
    } cases[] = {
        {"GenelBordro",
         1,
         {"GENEL MAAŞ BORDROSU", "01.01.2026 - 31.01.2026", "Şükrü Öztürk", "Ayşe Çelik", "İsmail Ünal",
          "Üretim", "NÇ", "150:30", "28.000,75", "Yemek Yardımı", "1.250,50", "TOPLAM (3 kişi)", "75.000,75",
          "3.500,25", "65.251,50",
          // paid from the salary and from overtime, each row and the total
          "10.500,00", "15.500,00"}},
        {"MaasBordro",
         1,
         {"MAAŞ BORDROSU", "01.01.2026 - 31.01.2026", "30.000,00", "165:00", "TOPLAM (3 kişi)", "75.000,75",
          "77.251,25", "15.000,00", "62.251,25"}},
        {"MesaiBordro",
         1,
         {"MESAİ BORDROSU", "250,50", "06:00", "1.500,25", "Hafta Tatili", "TOPLAM (3 kişi)", "3.500,25",
          "3.000,25"}},
        {"Pusula",
         3,
         {"PERSONEL MAAŞ PUSULASI", "01.01.2026 - 31.01.2026", "SSK-1", "Merkez", "Çevre", "NET ÖDENECEK",
          "22.951,25", "27.000,00", "15.300,25", "150:30", "Personelin İmzası"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = pdfTextOf(dmod(), c.name, {from, to, {}, Order::CardNo}, c.pages);
        for (const QString& shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    }
}

// A payment from overtime alone (none stored from the salary) is paid, and the row's net follows:
// 20.000,25 + 300,00 - 3.000,00.
TEST_F(PayrollReportsTest, TheGeneralPayrollCountsAPaymentFromOvertimeAlone)
{
    // With NCODENEN null, a plain SQL sum of the two paid columns would be null as well and the
    // 3000 would be lost.
    run("update UCRETLER set NCODENEN = null, FMODENEN = 3000 where PKNO = '4713'");
    const QString text =
        pdfTextOf(dmod(), "GenelBordro", {from, to, {"k.PKNO = ?", {"4713"}}, Order::CardNo}, 1);
    // Asks for white space or the start of the text before the figure, so that a longer number
    // such as 13.000,00 is not counted.
    EXPECT_EQ(text.count(QRegularExpression("(^|\\s)3\\.000,00")), 2)
        << text.toStdString(); // the row, the total
    EXPECT_EQ(text.count("17.300,25"), 2) << text.toStdString();
}

} // namespace

namespace {

// Ahmet's slip: overtime, absence and lateness in the period, payments made.
class PaySlipTest : public PayrollReportsTest {
protected:
    PaySlipTest()
    {
        addPerson(4720, "4720", "Ahmet", "Demir");
        // DEVU and GECU are printed on the slip but are not part of its net: 24000 + 375 + 500 -
        // 300 + 440 + 880 + 100 = 25995, less the 5000 and 75 paid, is 20920.
        wageRow("4720", "NCSAAT = '160:00', NCGUN = 20, NCUCRET = 24000, FMSAAT = '02:30', FMUCRET = 375, "
                        "DEVS = '08:00', DEVG = 1, DEVU = -1200, GECS = '00:25', GECG = 1, GECU = -62.5, "
                        "TOPEKS = '08:25', EKKAZ = 500, EKKES = -300, YOLU = 440, YEMEKU = 880, DEVIR = 100, "
                        "NCODENEN = 5000, FMODENEN = 75");
    }
};

// An amount as printed: "-5.000,00" -> -5000.
double amountOf(QString text)
{
    // The thousands dots have to go first; once the comma has become a dot, the two could not be
    // told apart.
    return text.remove('.').replace(',', '.').toDouble();
}

TEST_F(PaySlipTest, EveryFigureStandsBesideItsLabelAndTheListedLinesMakeTheNet)
{
    const QString text =
        pdfTextOf(dmod(), "Pusula", {from, to, {"k.PKNO = ?", {"4720"}}, PayrollListQuery::Order::CardNo}, 1);

    // Each label with its figures on its line, and nothing labelled as something else.
    const char* const lines[] = {
        "Fazla Mesai Ücreti\\s+375,00",      "Normal Çalışma Ücreti\\s+24.000,00",
        "Maaştan Ödenen\\s+-5.000,00",       "Mesaiden Ödenen\\s+-75,00",
        "NET ÖDENECEK\\s+20.920,00",         "Normal Çalışma\\s+160:00\\s+20\\n",
        "Fazla Mesai\\s+02:30\\n",           "Devamsızlık\\s+08:00\\s+1\\s+-1.200,00",
        "Geç Kalma\\s+00:25\\s+1\\s+-62,50", "Devamsızlık, Geç, Erken ve Eksik Süre Toplamı\\s+08:25",
    };
    // The patterns that end in a line break also require that no further figure follows, so the
    // hours of normal work and overtime must stand there without an amount.
    for (const char* line : lines)
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(line)).match(text).hasMatch()) << line << "\n"
                                                                                        << text.toStdString();
    EXPECT_FALSE(text.contains("Toplam Fazla Mesai"));

    // The lines listed between the heading of what is paid and the net add up to the net.
    const qsizetype start = text.indexOf("ÖDENECEK TUTARLAR");
    const qsizetype end = text.indexOf("NET ÖDENECEK");
    // indexOf gives -1 for a text it does not find, and the cut below needs both positions in this
    // order.
    ASSERT_TRUE(start >= 0 && end > start) << text.toStdString();
    // The first piece is the heading's own line and is dropped.
    const QStringList paid = text.mid(start, end - start).split('\n').mid(1);
    double sum = 0;
    int amounts = 0;
    // Takes the amount at the end of a line. Times such as 160:00 have no comma and do not match.
    static const QRegularExpression amount("(-?[\\d.]+,\\d\\d)\\s*$");
    for (const QString& line : paid) {
        if (const QRegularExpressionMatch m = amount.match(line); m.hasMatch()) {
            sum += amountOf(m.captured(1));
            ++amounts;
        }
    }
    // The nine terms of the net: seven earned or deducted and two paid. The count tells a line
    // lost from the text apart from a wrong figure.
    EXPECT_EQ(amounts, 9);
    EXPECT_NEAR(sum, 20920.0, 0.001);

    // The payroll fields under one heading.
    EXPECT_EQ(text.count(QRegularExpression("Kalem\\s+Süre\\s+Gün\\s+Tutar")), 1) << text.toStdString();
}

} // namespace
