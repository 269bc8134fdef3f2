#pragma once

#include <stdexcept>

#include <QList>
#include <QString>

// The names under which a template reaches its data.
inline constexpr char MasterDataSetName[] = "frxDBDataset1";
inline constexpr char DetailDataSetName[] = "frxDBDataset2";

// One bracketed expression of a text object: [frxDBDataset1."AD"], [BASTAR], [Page#],
// [TotalPages#], [Date], [SUM(<frxDBDataset1."MAAS">)], [COUNT(MasterData1)].
struct ReportExpression {
    enum class Kind { Field, Variable, PageNumber, TotalPages, Date, Sum, Count };

    Kind kind = Kind::Variable;
    bool detail = false; // Field and Sum: frxDBDataset2 instead of frxDBDataset1
    QString field;       // Field and Sum
    QString name;        // Variable: its name; Sum and Count: the data band named, if any
    QString source;      // the text between the brackets, for messages

    bool isAggregate() const { return kind == Kind::Sum || kind == Kind::Count; }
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

// "Toplam: [SUM(<frxDBDataset1."MAAS">)] TL" -> literal, expression, literal.
QList<TextSegment> parseReportText(const QString& text);
// The text between the brackets.
ReportExpression parseReportExpression(const QString& text);
// A field reference alone: frxDBDataset1."BOLUM" or <frxDBDataset1."BOLUM">.
ReportExpression parseFieldReference(const QString& text);
