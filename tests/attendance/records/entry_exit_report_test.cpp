/*
 * Prints the entry and exit list of one day in three orders and compares the printed text with
 * what the seeded records should give. The data goes from a filter through a listing and its SQL
 * statement into a dataset, which a template file turns into a prepared report. One test exports
 * that report to PDF and reads it back with pdftotext, the other looks at the prepared page
 * directly. Both need TULVANEX_SOURCE to point at the folder that holds reports/.
 */
#include "attendance/records/entry_exit_report.h"

#include <QProcess>
#include <QTemporaryDir>

#include "core/db/database.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/report/prepared_report.h"
#include "core/report/report.h"
#include "core/report/report_dataset_from_query.h"
#include "core/report/report_pdf_export.h"
#include "tests/attendance/records/records_fixture.h"

using namespace EntryExitList;

namespace {

class EntryExitReportTest : public RecordsTest {
protected:
    EntryExitReportTest()
    {
        addCodeTables();
        // Runs after the code tables are filled, since an update finds only existing rows.
        // Department 2 keeps the name BOLUM2, which the department order expects as a heading.
        run("update BOLUM set AD = 'Üretim Bölümü' where KOD = 1");
        addPerson(10, "Şükrü", "Öztürk", 1);
        addPerson(20, "Ayşe", "Çelik", 2);
        // Times are minutes after midnight: 475 is 7 * 60 + 55, printed as 07:55, and 1025 is
        // 17:05.
        addRecord("10", kDay, 475, kDay, 1025, "E");
        addRecord("20", std::nullopt, -1, kDay, 1080);
        // Card 99 belongs to no person added here, yet its record still counts in the expected
        // total of 3.
        addRecord("99", kDay, 540);
    }

    // The shipped template of the order over the list of the day, with the day as the window
    // hands it over.
    PreparedReport prepared(Order order)
    {
        Filter filter;
        filter.from = kDay;
        filter.to = kDay;
        filter.order = order;
        Transaction t(dmod().database(), TransactionOptions::readOnly());
        const Listing listing = listingOf(dmod(), filter);
        const GroupStatement listed = entryExitReportStatement(t, listing);
        Statement statement(t, listed.text);
        statement.bindAll(listed.values);
        statement.execute();
        const ReportDataset rows = reportDatasetOf(statement);
        Report report;
        report.loadFile(qEnvironmentVariable("TULVANEX_SOURCE") + "/reports/" + reportTemplate(order) +
                        ".fr3");
        // The report gets the address of rows, so rows has to live until prepare() has run.
        report.bindMaster(&rows);
        report.setVariables(ReportVariables::dateRange(kDay, kDay));
        const PreparedReport prepared = report.prepare(QDate(2026, 3, 9));
        EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join('\n').toStdString();
        EXPECT_EQ(prepared.pageCount(), 1);
        return prepared;
    }

    // The same as PDF text.
    QString pdfText(Order order)
    {
        // The this-> is needed because the new local already hides the method of the same name in
        // its own initializer.
        const PreparedReport prepared = this->prepared(order);
        QTemporaryDir folder;
        const QString path = folder.filePath("liste.pdf");
        QString error;
        EXPECT_TRUE(exportReportToPdf(prepared, path, "Giriş ve Çıkışlar", &error)) << error.toStdString();
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", path, "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(60000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
};

TEST_F(EntryExitReportTest, EachOrderPrintsItsTemplate)
{
    struct Case {
        Order order;
        QString name;
        QStringList texts;
    };
    const QList<Case> cases{
        {Order::DateTimeCard, "GirisCikisTarih", {"GİRİŞ ÇIKIŞ LİSTESİ", "Toplam 3 giriş-çıkış kaydı"}},
        {Order::NameDateTime,
         "GirisCikisADSOYAD",
         {"20 - Ayşe Çelik", "10 - Şükrü Öztürk", "Personel toplamı: 1"}},
        {Order::DepartmentDateTime,
         "GirisCikisBOLUM",
         {"Bölüm: Üretim Bölümü", "Bölüm: BOLUM2", "Bölüm toplamı: 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(reportTemplate(c.order), c.name);
        const QString text = pdfText(c.order);
        for (const QString& expected :
             c.texts + QStringList{"Tarih Aralığı: 02.03.2026 - 02.03.2026", "Şükrü", "Öztürk", "02.03.2026",
                                   "07:55", "17:05", "18:00", "Üretim Bölümü", "GRUP2", "Sayfa 1 / 1"})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
}

// In the list by name, the card number column holds the card number, while the person's group
// heading names him.
TEST_F(EntryExitReportTest, TheCardColumnOfTheListByNameHoldsTheCardNumber)
{
    const PreparedReport report = prepared(Order::NameDateTime);
    ASSERT_EQ(report.pageCount(), 1);
    // Card 99 has no name and comes first, then Ayşe with 20 and Şükrü with 10.
    EXPECT_EQ(report.page(0).textsOf("V0"), QStringList({"99", "20", "10"}));
}

} // namespace
