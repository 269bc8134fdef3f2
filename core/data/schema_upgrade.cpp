#include "core/data/schema_upgrade.h"

#include <QRegularExpression>
#include <QSet>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/schema/schema_script.h"

namespace {

QSet<QString> namesIn(TDmod& dmod, const QString& sql)
{
    QSet<QString> names;
    const ResultSet rows = dmod.read(sql);
    for (const QVariantList& row : rows.rows())
        names.insert(row[0].toString().toUpper());
    return names;
}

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
        if (match.hasMatch() && !present.contains(match.captured(2).toUpper())) {
            names << match.captured(2).toUpper();
            statements << statement;
        }
    }
    if (!statements.isEmpty())
        dmod.runSchemaChanges(statements);
    return names;
}
