/*
 * Carries a card number's change or removal through the tables that refer to it, one statement per
 * entry of detailColumns(). Both operations run in the caller's transaction and do not commit, so
 * the caller decides whether all of the changes stay. KIMLIK is not in the list and is left to the
 * caller.
 */
#include "personnel/register/card_tables.h"

#include "core/db/result_set.h"
#include "core/db/sql_name.h"

namespace CardTables {

namespace {

QVariant cardIn(const CardColumn& column, const Card& card)
{
    // For a card with text "0012" and value 12, EXUCRET.PERID is matched with 12 and a PKNO column
    // with "0012".
    return column.byValue ? QVariant(card.value) : QVariant(card.text);
}

} // namespace

const QList<CardColumn>& detailColumns()
{
    static const QList<CardColumn> columns{
        {QStringLiteral("GIRCIK"), QStringLiteral("PKNO")},
        {QStringLiteral("PUANTAJ"), QStringLiteral("PKNO")},
        {QStringLiteral("EXUCRET"), QStringLiteral("PERID"), true},
        {QStringLiteral("UCRETLER"), QStringLiteral("PKNO")},
        {QStringLiteral("OZELIZIN"), QStringLiteral("PKNO")},
        {QStringLiteral("PERPLANMES"), QStringLiteral("PKNO")},
        {QStringLiteral("PERPLANTAT"), QStringLiteral("PKNO")},
        {QStringLiteral("ODEME"), QStringLiteral("PKNO")},
    };
    return columns;
}

void renameCard(Transaction& transaction, const Card& from, const Card& to)
{
    for (const CardColumn& c : detailColumns()) {
        const QString column = SqlName::identifier(c.column);
        // %2 names the same column twice; the parameters follow the statement, new number first,
        // old one second.
        Sql::execute(
            transaction,
            QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(SqlName::identifier(c.table), column),
            {cardIn(c, to), cardIn(c, from)});
    }
}

void deleteCardRows(Transaction& transaction, const Card& card)
{
    for (const CardColumn& c : detailColumns()) {
        Sql::execute(transaction,
                     QStringLiteral("delete from %1 where %2 = ?")
                         .arg(SqlName::identifier(c.table), SqlName::identifier(c.column)),
                     {cardIn(c, card)});
    }
}

} // namespace CardTables
