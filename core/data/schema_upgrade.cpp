#include "core/data/schema_upgrade.h"

#include <QRegularExpression>
#include <QSet>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/schema/schema_script.h"

QStringList addMissingIndexes(TDmod& dmod)
{
    static const QRegularExpression createIndex(
        QStringLiteral(R"(^\s*CREATE\s+(?:(?:ASCENDING|DESCENDING)\s+)?INDEX\s+(\w+)\s+ON\s)"),
        QRegularExpression::CaseInsensitiveOption);
    const ResultSet indexes = dmod.read(QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES"));
    QSet<QString> present;
    for (const QVariantList& row : indexes.rows())
        present.insert(row[0].toString().toUpper());
    QStringList names;
    QStringList statements;
    for (const QString& statement : schemaStatements()) {
        const QRegularExpressionMatch match = createIndex.match(statement);
        if (match.hasMatch() && !present.contains(match.captured(1).toUpper())) {
            names << match.captured(1).toUpper();
            statements << statement;
        }
    }
    if (!statements.isEmpty())
        dmod.runSchemaChanges(statements);
    return names;
}
