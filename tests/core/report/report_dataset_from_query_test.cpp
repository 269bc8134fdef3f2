/*
 * Checks that report data can come straight from a database query, both as a fetched result set
 * and as an executed statement. Both tests start from the same few joined rows in a temporary
 * database. One compares the two ways of building a dataset and prints a page by column names that
 * several tables share. The other leaves its rows in the statement and prepares a long report from
 * them through the event loop, so the statement and its transaction have to live until the
 * preparation has finished.
 */
#include "core/report/report_dataset_from_query.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/report/report_preparation.h"
#include "core/report/report_template_parser.h"
#include "tests/core/report/report_test_templates.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace ReportTestTemplates;

// Persons and their department and group, each with a name column AD, as the joins of the
// report windows bring them.
class ReportDatasetFromQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        useEmbeddedEngine();
        m_db = std::make_unique<Database>(Database::create(m_folder.file("t.gdb"), ConnectOptions()));
        Transaction tx(*m_db);
        Sql::execute(tx,
                     "create table KIMLIK (PKNO varchar(10), AD varchar(30), BOLUM integer, GRUP integer)");
        Sql::execute(tx, "create table BOLUM (KOD integer, AD varchar(30))");
        Sql::execute(tx, "create table GRUP (KOD integer, AD varchar(30))");
        tx.commit();
        // The rows go in through a second transaction, begun only after the one that creates the
        // tables has committed.
        Transaction fill(*m_db);
        Sql::execute(fill, "insert into KIMLIK values ('1', 'Ayşe', 1, 7)");
        Sql::execute(fill, "insert into KIMLIK values ('2', 'Şükrü', 2, 7)");
        Sql::execute(fill, "insert into BOLUM values (1, 'Muhasebe')");
        Sql::execute(fill, "insert into BOLUM values (2, 'Üretim')");
        Sql::execute(fill, "insert into GRUP values (7, 'Merkez')");
        fill.commit();
    }

    static constexpr const char* Join =
        "select K.PKNO, K.AD, B.AD, G.AD from KIMLIK K left join BOLUM B on B.KOD = K.BOLUM "
        "left join GRUP G on G.KOD = K.GRUP order by K.PKNO";

    // Declared before m_db and so destroyed after it: the Database object is gone before its
    // folder object.
    TempFolder m_folder;
    std::unique_ptr<Database> m_db;
};

} // namespace

TEST_F(ReportDatasetFromQuery, ColumnsKeepTheNamesTheDatabaseLayerGives)
{
    Transaction tx(*m_db, TransactionOptions::readOnly());
    const ReportDataset fromRows = reportDatasetOf(Sql::query(tx, Join));
    Statement statement(tx, Join);
    statement.execute();
    const ReportDataset fromStatement = reportDatasetOf(statement);

    for (const ReportDataset* data : {&fromRows, &fromStatement}) {
        // Three selected columns are called AD; the second and third get a number, so AD1 is the
        // department and AD2 the group.
        EXPECT_EQ(data->columns(), QStringList({"PKNO", "AD", "AD1", "AD2"}));
        ASSERT_EQ(data->rowCount(), 2);
        // Column names are found whatever their case: ad1 reads AD1.
        EXPECT_EQ(data->value(1, "ad1").toString(), "Üretim");
        EXPECT_EQ(data->value(0, "AD2").toString(), "Merkez");
    }

    // A template reads them by those names.
    const PreparedReport r = prepare(
        a4Page(band("TfrxMasterData", "MD", field("AD") + " / " + field("AD1") + " / " + field("AD2"))),
        &fromStatement);
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.page(0).texts(), QStringList({"Ayşe / Muhasebe / Merkez", "Şükrü / Üretim / Merkez"}));
}

TEST_F(ReportDatasetFromQuery, AStatementsRowsAreReadAsTheReportIsPreparedOnItsThread)
{
    Transaction fill(*m_db);
    Statement insert(fill, "insert into KIMLIK values (?, ?, 1, 7)");
    // These 498 rows and the two from SetUp make the 500 announced to the dataset below.
    for (int n = 3; n <= 500; ++n)
        insert.bindAll({QString::number(n), QString("Kişi %1").arg(n)}).execute();
    fill.commit();

    Transaction tx(*m_db, TransactionOptions::readOnly());
    Statement statement(tx, "select PKNO, AD from KIMLIK order by PKNO");
    statement.execute();
    const ReportDataset rows = reportDatasetOf(statement, 500);
    EXPECT_EQ(rows.expectedRowCount(), 500);
    ReportPreparation preparation;
    bool finished = false;
    QObject::connect(&preparation, &ReportPreparation::finished, [&](bool) { finished = true; });
    preparation.start(std::make_shared<const ReportTemplate>(parseReportTemplate(
                          a4Page(band("TfrxMasterData", "MD", field("PKNO") + " " + field("AD"))))),
                      &rows, nullptr, {}, Today);
    // The finished signal ends the loop; the limit of a minute keeps a preparation that never ends
    // from hanging the test.
    QDeadlineTimer deadline(60000);
    while (!finished && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(preparation.isComplete());
    EXPECT_EQ(rows.rowCount(), 500);
    const PreparedReport& r = preparation.report();
    ASSERT_GT(r.pageCount(), 1);
    // PKNO is text and sorts as text: 1, 10, 100 and so on, which puts 99 last, after 500 and 98.
    EXPECT_EQ(r.page(0).texts().mid(0, 2), QStringList({"1 Ayşe", "10 Kişi 10"}));
    EXPECT_EQ(r.lastPage().texts().last(), "99 Kişi 99");
}
