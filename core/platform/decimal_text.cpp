#include "core/platform/decimal_text.h"

#include <QRegularExpression>

#include "core/platform/turkish_format.h"

namespace DecimalText {

namespace {

qint64 scale(int decimals)
{
    qint64 s = 1;
    for (int i = 0; i < decimals; ++i)
        s *= 10;
    return s;
}

// The noun at the start of a sentence.
QString capitalised(const QString& noun)
{
    return noun.left(1).toUpper() + noun.mid(1);
}

// A value of the kind in the Turkish format, grouped: "8.999.999.999.999,99".
QString grouped(qint64 units, const Kind& kind)
{
    const qint64 s = scale(kind.decimals);
    QString out = TurkishFormat::locale().toString(units / s);
    if (kind.decimals > 0)
        out += u',' + QString::number(units % s).rightJustified(kind.decimals, u'0');
    return out;
}

// Whole digits beyond these cannot be a value of any kind (and would overflow).
constexpr int kLongestWhole = 15;

} // namespace

const Kind& amount()
{
    static const Kind kind{2, Q_INT64_C(899999999999999), QStringLiteral("miktar")};
    return kind;
}

const Kind& percent()
{
    static const Kind kind{2, 99999, QStringLiteral("oran")};
    return kind;
}

Reading read(const QString& text, const Kind& kind)
{
    // Sign, whole part (plain or grouped by threes with dots), decimal comma and decimals.
    static const QRegularExpression number(QRegularExpression::anchoredPattern(
        QStringLiteral("(-?)([0-9]*|[0-9]{1,3}(?:\\.[0-9]{3})+)(?:,([0-9]*))?")));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = number.match(trimmed);
    const QString noun = capitalised(kind.noun);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return {std::nullopt, QStringLiteral("'%1' geçerli bir %2 değil.").arg(trimmed, kind.noun)};
    if (!match.captured(1).isEmpty())
        return {std::nullopt, QStringLiteral("%1 eksi olamaz.").arg(noun)};
    const QString decimals = match.captured(3);
    if (decimals.size() > kind.decimals)
        return {std::nullopt,
                QStringLiteral("%1 virgülden sonra en fazla %2 basamak alır.").arg(noun).arg(kind.decimals)};
    const QString whole = match.captured(2).remove(u'.');
    const QString tooLarge =
        QStringLiteral("%1 en fazla %2 olabilir.").arg(noun, grouped(kind.largest, kind));
    if (whole.size() > kLongestWhole)
        return {std::nullopt, tooLarge};
    const qint64 units =
        whole.toLongLong() * scale(kind.decimals) + decimals.leftJustified(kind.decimals, u'0').toLongLong();
    if (units > kind.largest)
        return {std::nullopt, tooLarge};
    return {units, {}};
}

} // namespace DecimalText
