/*
 * Translates between the KOD and AD columns of a table named by the caller. A table name cannot be
 * a bound parameter, so it enters the SQL through SqlName::identifier, while names and codes are
 * bound.
 */
#include "core/definitions2/code_names.h"

#include "core/data/data_module.h"
#include "core/db/sql_name.h"

namespace CodeNames {

qint64 codeOfName(Transaction& transaction, const QString& table, const QString& name)
{
    if (name.isEmpty())
        return 0;
    // When several rows share a name, the lowest KOD wins. A result of 0 means an empty name or no
    // code found.
    const QVariant code = Sql::scalar(transaction,
                                      QStringLiteral("select first 1 KOD from %1 where AD = ? order by KOD")
                                          .arg(SqlName::identifier(table)),
                                      {name});
    return code.isNull() ? 0 : code.toLongLong();
}

QString nameOfCode(Transaction& transaction, const QString& table, const QVariant& code)
{
    if (code.isNull())
        return {};
    return Sql::scalar(
               transaction,
               QStringLiteral("select first 1 AD from %1 where KOD = ?").arg(SqlName::identifier(table)),
               {code.toLongLong()})
        .toString();
}

QStringList names(TDmod& dmod, const QString& table)
{
    // Ordered by code, so list positions do not follow the alphabet.
    const ResultSet rows =
        dmod.read(QStringLiteral("select AD from %1 order by KOD").arg(SqlName::identifier(table)));
    QStringList out;
    for (const QVariantList& row : rows.rows())
        out << row.value(0).toString();
    return out;
}

bool nameTaken(Transaction& transaction, const QString& table, const QString& name,
               const std::optional<QString>& exceptName)
{
    QString sql = QStringLiteral("select count(*) from %1 where AD = ?").arg(SqlName::identifier(table));
    QVariantList params{name};
    // Lets a record keep its own name: with name and exceptName both "A", the two conditions
    // exclude each other, the count is 0 and the name is free.
    if (exceptName) {
        sql += QStringLiteral(" and AD <> ?");
        params << *exceptName;
    }
    return Sql::scalar(transaction, sql, params).toLongLong() > 0;
}

} // namespace CodeNames
