// A list's pages read back by their keys, as a grid reads a page it let go: the former way (one
// statement a row, 256 a page) against one statement a page, while the list holds its snapshot
// and after it let go of it; then what letting go costs (the rest of the identities read) and a
// report read by the listed keys against the list's own statement. Over the embedded engine, or
// with --server over the Firebird server of TULVANEX_FB_PORT (password
// TULVANEX_FB_SERVER_PASSWORD), as a workstation reads.
//
//   bench_list_pages [--rows N] [--pages N] [--server]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/support/bench_options.h"
#include "core/data/list_cursor.h"
#include "core/data/list_rows.h"
#include "core/data/row_identity.h"
#include "core/db/database.h"
#include "core/db/firebird_client.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"

namespace {

const QString kColumns = QStringLiteral(
    "select L.SIRA, L.PKNO, L.GTARIH, L.GSAAT, L.GDAKIKA, L.CTARIH, L.CSAAT, L.CDAKIKA, L.MKOD, "
    "L.RDB$DB_KEY, L.RDB$RECORD_VERSION");
const QString kFrom = QStringLiteral(" from L");

void fill(Database& db, int rows)
{
    {
        Transaction t(db);
        Sql::execute(t, "create table L (SIRA integer not null primary key, PKNO varchar(10), GTARIH date, "
                        "GSAAT varchar(5), GDAKIKA integer, CTARIH date, CSAAT varchar(5), CDAKIKA integer, "
                        "MKOD varchar(3))");
        t.commit();
    }
    Transaction t(db);
    Statement insert(t, "insert into L values (?, ?, ?, '08:00', 480, ?, '17:00', 1020, '001')");
    const QDate first(2025, 1, 1);
    for (int i = 1; i <= rows; ++i)
        insert
            .bindAll({i, QString::number(1000 + i % 5000), first.addDays(i / 5000), first.addDays(i / 5000)})
            .execute();
    t.commit();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = intOption(args, "--rows", 200000);
    const int pages = intOption(args, "--pages", 20);
    const bool server = args.contains(QStringLiteral("--server"));

    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/bench-list-pages-XXXXXX"));
    FirebirdClient::prepareEmbeddedEngine(folder.path() + QStringLiteral("/root"));
    const QString port = qEnvironmentVariable("TULVANEX_FB_PORT", QStringLiteral("3050"));
    const QString path = folder.path() + QStringLiteral("/pages.gdb");
    ConnectOptions options;
    if (server)
        options.password(qEnvironmentVariable("TULVANEX_FB_SERVER_PASSWORD"));
    Database db =
        Database::create(server ? QStringLiteral("127.0.0.1/%1:%2").arg(port, path) : path, options);
    fill(db, rows);

    ListQuery query;
    query.rows = kColumns + kFrom + QStringLiteral(" order by L.SIRA");
    query.columns = kColumns;
    query.from = kFrom;
    query.keyColumn = QStringLiteral("L.RDB$DB_KEY");
    ListCursor cursor(db, query);
    cursor.next(ListRows::kPageRows);
    QElapsedTimer timer;
    timer.start();
    while (!cursor.atEnd())
        cursor.readIdentities(64);
    const double identities = timer.nsecsElapsed() / 1e9;

    std::vector<int> firsts;
    for (int p = 0; p < pages; ++p)
        firsts.push_back(int(qint64(cursor.rowsRead() - ListRows::kPageRows) * p / std::max(1, pages - 1)));
    // The former way: a statement a row, in the snapshot.
    std::vector<double> rowByRow;
    {
        Statement byKey(cursor.transaction(), kColumns + kFrom + QStringLiteral(" where L.RDB$DB_KEY = ?"));
        for (int first : firsts) {
            timer.restart();
            for (int r = first; r < first + ListRows::kPageRows; ++r) {
                byKey.setOctets(0, keyBytes(cursor.identities().at(size_t(r)).key));
                byKey.execute();
                QVariantList row;
                while (byKey.fetch())
                    row = byKey.row();
            }
            rowByRow.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    const auto pagesRead = [&] {
        std::vector<double> ms;
        for (int first : firsts) {
            timer.restart();
            cursor.rowsAt(first, ListRows::kPageRows);
            ms.push_back(timer.nsecsElapsed() / 1e6);
        }
        return ms;
    };
    const std::vector<double> held = pagesRead();

    // A report of every listed row: the list's own statement in the snapshot.
    timer.restart();
    int reported = 0;
    {
        Statement all(cursor.transaction(), query.rows);
        all.execute();
        while (all.fetch())
            ++reported;
    }
    const double inSnapshot = timer.nsecsElapsed() / 1e9;

    cursor.letGo();
    const std::vector<double> letGo = pagesRead();
    timer.restart();
    int byKeys = 0;
    {
        ListedRowsReader reader(db, cursor.sharedIdentities(),
                                byListedKeys(kColumns, kFrom, query.keyColumn));
        QVariantList row;
        while (reader.next(row))
            ++byKeys;
    }
    const double readByKeys = timer.nsecsElapsed() / 1e9;

    std::printf("%s, %d rows, %d pages of %d rows\n", server ? "server on 127.0.0.1" : "embedded engine",
                rows, pages, ListRows::kPageRows);
    std::printf("page read back, row by row (former):     %8.2f ms (median)\n", median(rowByRow));
    std::printf("page read back, one statement, held:     %8.2f ms\n", median(held));
    std::printf("page read back, one statement, let go:   %8.2f ms\n", median(letGo));
    std::printf("letting go: the rest of the identities:  %8.2f s\n", identities);
    std::printf("report rows, list statement in snapshot: %8.2f s (%d rows)\n", inSnapshot, reported);
    std::printf("report rows, by the listed keys:         %8.2f s (%d rows)\n", readByKeys, byKeys);
    return 0;
}
