/*
 * Compares the schema script with the database's system tables and runs what is missing. The names
 * of tables, generators and indexes go into one set that the CREATE statements are checked
 * against; the columns of kAddedColumns are checked apart. Both kinds of statement are collected
 * first, in script order with the columns last, and handed over in a single call.
 */
#include "core/data/schema_upgrade.h"

#include <QRegularExpression>
#include <QSet>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/schema/schema_script.h"

namespace {

// Names are put in upper case here and before the script's are looked up, so that a difference in
// letter case does not make a present object look missing.
QSet<QString> namesIn(TDmod& dmod, const QString& sql)
{
    QSet<QString> names;
    const ResultSet rows = dmod.read(sql);
    for (const QVariantList& row : rows.rows())
        names.insert(row[0].toString().toUpper());
    return names;
}

// Columns given to a table of the schema after databases had been made with it.
struct AddedColumn {
    const char* table;
    const char* column;
    const char* type;
};
constexpr AddedColumn kAddedColumns[] = {
    {"AKTARIMDOSYA", "SONOZET", "VARCHAR(64)"},
};

} // namespace

QStringList addMissingSchemaObjects(TDmod& dmod)
{
    static const QRegularExpression create(
        QStringLiteral(R"(^\s*CREATE\s+(TABLE|GENERATOR|(?:(?:ASCENDING|DESCENDING)\s+)?INDEX)\s+(\w+)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const QSet<QString> present =
        namesIn(dmod, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS")) +
        namesIn(dmod, QStringLiteral("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS")) +
        namesIn(dmod, QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES"));
    QStringList names;
    QStringList statements;
    for (const QString& statement : schemaStatements()) {
        const QRegularExpressionMatch match = create.match(statement);
        // Group 2 is the object's name; a statement of another kind does not match and is passed
        // over.
        if (match.hasMatch() && !present.contains(match.captured(2).toUpper())) {
            names << match.captured(2).toUpper();
            statements << statement;
        }
    }
    // A table made now has its columns from the script.
    const QSet<QString> columns = namesIn(
        dmod, QStringLiteral(
                  "select trim(RDB$RELATION_NAME) || '.' || trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS"));
    for (const AddedColumn& added : kAddedColumns) {
        const SqlName::TableColumn column(QLatin1String(added.table), QLatin1String(added.column));
        // present still describes the database before the upgrade, so a table about to be created
        // is not altered as well.
        if (present.contains(column.table()) && !columns.contains(column.qualified())) {
            names << column.qualified();
            statements << QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                              .arg(column.table(), column.column(), QLatin1String(added.type));
        }
    }
    if (!statements.isEmpty())
        dmod.runSchemaChanges(statements);
    return names;
}
