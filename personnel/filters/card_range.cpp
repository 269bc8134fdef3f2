/*
 * Builds the SQL conditions and bound values that limit a query to a card range or to a single
 * card. A window first asks checkCardRange which bound to refuse; the condition functions then
 * convert the texts again and throw if a bad one still arrives. Both steps parse with
 * cardBoundValue, so they agree on what a card number is.
 */
#include "personnel/filters/card_range.h"

#include <limits>
#include <stdexcept>

namespace {

const QString kValueColumn = QStringLiteral("PS");
const QString kTextColumn = QStringLiteral("PKNO");

// The bound value of a filled text: its number in value mode, the text itself in text mode.
QVariant boundValue(const QString& text, CardColumn column)
{
    if (column == CardColumn::Text)
        return text;
    const std::optional<qint64> value = cardBoundValue(text);
    if (!value)
        throw std::invalid_argument("a card bound that is not a card number reached the filter");
    return *value;
}

} // namespace

std::optional<qint64> cardBoundValue(const QString& text)
{
    bool ok = false;
    // Parsed as 64 bits so the range test can see large numbers: 3000000000 parses, but lies above
    // 2147483647 and gives none.
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    // KIMLIK.PS is a 32-bit integer.
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return value;
}

CardRangeCheck checkCardRange(const QString& start, const QString& end, CardColumn column)
{
    if (column == CardColumn::Text)
        return CardRangeCheck::Ok;
    // A text of blanks is not empty, so it counts as filled and is refused as no number.
    if (!start.isEmpty() && !cardBoundValue(start))
        return CardRangeCheck::StartNotNumber;
    if (!end.isEmpty() && !cardBoundValue(end))
        return CardRangeCheck::EndNotNumber;
    return CardRangeCheck::Ok;
}

QString invalidCardMessage(const QString& fieldLabel)
{
    return QStringLiteral("%1 alanına bir kart numarası (yalnızca rakam) yazınız.").arg(fieldLabel);
}

SqlCondition cardRangeCondition(const QString& start, const QString& end, CardColumn column,
                                const QString& qualifier)
{
    const QString card = qualifiedColumn(qualifier, column == CardColumn::Value ? kValueColumn : kTextColumn);
    // A start above the end is not refused anywhere here; between then matches no row.
    if (!start.isEmpty() && !end.isEmpty())
        return {card + QStringLiteral(" between ? and ?"),
                {boundValue(start, column), boundValue(end, column)}};
    if (!start.isEmpty())
        return {card + QStringLiteral(" >= ?"), {boundValue(start, column)}};
    if (!end.isEmpty())
        return {card + QStringLiteral(" <= ?"), {boundValue(end, column)}};
    return {};
}

SqlCondition singleCardCondition(const QString& card, const QString& qualifier)
{
    if (card.isEmpty())
        return {};
    // Compares by value, so "0050" finds the card whose PS is 50.
    return {qualifiedColumn(qualifier, kValueColumn) + QStringLiteral(" = ?"),
            {boundValue(card, CardColumn::Value)}};
}
