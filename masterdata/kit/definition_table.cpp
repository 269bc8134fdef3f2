/*
 * Builds the SQL with which definition windows check, list, write and look up rows of a code
 * table. Table and column names pass through SqlName, while values are bound to question marks, so
 * their order must match the statement's. Most functions run in a transaction the caller supplies;
 * insertNamed and updateNamed open an action of their own through TDmod and join a name check to
 * the write it guards.
 */
#include "masterdata/kit/definition_table.h"

#include <QStringList>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"

namespace {

QString tableName(const CodeTable& table)
{
    return SqlName::identifier(table.table);
}
QString keyName(const CodeTable& table)
{
    return SqlName::identifier(table.key);
}
QString nameColumn(const CodeTable& table)
{
    return SqlName::identifier(table.name);
}

// Keeps the list's order, since the statements place their question marks by walking the same
// list.
QVariantList valuesOf(const ColumnValues& values)
{
    QVariantList out;
    out.reserve(values.size());
    for (const auto& [column, value] : values)
        out << value;
    return out;
}

// "update <table> set <column> = ?, ..." without a condition.
QString updateStatement(const QString& table, const ColumnValues& values)
{
    // Two columns A and B give "set A = ?, B = ?". The list must not be empty, or nothing would
    // follow "set" and the statement would be invalid.
    QStringList sets;
    for (const auto& [column, value] : values)
        sets << SqlName::identifier(column) + QStringLiteral(" = ?");
    return QStringLiteral("update %1 set %2")
        .arg(SqlName::identifier(table), sets.join(QStringLiteral(", ")));
}

} // namespace

namespace Definitions {

NameCheck checkNewName(Transaction& transaction, const CodeTable& table, const QString& name)
{
    // Trimming serves this test only: a name of blanks counts as empty, but the query below
    // compares the name as typed, outer blanks included.
    if (name.trimmed().isEmpty())
        return NameCheck::Empty;
    const QString sql =
        QStringLiteral("select count(*) from %1 where %2 = ?").arg(tableName(table), nameColumn(table));
    return Sql::scalar(transaction, sql, {name}).toInt() > 0 ? NameCheck::Taken : NameCheck::Ok;
}

NameCheck checkChangedName(Transaction& transaction, const CodeTable& table, const QString& name,
                           const QString& currentName)
{
    if (name.trimmed().isEmpty())
        return NameCheck::Empty;
    // The second condition leaves out rows that hold the current name. Keeping "A" asks for = "A"
    // and <> "A", which no row meets, so the check passes; changing "A" to "B" while a row is
    // called "B" counts 1 and gives Taken.
    const QString sql = QStringLiteral("select count(*) from %1 where %2 = ? and %2 <> ?")
                            .arg(tableName(table), nameColumn(table));
    return Sql::scalar(transaction, sql, {name, currentName}).toInt() > 0 ? NameCheck::Taken : NameCheck::Ok;
}

QString listStatement(const CodeTable& table, const QString& orderBy)
{
    QString sql = QStringLiteral("select * from %1").arg(tableName(table));
    // The name column is recognised by its exact spelling, case included; another spelling is
    // ordered as a plain column.
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" order by %1")
                   .arg(orderBy == table.name ? SqlName::nameOrder(orderBy) : SqlName::identifier(orderBy));
    return sql;
}

qint64 insertWithNextKey(Transaction& transaction, const CodeTable& table, const ColumnValues& values)
{
    // The key is taken in the same transaction as the insert. The values must not hold the key
    // column themselves, as it is put in front here and would be listed twice.
    const qint64 key = NextKeyValue(transaction, table.table, table.key);
    ColumnValues row;
    row.reserve(values.size() + 1);
    row.append({table.key, key});
    row.append(values);
    insertRow(transaction, table.table, row);
    return key;
}

void insertRow(Transaction& transaction, const QString& table, const ColumnValues& values)
{
    // Columns and marks grow together, so two values give "(A, B) values (?, ?)" with the
    // parameters in that same order.
    QStringList columns;
    QStringList marks;
    for (const auto& [column, value] : values) {
        columns << SqlName::identifier(column);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(SqlName::identifier(table), columns.join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", ")));
    Sql::execute(transaction, sql, valuesOf(values));
}

