#include "core/report/report_expression.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& fieldPattern()
{
    static const QRegularExpression re(QStringLiteral(R"re(^(\w+)\s*\.\s*"([^"]+)"$)re"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression& identifierPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(^[^\W\d]\w*$)"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression& functionPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(^(\w+)\s*\((.*)\)$)"),
                                       QRegularExpression::UseUnicodePropertiesOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    return re;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString stripAngles(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() >= 2 && t.startsWith(u'<') && t.endsWith(u'>'))
        return t.mid(1, t.size() - 2).trimmed();
    return t;
}

// Arguments split on the commas outside quoted field names.
QStringList splitArguments(const QString& text)
{
    QStringList out;
    QString current;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        if (c == u',' && !quoted) {
            out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    out << current.trimmed();
    return out;
}

bool isIdentifier(const QString& text)
{
    return identifierPattern().match(text).hasMatch();
}

} // namespace

ReportExpression parseFieldReference(const QString& text)
{
    const QString t = stripAngles(text);
    const auto m = fieldPattern().match(t);
    if (!m.hasMatch())
        throw ReportExpressionError(QStringLiteral("Alan bekleniyordu: %1").arg(text.trimmed()));
    ReportExpression e;
    e.kind = ReportExpression::Kind::Field;
    e.source = text.trimmed();
    e.field = m.captured(2);
    if (sameName(m.captured(1), QLatin1String(MasterDataSetName)))
        e.detail = false;
    else if (sameName(m.captured(1), QLatin1String(DetailDataSetName)))
        e.detail = true;
    else
        throw ReportExpressionError(QStringLiteral("Bilinmeyen veri kümesi: %1").arg(m.captured(1)));
    return e;
}

ReportExpression parseReportExpression(const QString& text)
{
    const QString t = text.trimmed();
    ReportExpression e;
    e.source = t;
    if (sameName(t, QStringLiteral("Page#"))) {
        e.kind = ReportExpression::Kind::PageNumber;
        return e;
    }
    if (sameName(t, QStringLiteral("TotalPages#"))) {
        e.kind = ReportExpression::Kind::TotalPages;
        return e;
    }
    if (sameName(t, QStringLiteral("Date"))) {
        e.kind = ReportExpression::Kind::Date;
        return e;
    }
    if (const auto m = functionPattern().match(t); m.hasMatch()) {
        const QString function = m.captured(1);
        const QStringList args = splitArguments(m.captured(2));
        if (sameName(function, QStringLiteral("SUM"))) {
            if (args.size() > 2 || (args.size() == 2 && !isIdentifier(args[1])))
                throw ReportExpressionError(
                    QStringLiteral("SUM bir alan ve isterse bir veri bandı adı alır: [%1]").arg(t));
            ReportExpression field = parseFieldReference(args[0]);
            e.kind = ReportExpression::Kind::Sum;
            e.detail = field.detail;
            e.field = field.field;
            e.name = args.size() == 2 ? args[1] : QString();
            return e;
        }
        if (sameName(function, QStringLiteral("COUNT"))) {
            if (args.size() != 1 || !isIdentifier(args[0]))
                throw ReportExpressionError(QStringLiteral("COUNT bir veri bandı adı alır: [%1]").arg(t));
            e.kind = ReportExpression::Kind::Count;
            e.name = args[0];
            return e;
        }
        throw ReportExpressionError(QStringLiteral("Bilinmeyen işlev: %1").arg(function));
    }
    if (t.startsWith(u'<') || t.contains(u'"')) {
        ReportExpression field = parseFieldReference(t);
        field.source = t;
        return field;
    }
    if (isIdentifier(t)) {
        e.kind = ReportExpression::Kind::Variable;
        e.name = t;
        return e;
    }
    throw ReportExpressionError(QStringLiteral("Anlaşılmayan ifade: [%1]").arg(t));
}

QList<TextSegment> parseReportText(const QString& text)
{
    QList<TextSegment> out;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(u']', i + 1);
        const qsizetype nested = text.indexOf(u'[', i + 1);
        if (close < 0 || (nested >= 0 && nested < close))
            throw ReportExpressionError(
                QStringLiteral("Kapanmamış köşeli parantez: %1").arg(text.mid(i, 40)));
        if (!literal.isEmpty()) {
            out.append({literal, false, {}});
            literal.clear();
        }
        out.append({QString(), true, parseReportExpression(text.mid(i + 1, close - i - 1))});
        i = close + 1;
    }
    if (!literal.isEmpty())
        out.append({literal, false, {}});
    return out;
}
