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
    return Sql::scalar(tx, "select mon$page_size from mon$database").toInt();
}

void writeSettings(const QString& programRoot, const QByteArray& text)
{
    QDir(programRoot).mkpath(QStringLiteral("Data"));
    QFile file(programRoot + QStringLiteral("/Data/Settings.ini"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
}
