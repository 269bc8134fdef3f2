#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

#include <QList>
#include <QString>
#include <QVariant>

// The names under which a template reaches its data.
inline constexpr char MasterDataSetName[] = "frxDBDataset1";
inline constexpr char DetailDataSetName[] = "frxDBDataset2";

// One bracketed expression of a text object: a field [frxDBDataset1."AD"], a variable
// [BASTAR], [Page#], [TotalPages#], [Date], [SUM(<frxDBDataset1."MAAS">)], [COUNT(MasterData1)],
// a number or a 'text', and calculations on them: + - * /, = <> < > <= >=, IIF(c, a, b).
// Nothing of it is ever run as code: the preparer evaluates the tree on typed values.
struct ReportExpression {
    enum class Kind {
        Field,
        Variable,
        PageNumber,
        TotalPages,
        Date,
        Sum,
        Count,
        Literal,   // a number or a text written in the template
        Negate,    // -operand
        Operation, // operands[0] op operands[1]
        Iif,       // IIF(operands[0], operands[1], operands[2])
    };
    enum class Operator {
        Add,
        Subtract,
        Multiply,
        Divide,
        Equal,
        NotEqual,
        Less,
        Greater,
        LessOrEqual,
        GreaterOrEqual
    };

    Kind kind = Kind::Variable;
    bool detail = false; // Field and Sum: frxDBDataset2 instead of frxDBDataset1
    QString field;       // Field and Sum
    QString name;        // Variable: its name; Sum and Count: the data band named, if any
    QString source;      // the text between the brackets, for messages
    QVariant literal;    // Literal: qint64, double or QString
    Operator op = Operator::Add;
    std::vector<ReportExpression> operands;

    bool isAggregate() const { return kind == Kind::Sum || kind == Kind::Count; }
    // Calls `visit` for this expression and every expression below it.
    void forEach(const std::function<void(const ReportExpression&)>& visit) const;
};

// A text object's text cut into literal pieces and expressions.
struct TextSegment {
    QString literal;
    bool isExpression = false;
    ReportExpression expression;
};

// Thrown for an expression or text that is not in the template language; the text says why.
class ReportExpressionError : public std::runtime_error {
public:
    explicit ReportExpressionError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// "Toplam: [SUM(<frxDBDataset1."MAAS">)] TL" -> literal, expression, literal. "[[" is a
// literal "[".
QList<TextSegment> parseReportText(const QString& text);
// The text between the brackets.
ReportExpression parseReportExpression(const QString& text);
// A field reference alone: frxDBDataset1."BOLUM" or <frxDBDataset1."BOLUM">.
ReportExpression parseFieldReference(const QString& text);
