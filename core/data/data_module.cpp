/*
 * Holds the program's database connection and runs reads and writes in transactions on it. A read
 * opens a read-only transaction and ends it before returning; a write goes through runAction,
 * which commits after the action. The timesheet transaction differs: it stays open across calls
 * until its user commits it or rolls it back. All of these reach the connection through
 * database(), so connect must have succeeded first.
 */
#include "core/data/data_module.h"

#include <QLocale>

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"

TDmod::TDmod() = default;

TDmod::~TDmod()
{
    disconnect();
}

void TDmod::connect(const QString& connectionString, const ConnectOptions& options)
{
    // The old connection goes before the new one is tried, so a failed attempt leaves the module
    // unconnected.
    disconnect();
    ConnectOptions withCache = options;
    // Zero stands for options that give no cache size: they get 8192 pages, while a given 2000
    // stays 2000.
    if (withCache.pageBuffers() == 0)
        withCache.pageBuffers(kPageBuffers);
    m_database = std::make_unique<Database>(connectionString, withCache);
    // The options are kept as the caller gave them, without the cache size added above, so
    // attachAgain does not ask for a second cache of kPageBuffers.
    m_login = options;
}

void TDmod::disconnect()
{
    // The transaction belongs to the database and has to go before it; uncommitted timesheet work
    // is lost here.
    m_puantajBilgi.reset();
    m_database.reset();
    m_login = {};
}

Database& TDmod::database()
{
    if (!m_database)
        throw DbError(QStringLiteral("Veritabanı bağlantısı yok."));
    return *m_database;
}

QString TDmod::connectionString() const
{
    return m_database ? m_database->connectionString() : QString();
}

std::unique_ptr<Database> TDmod::attachAgain() const
{
    if (!m_database)
        throw DbError(QStringLiteral("Veritabanı bağlantısı yok."));
    return std::make_unique<Database>(m_database->connectionString(), m_login);
}

ResultSet TDmod::read(const QString& sql, const QVariantList& params)
{
    Transaction transaction(database(), TransactionOptions::readOnly());
    ResultSet rows = Sql::query(transaction, sql, params);
    transaction.commit();
    return rows;
}

QVariant TDmod::readValue(const QString& sql, const QVariantList& params)
{
    Transaction transaction(database(), TransactionOptions::readOnly());
    QVariant value = Sql::scalar(transaction, sql, params);
    transaction.commit();
    return value;
}

void TDmod::RunStatement(const QString& sql, const QVariantList& params)
{
    runAction([&](Transaction& t) { Sql::execute(t, sql, params); });
}

void TDmod::runSchemaChanges(const QStringList& statements)
{
    runSchemaAction([&](Transaction& t) {
        for (const QString& statement : statements)
            Sql::execute(t, statement);
    });
}

void TDmod::runSchemaAction(const std::function<void(Transaction&)>& action)
{
    // runAction commits inside this try, so an error the engine raises only at the commit is
    // reworded too. The error code and SQL state travel with the new text for callers that test
    // them.
    try {
        runAction(action);
    } catch (const DbError& e) {
        if (e.isTooManyTableVersions())
            throw DbError(tooManyTableChangesMessage() + QStringLiteral("\n\n") + e.message(), e.errorCode(),
                          e.sqlState());
        throw;
    }
}

Transaction& TDmod::PuantajBilgiIslemt()
{
    // An open transaction is shared; a finished one is replaced and destroyed, so a reference
    // taken before a commit or rollback must not be used after the next call.
    if (!m_puantajBilgi || !m_puantajBilgi->isActive())
        m_puantajBilgi = std::make_unique<Transaction>(database(), TransactionOptions::write());
    return *m_puantajBilgi;
}

void TDmod::commitPuantajBilgi()
{
    if (m_puantajBilgi && m_puantajBilgi->isActive())
        m_puantajBilgi->commit();
}

void TDmod::rollbackPuantajBilgi()
{
    if (m_puantajBilgi && m_puantajBilgi->isActive())
        m_puantajBilgi->rollback();
}

qint64 NextKeyValue(Transaction& transaction, const QString& table, const QString& column)
{
    const QString sql =
        QStringLiteral("select max(%1) from %2").arg(SqlName::identifier(column), SqlName::identifier(table));
    const QVariant max = Sql::scalar(transaction, sql);
    // An empty table gives a null maximum and so key 1; a maximum of 41 gives 42.
    return (max.isNull() ? 0 : max.toLongLong()) + 1;
}

bool columnExists(Transaction& transaction, const QString& table, const QString& column)
{
    const QVariant n = Sql::scalar(transaction,
                                   QStringLiteral("select count(*) from rdb$relation_fields "
                                                  "where rdb$relation_name = ? and rdb$field_name = ?"),
                                   {table.toUpper(), column.toUpper()});
    return n.toInt() > 0;
}

QString SqlNumberText(const QString& text)
{
    QString out = text;
    // With a Turkish locale "12,5" becomes "12.5"; where the separator is already a point the text
    // stays as it is.
    const QString separator = QLocale().decimalPoint();
    if (separator != QLatin1String("."))
        out.replace(separator, QLatin1String("."));
    return out;
}

QString tooManyTableChangesMessage()
{
    return QStringLiteral(
        "Tablo yapısı çok sayıda değiştirildiği için veritabanı bu değişikliği kabul etmiyor. "
        "Lütfen veritabanını yedekleyip (yedekle) geri yükleyiniz (Yukle), "
        "ardından işlemi tekrarlayınız.");
}
