/*
 * Checks names before they become part of a statement text, where they cannot be bound as values.
 * The builders here all go through identifier(), which throws on a refused name.
 */
#include "core/db/sql_name.h"

#include <QStringList>

#include "core/db/db_error.h"

namespace SqlName {

bool isIdentifier(const QString& name)
{
    const auto isLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    // The empty test comes first, since name[0] needs a character.
    bool ok = !name.isEmpty() && name.size() <= 31 && isLetter(name[0]);
    for (QChar c : name)
        ok = ok && (isLetter(c) || (c >= u'0' && c <= u'9') || c == u'_');
    return ok;
}

QString identifier(const QString& name)
{
    if (!isIdentifier(name))
        throw DbError(QStringLiteral("'%1' is not a name the program makes.").arg(name));
    return name;
}

QString withCode(const QString& stem, qint64 code)
{
    if (code < 0)
        throw DbError(QStringLiteral("A column code cannot be negative (%1).").arg(code));
    // The length limit applies to stem and digits together.
    return identifier(stem + QString::number(code));
}

QString nameOrder(const QString& column)
{
    const QStringList parts = column.split(u'.');
    if (parts.size() > 2)
        throw DbError(QStringLiteral("'%1' is not a name the program makes.").arg(column));
    // An empty part is refused too, so "T." fails while "T.AD" passes.
    for (const QString& part : parts)
        identifier(part);
    return column + QStringLiteral(" collate PXW_TURK");
}

TableColumn::TableColumn(const QString& table, const QString& column)
    : m_table(identifier(table)), m_column(identifier(column))
{
}

} // namespace SqlName
