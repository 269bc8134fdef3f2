/*
 * Turns a QVariant into the text a report prints. format picks formatNumber, formatDateTime or
 * formatDuration by the kind of the display format and falls back on defaultText when the value
 * does not convert. Number patterns pass through sections and parseSection into NumberSection
 * records, date patterns through qtDatePattern into Qt's notation, and both results stay in caches
 * of their own per thread, so that no lock is needed. Rounding works on decimal text in
 * decimalRound, which roundsToZero and digits share, so that both round the same way.
 */
#include "core/report/report_value_format.h"

#include <cmath>
#include <limits>
#include <optional>

#include <QHash>

#include "core/platform/turkish_format.h"
#include "core/text/time_text.h"

namespace ReportValueFormat {

namespace {

// Splits on ';' outside quoted literals.
QStringList sections(const QString& pattern)
{
    // Quotes are copied along with the text, because parseSection reads them again. The last
    // section is added after the loop, so there is at least one entry: "0;" gives "0" and an empty
    // text. A quote left open takes the rest of the pattern, any ';' included.
    QStringList out;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    out << current;
    return out;
}

// The ',' and '.' of a pattern do not print themselves; digits puts in the separators of the
// locale.
bool isPlaceholder(QChar c)
{
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

// What one section asks for: "#,##0.0# TL" gives grouping, minInteger 1, minDecimals 1,
// maxDecimals 2 and the suffix " TL".
struct NumberSection {
    QString prefix;
    QString suffix;
    bool grouping = false;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool hasPlaceholders = false;
};

NumberSection parseSection(const QString& section)
{
    NumberSection s;
    // Points at the text being built: the prefix up to the first placeholder, the suffix from then
    // on. As each placeholder empties the suffix, "0-00 TL" keeps " TL" and loses the "-".
    QString* literal = &s.prefix;
    bool afterPoint = false;
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                *literal += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        if (!isPlaceholder(c)) {
            *literal += c;
            continue;
        }
        s.hasPlaceholders = true;
        literal = &s.suffix; // literal text among placeholders is dropped, text after them kept
        s.suffix.clear();
        if (c == u'.')
            afterPoint = true;
        else if (c == u',')
            s.grouping = true;
        else if (afterPoint) {
            // A '0' raises the minimum to the place reached, so "0.#0" needs two decimals and
            // "0.0#" only one.
            ++s.maxDecimals;
            if (c == u'0')
                s.minDecimals = s.maxDecimals;
        } else if (c == u'0')
            ++s.minInteger;
    }
    return s;
}

// The value rounded half away from zero in decimal, from its shortest decimal form, so
// that 2.675 rounds to 2.68 although its binary value lies just below: "2.68".
QString decimalRound(double absValue, int decimals)
{
    const QString shortest = QString::number(absValue, 'f', QLocale::FloatingPointShortest);
    QString integer = shortest.section(u'.', 0, 0);
    QString fraction = shortest.section(u'.', 1, 1);
    // The first dropped digit alone decides: for 2.675 at two decimals it is the '5' of "675", so
    // "267" goes up to "268".
    const bool up = fraction.size() > decimals && fraction.at(decimals) >= u'5';
    fraction = fraction.left(decimals).leftJustified(decimals, u'0');
    QString digits = integer + fraction;
    if (up) {
        // Carries through trailing nines: 9.996 at two decimals is "999", turns to "000", gets a
        // '1' in front and ends as "10.00".
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits.at(i) == u'9'; --i)
            digits[i] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    if (decimals == 0)
        return digits;
    return digits.left(digits.size() - decimals) + u'.' + digits.right(decimals);
}

// Tests the rounded text and not the value: -0.004 at two decimals is "0.00", so formatNumber
// treats it as zero and prints no minus.
bool roundsToZero(double value, int decimals)
{
    for (const QChar c : decimalRound(std::abs(value), decimals))
        if (c != u'0' && c != u'.')
            return false;
    return true;
}

QString digits(double absValue, const NumberSection& s)
{
    const QLocale& tr = TurkishFormat::locale();
    const QString text = decimalRound(absValue, s.maxDecimals);
    QString integer = text.section(u'.', 0, 0);
    QString fraction = s.maxDecimals > 0 ? text.section(u'.', 1, 1) : QString();
    while (fraction.size() > s.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // All leading zeros go, then minInteger puts back those the pattern asks for: 0.5 prints ",5"
    // under "#.##" and "0,5" under "0.##". Zero under "#" leaves an empty text.
    while (integer.startsWith(u'0'))
        integer.remove(0, 1);
    while (integer.size() < s.minInteger)
        integer.prepend(u'0');
    if (s.grouping) {
        // Goes from right to left, so that an insertion does not shift the places still to come:
        // "1234567" is split at 4, then at 1. Stopping above 0 keeps a separator from the front of
        // "123456".
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, tr.groupSeparator());
    }
    return fraction.isEmpty() ? integer : integer + tr.decimalPoint() + fraction;
}

// Delphi date pattern letters to Qt's.
QString qtDatePattern(const QString& pattern)
{
    QString out;
    QString literal;
    // Literal text goes out in quotes, since Qt would read letters in it as fields; a quote inside
    // it is doubled.
    auto flushLiteral = [&] {
        if (!literal.isEmpty()) {
            out += u'\'' + QString(literal).replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
            literal.clear();
        }
    };
    // Tells minutes from months, and literals leave it as it is: in "dd.mm.yyyy hh:mm" the first
    // mm follows dd and becomes MM, the second follows hh across the ':' and stays mm.
    bool afterHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            // A quote left open takes the rest of the pattern as literal text.
            literal += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        const QChar lower = c.toLower();
        if (!QStringLiteral("dmyhnsz").contains(lower)) {
            literal += (c == u'/') ? QStringLiteral(".") : QString(c);
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == lower)
            ++run;
        i += run;
        flushLiteral();
        const int n = int(run);
        if (lower == u'd') {
            // Runs longer than Qt knows are cut, as Qt would read the surplus letters as a further
            // field.
            out += QString(qMin(n, 4), u'd');
        } else if (lower == u'm' && !afterHour) {
            out += QString(qMin(n, 4), u'M');
        } else if (lower == u'm' || lower == u'n') {
            out += QString(qMin(n, 2), u'm');
        } else if (lower == u'y') {
            out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else if (lower == u'h') {
            out += QString(qMin(n, 2), u'h');
        } else if (lower == u's') {
            out += QString(qMin(n, 2), u's');
        } else {
            out += QStringLiteral("zzz");
        }
        afterHour = lower == u'h';
    }
    flushLiteral();
    return out;
}

} // namespace

// Bool is not listed, so toNumber refuses it and format prints it through defaultText even under a
// numeric format.
bool isWholeNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isNumber(const QVariant& value)
{
    return isWholeNumber(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

// Text is read with a decimal point whatever the locale: " 1234.50 " converts, "1234,50" does not.
// On failure *number stays untouched.
bool toNumber(const QVariant& value, double* number)
{
    if (isNumber(value)) {
        *number = value.toDouble();
        return true;
    }
    if (value.typeId() != QMetaType::QString)
        return false;
    bool ok = false;
    const double v = value.toString().trimmed().toDouble(&ok);
    if (ok)
        *number = v;
    return ok;
}

// A plain date becomes the start of its day. The result may be written even when false is
// returned, so callers must test the return value first.
bool toDateTime(const QVariant& value, QDateTime* dateTime)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        *dateTime = value.toDate().startOfDay();
        return value.toDate().isValid();
    case QMetaType::QDateTime:
        *dateTime = value.toDateTime();
        return dateTime->isValid();
    default:
        return false;
    }
}

QString formatNumber(double value, const QString& pattern)
{
    // A report formats the same few patterns many thousand times: read each once per thread.
    struct Sections {
        NumberSection positive;
        std::optional<NumberSection> negative;
        std::optional<NumberSection> zero;
    };
    thread_local QHash<QString, Sections> cache;
    auto it = cache.constFind(pattern);
    if (it == cache.cend()) {
        const QStringList parts = sections(pattern);
        Sections parsed{parseSection(parts.value(0)), {}, {}};
        if (parts.size() > 1 && !parts[1].isEmpty())
            parsed.negative = parseSection(parts[1]);
        if (parts.size() > 2 && !parts[2].isEmpty())
            parsed.zero = parseSection(parts[2]);
        it = cache.insert(pattern, parsed);
    }
    const Sections& parsed = *it;
    NumberSection chosen = parsed.positive;
    bool minus = false;
    // Zero is judged by the decimals of the positive section, before the sign is looked at.
    if (roundsToZero(value, parsed.positive.maxDecimals)) {
        if (parsed.zero)
            chosen = *parsed.zero;
    } else if (value < 0) {
        // A negative section brings its own sign, as digits gets the absolute value: -1234.5 under
        // "0.00;(0.00)" prints "(1234,50)". Without one the positive section is used with a minus
        // after its prefix.
        if (parsed.negative)
            chosen = *parsed.negative;
        else
            minus = true;
    }
    // A section of literals only, such as "' '", prints its text without the number.
    if (!chosen.hasPlaceholders)
        return chosen.prefix + chosen.suffix;
    return chosen.prefix + (minus ? QStringLiteral("-") : QString()) + digits(std::abs(value), chosen) +
           chosen.suffix;
}

QString formatDateTime(const QDateTime& value, const QString& pattern)
{
    thread_local QHash<QString, QString> cache;
    auto it = cache.constFind(pattern);
    if (it == cache.cend())
        it = cache.insert(pattern, qtDatePattern(pattern));
    return TurkishFormat::locale().toString(value, *it);
}

QString formatDuration(double minutes)
{
    const double whole = std::round(minutes); // half away from zero
    if (std::abs(whole) <= std::numeric_limits<int>::max())
        return MinutesToDurationText(int(whole));
    // The sums of a long list: hours beyond what a clock's minutes hold.
    if (std::abs(whole) >= 9e18)
        return defaultText(minutes);
    // Below 9e18 the value fits a qint64. The sign is taken off first, since the remainder of a
    // negative number is negative too: 2147483648 minutes print as "35791394:08".
    const qint64 m = qint64(whole);
    const qint64 a = m < 0 ? -m : m;
    return (m < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 60) + u':' +
           QString::number(a % 60).rightJustified(2, u'0');
}

QString defaultText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return TurkishFormat::shortDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return TurkishFormat::shortDate(dt.date());
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: {
        // Works on a copy, so that leaving out the grouping does not change the shared locale:
        // 1234.5 prints "1234,5".
        QLocale tr = TurkishFormat::locale();
        tr.setNumberOptions(QLocale::OmitGroupSeparator);
        return tr.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    default:
        return value.toString();
    }
}

// A value that does not convert leaves the switch by break and prints through defaultText.
QString format(const QVariant& value, const DisplayFormat& format)
{
    if (value.isNull())
        return QString();
    switch (format.kind) {
    case DisplayFormat::Kind::Numeric: {
        double number = 0;
        if (toNumber(value, &number))
            return formatNumber(number, format.format);
        break;
    }
    case DisplayFormat::Kind::DateTime: {
        QDateTime dt;
        if (toDateTime(value, &dt))
            return formatDateTime(dt, format.format);
        break;
    }
    case DisplayFormat::Kind::Duration: {
        double number = 0;
        if (toNumber(value, &number))
            return formatDuration(number);
        break;
    }
    case DisplayFormat::Kind::Text:
        break;
    }
    return defaultText(value);
}

} // namespace ReportValueFormat
