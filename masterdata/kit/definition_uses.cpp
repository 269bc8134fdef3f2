/*
 * Finds out which other tables still refer to a definition and deletes it only when none does.
 * Each DefinitionUse becomes one query for a matching row, and the descriptions of those that find
 * one form the result. An empty result from the delete functions means that the delete was issued;
 * otherwise the list can be passed to the message functions.
 */
#include "masterdata/kit/definition_uses.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"

namespace {

bool isUsed(Transaction& transaction, const DefinitionUse& use, const QString& match, QVariantList params)
{
    // Asks for the constant 1 from at most one row, since existence is enough. The match text goes
    // into the SQL as it stands, with the values for its marks in params.
    QString sql = QStringLiteral("select first 1 1 from %1 where %2 %3")
                      .arg(SqlName::identifier(use.table), SqlName::identifier(use.column), match);
    // The extra condition's mark is the last one, so its value is appended after the key.
    if (use.only) {
        sql += QStringLiteral(" and %1 %2 ?")
                   .arg(SqlName::identifier(use.only->column),
                        use.only->holds ? QStringLiteral("=") : QStringLiteral("<>"));
        params << use.only->value;
    }
    return !Sql::scalar(transaction, sql, params).isNull();
}

void addOnce(QStringList& list, const QString& text)
{
    if (!list.contains(text))
        list << text;
}

QString listed(const QStringList& uses)
{
    QString out;
    for (const QString& use : uses)
        out += QStringLiteral("\n- ") + use;
    return out;
}

} // namespace

namespace Definitions {

QStringList usesOf(Transaction& transaction, const QList<DefinitionUse>& uses, const QVariant& key)
{
    QStringList found;
    // Uses may share a description; once one of them is found, the others are skipped without a
    // query. The result keeps the order of the uses.
    for (const DefinitionUse& use : uses)
        if (!found.contains(use.description) && isUsed(transaction, use, QStringLiteral("= ?"), {key}))
            addOnce(found, use.description);
    return found;
}

QStringList usesOfAny(Transaction& transaction, const QList<DefinitionUse>& uses, const CodeTable& table)
{
    // Compares with the keys the table holds now, so it carries no marks and needs no parameters.
    const QString match = QStringLiteral("in (select %1 from %2)")
                              .arg(SqlName::identifier(table.key), SqlName::identifier(table.table));
    QStringList found;
    for (const DefinitionUse& use : uses)
        if (!found.contains(use.description) && isUsed(transaction, use, match, {}))
            addOnce(found, use.description);
    return found;
}

QStringList deleteUnlessUsed(TDmod& dmod, const CodeTable& table, const QVariant& key,
                             const QList<DefinitionUse>& uses)
{
    // Looking and deleting share one action, so both work in the same transaction.
    return dmod.runAction([&](Transaction& t) {
        QStringList found = usesOf(t, uses, key);
        if (found.isEmpty())
            deleteRow(t, table, key);
        return found;
    });
}

QStringList deleteAllUnlessUsed(TDmod& dmod, const CodeTable& table, const QList<DefinitionUse>& uses)
{
    return dmod.runAction([&](Transaction& t) {
        // A single row in use keeps the whole table.
        QStringList found = usesOfAny(t, uses, table);
        if (found.isEmpty())
            deleteAllRows(t, table);
        return found;
    });
}

QString inUseMessage(const QStringList& uses)
{
    return QStringLiteral("Seçili tanımlama aşağıdaki kayıtlarda kullanıldığı için silinemez:") +
           listed(uses);
}

QString allInUseMessage(const QStringList& uses)
{
    return QStringLiteral(
               "Tanımlamaların bir kısmı aşağıdaki kayıtlarda kullanıldığı için hiçbiri silinmedi:") +
           listed(uses);
}

} // namespace Definitions