void updateRow(Transaction& transaction, const CodeTable& table, const QVariant& key,
               const ColumnValues& values)
{
    updateRowsWhere(transaction, table.table, values, table.key, key);
}

void updateRowsWhere(Transaction& transaction, const QString& table, const ColumnValues& values,
                     const QString& column, const QVariant& value)
{
    // The condition's mark comes after those of the set list, so its value is bound last: setting
    // A and B where C matches binds A, B, C.
    QVariantList params = valuesOf(values);
    params << value;
    Sql::execute(transaction,
                 updateStatement(table, values) +
                     QStringLiteral(" where %1 = ?").arg(SqlName::identifier(column)),
                 params);
}

void updateAllRows(Transaction& transaction, const QString& table, const ColumnValues& values)
{
    Sql::execute(transaction, updateStatement(table, values), valuesOf(values));
}

void deleteRow(Transaction& transaction, const CodeTable& table, const QVariant& key)
{
    deleteRowsWhere(transaction, table.table, table.key, key);
}

void deleteRowsWhere(Transaction& transaction, const QString& table, const QString& column,
                     const QVariant& value)
{
    Sql::execute(transaction,
                 QStringLiteral("delete from %1 where %2 = ?")
                     .arg(SqlName::identifier(table), SqlName::identifier(column)),
                 {value});
}

void deleteAllRows(Transaction& transaction, const CodeTable& table)
{
    Sql::execute(transaction, QStringLiteral("delete from %1").arg(tableName(table)));
}

bool rowExists(Transaction& transaction, const CodeTable& table, const QVariant& key)
{
    const QString sql =
        QStringLiteral("select count(*) from %1 where %2 = ?").arg(tableName(table), keyName(table));
    return Sql::scalar(transaction, sql, {key}).toInt() > 0;
}

qint64 codeOfName(Transaction& transaction, const CodeTable& table, const QString& name)
{
    // 0 stands for no row, so a row whose key is 0 cannot be told from a missing one by the
    // caller.
    if (name.isEmpty())
        return 0;
    // Names may occur more than once; the order makes the smallest key win, so keys 3 and 7 under
    // one name give 3.
    const QString sql = QStringLiteral("select first 1 %1 from %2 where %3 = ? order by %1")
                            .arg(keyName(table), tableName(table), nameColumn(table));
    const QVariant code = Sql::scalar(transaction, sql, {name});
    return code.isNull() ? 0 : code.toLongLong();
}

QString nameOfCode(Transaction& transaction, const CodeTable& table, const QVariant& code)
{
    // In SQL "= null" matches no row, so the query is spared.
    if (code.isNull())
        return {};
    const QString sql = QStringLiteral("select %1 from %2 where %3 = ?")
                            .arg(nameColumn(table), tableName(table), keyName(table));
    return Sql::scalar(transaction, sql, {code}).toString();
}

NameCheck insertNamed(TDmod& dmod, const CodeTable& table, const QString& name, const ColumnValues& values)
{
    // Check and insert share one action, and the result tells whether the row was written. Only
    // the name argument is checked while the values are what is stored, so the two must agree on
    // the name.
    return dmod.runAction([&](Transaction& t) {
        const NameCheck check = checkNewName(t, table, name);
        if (check == NameCheck::Ok)
            insertWithNextKey(t, table, values);
        return check;
    });
}

NameCheck updateNamed(TDmod& dmod, const CodeTable& table, const QVariant& key, const QString& currentName,
                      const QString& name, const ColumnValues& values)
{
    return dmod.runAction([&](Transaction& t) {
        // The new name comes first here, although this function takes the current name first. Both
        // are strings, so the compiler would not notice a swap.
        const NameCheck check = checkChangedName(t, table, name, currentName);
        if (check == NameCheck::Ok)
            updateRow(t, table, key, values);
        return check;
    });
}

} // namespace Definitions
