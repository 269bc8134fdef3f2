/*
 * Turns text and column values into what an export cell holds. The three functions are independent
 * and keep no changing state; cellValueText() does no XML escaping, so its result still needs
 * xmlText() before it goes into markup.
 */
#include "payroll/export/cell_text.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include "core/platform/turkish_format.h"

// The two strings are matched by position and must stay equally long: "ı" is at index 10 of the
// first, and index 10 of the second is "i".
QString AsciiFold(const QString& text)
{
    static const QString from = QStringLiteral("ÇĞÖÜİŞçğöüış");
    static const QString to = QStringLiteral("CGOUIScgouis");
    QString out = text;
    for (QChar& c : out) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to[i];
    }
    return out;
}

QString xmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Works on single UTF-16 units, so surrogate pairs pass through unchanged.
    for (const QChar c : text) {
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            continue;
        else if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            continue;
        else
            out += c;
    }
    return out;
}

QString cellValueText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return TurkishFormat::shortDate(value.toDate());
    case QMetaType::QDateTime:
        return TurkishFormat::shortDate(value.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale locale = TurkishFormat::locale();
        // Without this, 1234567.5 would be written with group separators instead of as
        // "1234567,5".
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // Fifteen digits hide binary rounding: 0.30000000000000004 becomes "0,3".
        return locale.toString(value.toDouble(), 'g', 15);
    }
    case QMetaType::QByteArray:
        return {};
    default:
        return value.toString();
    }
}
