/*
 * Makes, reads, grows and damages the small databases that the tools' tests work on. Each function
 * opens its own connection and closes it on return, so no attachment is left to block a restore or
 * a file copy.
 */
#include "tests/tools/small_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/db/database.h"
#include "core/db/result_set.h"
#include "core/db/transaction.h"

void makeSmallDatabase(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    Database db = Database::create(path, ConnectOptions());
    // The table is committed before the row goes in, because Firebird makes a new table usable for
    // data only after the commit.
    Transaction create(db);
    Sql::execute(create, "create table T (K integer not null primary key, AD varchar(30))");
    create.commit();
    Transaction fill(db);
    Sql::execute(fill, "insert into T values (1, ?)", {QStringLiteral("Gülşen")});
    fill.commit();
}

QString firstName(const QString& path)
{
    Database db(path, ConnectOptions());
    Transaction tx(db, TransactionOptions::readOnly());
    return Sql::scalar(tx, "select AD from T where K = 1").toString();
}

int pageSize(const QString& path)
{
    Database db(path, ConnectOptions());
    Transaction tx(db, TransactionOptions::readOnly());
    // Asks the engine for the size in use, so the answer is what the file really has and not what
    // was requested.
    return Sql::scalar(tx, "select mon$page_size from mon$database").toInt();
}

void writeSettings(const QString& programRoot, const QByteArray& text)
{
    QDir(programRoot).mkpath(QStringLiteral("Data"));
    QFile file(programRoot + QStringLiteral("/Data/Settings.ini"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
}

void addRows(const QString& path, int count)
{
    Database db(path, ConnectOptions());
    Transaction fill(db);
    // Counting starts at 2 because row 1 exists: a count of 3 runs to 4 and adds rows 2, 3 and 4.
    // A second call on the same database would repeat keys and fail.
    Sql::execute(fill,
                 QStringLiteral("execute block as declare i integer = 2; begin while (i <= %1) do begin "
                                "insert into T values (:i, 'satir ' || :i); i = i + 1; end end")
                     .arg(count + 1));
    fill.commit();
}

void spoilPageOfNewRow(const QString& path, const QByteArray& text)
{
    int pageSize = 0;
    {
        // The inner block closes the connection first, so the row is in the file and the engine no
        // longer has it open when the bytes are changed.
        Database db(path, ConnectOptions());
        Transaction tx(db);
        Sql::execute(tx, "insert into T values ((select max(K) + 1 from T), ?)", {QString::fromLatin1(text)});
        pageSize = Sql::scalar(tx, "select mon$page_size from mon$database").toInt();
        tx.commit();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return;
    const qint64 at = file.readAll().indexOf(text);
    if (at < 0)
        return;
    // Rounds down to the start of the page, where its type byte stands: with pages of 4096, a
    // match at 10000 gives 8192.
    file.seek(at / pageSize * pageSize);
    file.write("\x03"); // a transaction inventory page where a data page belongs
}
