/*
 * Splits the text of a report object into literal and expression segments, and turns each
 * bracketed expression into a tree of ReportExpression nodes. parseReportText() finds the brackets
 * and hands their content to ExpressionParser, which descends from comparison() through sum(),
 * product() and unary() to primary(), one method per level of precedence. These methods share one
 * read position, m_pos, which only moves forward. Field references of either spelling end in
 * fieldOf(). Text that fits no rule raises ReportExpressionError; nothing is evaluated here.
 */
#include "core/report/report_expression.h"

#include <QRegularExpression>

namespace {

using Kind = ReportExpression::Kind;
using Operator = ReportExpression::Operator;

const QRegularExpression& fieldPattern()
{
    // Anchored at both ends, so nothing may follow the closing quote. The Unicode option lets \w
    // match letters outside ASCII in the dataset name; the field name may hold anything but a
    // quote and must not be empty.
    static const QRegularExpression re(QStringLiteral(R"re(^(\w+)\s*\.\s*"([^"]+)"$)re"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

ReportExpression fieldOf(const QString& dataSet, const QString& field, const QString& source)
{
    ReportExpression e;
    e.kind = Kind::Field;
    e.source = source;
    e.field = field;
    // The dataset name is not stored: it is reduced to the detail flag, so a third dataset would
    // need more than a new name here.
    if (sameName(dataSet, QLatin1String(MasterDataSetName)))
        e.detail = false;
    else if (sameName(dataSet, QLatin1String(DetailDataSetName)))
        e.detail = true;
    else
        throw ReportExpressionError(QStringLiteral("Bilinmeyen veri kümesi: %1").arg(dataSet));
    return e;
}

// Reads one bracketed expression character by character:
//   comparison := sum [ ("=" | "<>" | "<" | ">" | "<=" | ">=") sum ]
//   sum        := product { ("+" | "-") product }
//   product    := unary { ("*" | "/") unary }
//   unary      := "-" unary | primary
//   primary    := number | 'text' | "(" comparison ")" | <dataset."FIELD"> | dataset."FIELD"
//               | SUM(field [, band]) | COUNT(band) | IIF(c, a, b) | Page# | TotalPages# | Date | VARIABLE
// In front of an operand "<" opens a field; after one it compares.
class ExpressionParser {
public:
    explicit ExpressionParser(const QString& text) : m_text(text) {}

    ReportExpression parse()
    {
        skipSpaces();
        if (atEnd())
            notUnderstood();
        ReportExpression e = comparison();
        skipSpaces();
        // Text left after a complete comparison is refused. This also rejects "a = b = c", because
        // comparison() takes a single operator and leaves "= c" behind.
        if (!atEnd())
            notUnderstood();
        // The number of pages may only stand alone: [TotalPages# + 1] throws, while
        // [(TotalPages#)] passes, since parentheses leave no node in the tree.
        if (e.kind != Kind::TotalPages) {
            e.forEach([&](const ReportExpression& part) {
                if (part.kind == Kind::TotalPages)
                    throw ReportExpressionError(
                        QStringLiteral("[TotalPages#] bir hesaplamada kullanılamaz: [%1]").arg(source()));
            });
        }
        // The root gets the whole trimmed text, replacing the source a field or name set for
        // itself; operands keep their own.
        e.source = source();
        return e;
    }

private:
    QString source() const { return m_text.trimmed(); }

    [[noreturn]] void notUnderstood() const
    {
        throw ReportExpressionError(QStringLiteral("Anlaşılmayan ifade: [%1]").arg(source()));
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // Past the end this gives a null QChar, which equals no character of the grammar, so callers
    // can look ahead without a bounds check.
    QChar peek(qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text.at(m_pos + ahead) : QChar();
    }
    void skipSpaces()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }
    // Spaces are skipped even when the character is not there, so m_pos may move although the
    // answer is false.
    bool take(QChar c)
    {
        skipSpaces();
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    void expect(QChar c)
    {
        if (!take(c))
            notUnderstood();
    }

    static ReportExpression operation(Operator op, ReportExpression left, ReportExpression right)
    {
        ReportExpression e;
        e.kind = Kind::Operation;
        e.op = op;
        e.operands.push_back(std::move(left));
        e.operands.push_back(std::move(right));
        return e;
    }

    ReportExpression comparison()
    {
        ReportExpression left = sum();
        skipSpaces();
        Operator op;
        const QChar c = peek();
        const QChar next = peek(1);
        // The two-character operators are tested before "<" and ">" alone; otherwise "<=" would be
        // read as "<" and its "=" would fail as the start of an operand.
        if (c == u'=') {
            op = Operator::Equal;
            m_pos += 1;
        } else if (c == u'<' && next == u'>') {
            op = Operator::NotEqual;
            m_pos += 2;
        } else if (c == u'<' && next == u'=') {
            op = Operator::LessOrEqual;
            m_pos += 2;
        } else if (c == u'>' && next == u'=') {
            op = Operator::GreaterOrEqual;
            m_pos += 2;
        } else if (c == u'<') {
            op = Operator::Less;
            m_pos += 1;
        } else if (c == u'>') {
            op = Operator::Greater;
            m_pos += 1;
        } else {
            return left;
        }
        return operation(op, std::move(left), sum());
    }

    ReportExpression sum()
    {
        ReportExpression e = product();
        // Looping instead of recursing on the right groups from the left: 10 - 4 - 3 becomes (10 -
        // 4) - 3, not 10 - (4 - 3). product() does the same for "/".
        for (;;) {
            if (take(u'+'))
                e = operation(Operator::Add, std::move(e), product());
            else if (take(u'-'))
                e = operation(Operator::Subtract, std::move(e), product());
            else
                return e;
        }
    }

    ReportExpression product()
    {
        ReportExpression e = unary();
        for (;;) {
            if (take(u'*'))
                e = operation(Operator::Multiply, std::move(e), unary());
            else if (take(u'/'))
                e = operation(Operator::Divide, std::move(e), unary());
            else
                return e;
        }
    }

    ReportExpression unary()
    {
        // Recursion allows repeated signs, as in "--5". The sign binds tighter than "*", so -2 * 3
        // is built as (-2) * 3.
        if (take(u'-')) {
            ReportExpression e;
            e.kind = Kind::Negate;
            e.operands.push_back(unary());
            return e;
        }
        return primary();
    }

    ReportExpression primary()
    {
        skipSpaces();
        const QChar c = peek();
        if (c == u'(') {
            ++m_pos;
            ReportExpression e = comparison();
            expect(u')');
            return e;
        }
        if (c == u'\'')
            return text();
        if (c.isDigit())
            return number();
        // Only an operand is expected here, so "<" must open a field; a comparing "<" is consumed
        // by comparison() after its left side is complete.
        if (c == u'<')
            return angledField();
        if (isIdentifierStart(c))
            return named();
        notUnderstood();
    }

    ReportExpression text()
    {
        ++m_pos; // the opening quote
        QString value;
        for (;;) {
            if (atEnd())
                throw ReportExpressionError(QStringLiteral("Kapanmamış tırnak: [%1]").arg(source()));
            const QChar c = m_text.at(m_pos++);
            if (c == u'\'') {
                // A quote followed by another does not end the text: 'it''s' yields it's, the
                // second quote being skipped and the first one appended below.
                if (peek() != u'\'')
                    break;
                ++m_pos; // '' is one quote
            }
            value += c;
        }
        ReportExpression e;
        e.kind = Kind::Literal;
        e.literal = value;
        return e;
    }

    ReportExpression number()
    {
        const qsizetype start = m_pos;
        while (peek().isDigit())
            ++m_pos;
        bool fraction = false;
        // The point belongs to the number only with a digit behind it. "5." stops before the
        // point, which parse() then refuses as left-over text.
        if (peek() == u'.' && peek(1).isDigit()) {
            fraction = true;
            ++m_pos;
            while (peek().isDigit())
                ++m_pos;
        }
        // Refuses "12abc" as a whole instead of reading 12 and stumbling over a name.
        if (isIdentifierChar(peek()))
            notUnderstood();
        const QString digits = m_text.mid(start, m_pos - start);
        ReportExpression e;
        e.kind = Kind::Literal;
        bool ok = false;
        // ok stays false for a fraction and for a whole number too large for 64 bits, and both
        // become a double: 5 is kept as an integer, 5.0 and 9223372036854775808 are not.
        if (!fraction)
            e.literal = qint64(digits.toLongLong(&ok));
        if (!ok)
            e.literal = digits.toDouble();
        return e;
    }

    // <frxDBDataset1."AD">
    ReportExpression angledField()
    {
        const qsizetype start = m_pos;
        ++m_pos;
        // A ">" inside the quoted field name does not close the reference, as in
        // <frxDBDataset1."A>B">.
        bool quoted = false;
        while (!atEnd() && (quoted || peek() != u'>')) {
            if (peek() == u'"')
                quoted = !quoted;
            ++m_pos;
        }
        if (atEnd())
            throw ReportExpressionError(
                QStringLiteral("Alan bekleniyordu: %1").arg(m_text.mid(start).trimmed()));
        ++m_pos;
        return parseFieldReference(m_text.mid(start, m_pos - start));
    }

    // Empty when no identifier starts here; SUM and COUNT rely on that to notice a missing band
    // name.
    QString identifier()
    {
        skipSpaces();
        const qsizetype start = m_pos;
        if (!isIdentifierStart(peek()))
            return QString();
        while (isIdentifierChar(peek()))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    ReportExpression named()
    {
        const qsizetype start = m_pos;
        const QString word = identifier();
        ReportExpression e;
        e.source = word;
        // Tested before spaces are skipped, so "#" must touch the word: "Page #" becomes a
        // variable named Page followed by a stray "#", which parse() refuses.
        if (peek() == u'#') {
            ++m_pos;
            if (sameName(word, QStringLiteral("Page")))
                e.kind = Kind::PageNumber;
            else if (sameName(word, QStringLiteral("TotalPages")))
                e.kind = Kind::TotalPages;
            else
                notUnderstood();
            return e;
        }
        skipSpaces();
        if (peek() == u'.') {
            // dataset."FIELD"
            ++m_pos;
            skipSpaces();
            if (peek() != u'"')
                throw ReportExpressionError(
                    QStringLiteral("Alan bekleniyordu: %1").arg(m_text.mid(start).trimmed()));
            const qsizetype close = m_text.indexOf(u'"', m_pos + 1);
            // An empty field name is refused here too, as fieldPattern() does for the angled form.
            if (close < 0 || close == m_pos + 1)
                throw ReportExpressionError(
                    QStringLiteral("Alan bekleniyordu: %1").arg(m_text.mid(start).trimmed()));
            const QString field = m_text.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
            return fieldOf(word, field, m_text.mid(start, m_pos - start).trimmed());
        }
        if (peek() == u'(') {
            ++m_pos;
            return function(word);
        }
        if (sameName(word, QStringLiteral("Date"))) {
            e.kind = Kind::Date;
            return e;
        }
        // Any other word is taken as a variable; whether it is declared is not checked here.
        e.kind = Kind::Variable;
        e.name = word;
        return e;
    }

    // The opening parenthesis is already taken; each branch must consume the closing one before it
    // returns.
    ReportExpression function(const QString& name)
    {
        const QString whole = source();
        ReportExpression e;
        if (sameName(name, QStringLiteral("SUM"))) {
            const auto refuse = [&] {
                throw ReportExpressionError(
                    QStringLiteral("SUM bir alan ve isterse bir veri bandı adı alır: [%1]").arg(whole));
            };
            skipSpaces();
            const QChar c = peek();
            // Checked first so that SUM(5) or SUM() gets the message about SUM instead of the
            // general one from primary().
            if (c != u'<' && !isIdentifierStart(c))
                refuse();
            // primary() reads one operand only, so in SUM(field * 2) the "*" is met where "," or
            // ")" is due and is refused.
            const ReportExpression field = primary();
            if (field.kind != Kind::Field)
                refuse();
            e.kind = Kind::Sum;
            e.detail = field.detail;
            e.field = field.field;
            if (take(u',')) {
                e.name = identifier();
                if (e.name.isEmpty())
                    refuse();
            }
            if (!take(u')'))
                refuse();
            return e;
        }
        if (sameName(name, QStringLiteral("COUNT"))) {
            e.kind = Kind::Count;
            e.name = identifier();
            if (e.name.isEmpty() || !take(u')'))
                throw ReportExpressionError(QStringLiteral("COUNT bir veri bandı adı alır: [%1]").arg(whole));
            return e;
        }
        if (sameName(name, QStringLiteral("IIF"))) {
            e.kind = Kind::Iif;
            // The operands keep the written order: the condition first, then the two values. The
            // loop demands exactly two more, so a fourth value fails at the closing parenthesis.
            e.operands.push_back(comparison());
            for (int i = 0; i < 2; ++i) {
                if (!take(u','))
                    throw ReportExpressionError(QStringLiteral("IIF üç değer alır: [%1]").arg(whole));
                e.operands.push_back(comparison());
            }
            if (!take(u')'))
                throw ReportExpressionError(QStringLiteral("IIF üç değer alır: [%1]").arg(whole));
            return e;
        }
        throw ReportExpressionError(QStringLiteral("Bilinmeyen işlev: %1").arg(name));
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

} // namespace

void ReportExpression::forEach(const std::function<void(const ReportExpression&)>& visit) const
{
    // The node itself comes before its operands, so a visitor also sees the root.
    visit(*this);
    for (const ReportExpression& operand : operands)
        operand.forEach(visit);
}

ReportExpression parseFieldReference(const QString& text)
{
    QString t = text.trimmed();
    // Both spellings end up in the same pattern. Errors and the stored source use the text as
    // given, with its angle brackets.
    if (t.size() >= 2 && t.startsWith(u'<') && t.endsWith(u'>'))
        t = t.mid(1, t.size() - 2).trimmed();
    const auto m = fieldPattern().match(t);
    if (!m.hasMatch())
        throw ReportExpressionError(QStringLiteral("Alan bekleniyordu: %1").arg(text.trimmed()));
    return fieldOf(m.captured(1), m.captured(2), text.trimmed());
}

ReportExpression parseReportExpression(const QString& text)
{
    // The parser holds a reference to the text, so it must not outlive it; here it ends with the
    // statement.
    return ExpressionParser(text).parse();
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
        // A doubled "[[" stands for one literal bracket. "[[x]" gives the text "[x]", since a "]"
        // outside an expression is an ordinary character.
        if (i + 1 < text.size() && text.at(i + 1) == u'[') {
            literal += u'[';
            i += 2;
            continue;
        }
        // The closing bracket is the first outside quoted texts and field names.
        qsizetype close = i + 1;
        // Null outside quotes, otherwise the quote that must end the stretch. A doubled '' closes
        // and at once reopens, so the scan agrees with text() without a special case.
        QChar quote;
        for (; close < text.size(); ++close) {
            const QChar d = text.at(close);
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
            } else if (d == u'\'' || d == u'"') {
                quote = d;
            } else if (d == u']' || d == u'[') {
                break;
            }
        }
        // An unquoted "[" inside an expression counts as a missing "]". The message shows at most
        // 40 characters from the opening bracket.
        if (close >= text.size() || text.at(close) == u'[')
            throw ReportExpressionError(
                QStringLiteral("Kapanmamış köşeli parantez: %1").arg(text.mid(i, 40)));
        // Flushed only when there is something to flush, so adjacent expressions have no empty
        // segment between them. "Sayfa [Page#] / [TotalPages#]" gives four segments: text,
        // expression, text, expression.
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
