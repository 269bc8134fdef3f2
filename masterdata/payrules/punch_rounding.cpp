/*
 * Maps punch times into target windows by the SAATYUV rules and maintains those rules. A rule's
 * times are stored twice, as clock text and as minutes: the list shows the text, while rounding
 * works on the minutes. Input is meant to pass validatePunchRule before insertPunchRule or
 * updatePunchRule, which write the fields without checking them.
 */
#include "masterdata/payrules/punch_rounding.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/text/time_text.h"
#include "masterdata/kit/definition_table.h"

namespace {

QList<PunchRoundingRule> rulesOf(const ResultSet& rows)
{
    QList<PunchRoundingRule> rules;
    for (int r = 0; r < rows.rowCount(); ++r) {
        rules.append({rows.value(r, QStringLiteral("KOD")).toLongLong(),
                      rows.value(r, QStringLiteral("DAKBAS")).toInt(),
                      rows.value(r, QStringLiteral("DAKBIT")).toInt(),
                      rows.value(r, QStringLiteral("DEGBASDAK")).toInt(),
                      rows.value(r, QStringLiteral("DEGBITDAK")).toInt(),
                      rows.value(r, QStringLiteral("TUR")).toString()});
    }
    return rules;
}

// The order matters because RoundPunchMinutes takes the first match: with windows 480-500 and
// 490-510, a punch at 495 uses the former. KOD settles ties between equal windows.
const QString kRulesInImportOrder = QStringLiteral(
    "select KOD, DAKBAS, DAKBIT, DEGBASDAK, DEGBITDAK, TUR from SAATYUV order by DAKBAS, DAKBIT, KOD");

const CodeTable kTable{QStringLiteral("SAATYUV")};

// Each time as the clock text of its minutes and as the minutes; then TUR.
ColumnValues values(const PunchRuleFields& f)
{
    ColumnValues out;
    const auto time = [&out](const char* textColumn, const char* minuteColumn, const QString& text) {
        // The text column is formatted from the parsed minutes, not copied from the input, so both
        // columns come from one value.
        const int minutes = ClockTextToMinutes(text);
        out.append({QString::fromLatin1(textColumn), MinutesToClockText(minutes)});
        out.append({QString::fromLatin1(minuteColumn), minutes});
    };
    time("SAATBAS", "DAKBAS", f.start);
    time("SAATBIT", "DAKBIT", f.end);
    time("DEGBASSAAT", "DEGBASDAK", f.targetStart);
    time("DEGBITSAAT", "DEGBITDAK", f.targetEnd);
    out.append({QStringLiteral("TUR"), f.kind});
    return out;
}

} // namespace

QList<PunchRoundingRule> loadPunchRoundingRules(Transaction& transaction)
{
    return rulesOf(Sql::query(transaction, kRulesInImportOrder));
}

QList<PunchRoundingRule> loadPunchRoundingRules(TDmod& dmod)
{
    return rulesOf(dmod.read(kRulesInImportOrder));
}

// Returns the minutes unchanged when no rule fits.
int RoundPunchMinutes(const QList<PunchRoundingRule>& rules, int minutes, const QString& kind)
{
    for (const PunchRoundingRule& rule : rules) {
        // Both window ends belong to the window, and the kind must match exactly.
        if (rule.kind != kind || minutes < rule.windowStart || minutes > rule.windowEnd)
            continue;
        const int length = rule.targetEnd - rule.targetStart;
        // Guards the remainder below against a zero divisor. It also ends the search, so later
        // rules are not tried.
        if (length <= 0)
            return minutes;
        // The remainder is taken from the minutes since midnight, not since the window start. For
        // a target of 480 to 485 the length is 5, so a punch at 477 gives 480 + 477 % 5 = 482. For
        // non-negative minutes the result stays below targetEnd.
        return rule.targetStart + minutes % length;
    }
    return minutes;
}

// Text without a digit is blank, so the separator of an unfilled mask does not count as input.
bool clockFieldIsBlank(const QString& maskedText)
{
    for (const QChar c : maskedText) {
        if (c.isDigit())
            return false;
    }
    return true;
}

bool clockFieldIsInvalid(const QString& maskedText)
{
    if (clockFieldIsBlank(maskedText))
        return false;
    const int minutes = ClockTextToMinutes(maskedText);
    // 1439 is 23 * 60 + 59, the last minute of the day.
    return minutes < 0 || minutes > 1439;
}

// Reports only the first problem found, with the blank tests ahead of the range tests.
PunchRuleProblem validatePunchRule(const PunchRuleFields& f)
{
    if (clockFieldIsBlank(f.start))
        return PunchRuleProblem::StartBlank;
    if (clockFieldIsBlank(f.end))
        return PunchRuleProblem::EndBlank;
    if (clockFieldIsBlank(f.targetStart))
        return PunchRuleProblem::TargetStartBlank;
    if (clockFieldIsInvalid(f.start))
        return PunchRuleProblem::StartInvalid;
    if (clockFieldIsInvalid(f.end))
        return PunchRuleProblem::EndInvalid;
    if (clockFieldIsInvalid(f.targetStart))
        return PunchRuleProblem::TargetStartInvalid;
    if (clockFieldIsInvalid(f.targetEnd))
        return PunchRuleProblem::TargetEndInvalid;
    // Equal times are refused too: 08:00 to 08:00 has length 0, and RoundPunchMinutes would leave
    // the punch as it is.
    if (ClockTextToMinutes(f.targetEnd) <= ClockTextToMinutes(f.targetStart))
        return PunchRuleProblem::TargetWindowEmpty;
    return PunchRuleProblem::None;
}

// Sorted by KOD first for display, unlike the window order used for rounding.
QList<PunchRuleRow> punchRules(TDmod& dmod)
{
    const ResultSet rows =
        dmod.read(QStringLiteral("select KOD, SAATBAS, SAATBIT, DEGBASSAAT, DEGBITSAAT, TUR from SAATYUV "
                                 "order by KOD, DAKBAS, DAKBIT"));
    QList<PunchRuleRow> rules;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto text = [&](const char* column) {
            return rows.value(r, QString::fromLatin1(column)).toString();
        };
        rules.append(
            {rows.value(r, QStringLiteral("KOD")).toLongLong(),
             {text("SAATBAS"), text("SAATBIT"), text("DEGBASSAAT"), text("DEGBITSAAT"), text("TUR")}});
    }
    return rules;
}

qint64 insertPunchRule(TDmod& dmod, const PunchRuleFields& fields)
{
    return dmod.runAction(
        [&](Transaction& t) { return Definitions::insertWithNextKey(t, kTable, values(fields)); });
}

void updatePunchRule(TDmod& dmod, qint64 code, const PunchRuleFields& fields)
{
    dmod.runAction([&](Transaction& t) { Definitions::updateRow(t, kTable, code, values(fields)); });
}

void deletePunchRule(TDmod& dmod, qint64 code)
{
    dmod.runAction([&](Transaction& t) { Definitions::deleteRow(t, kTable, code); });
}

// With no rules left, RoundPunchMinutes returns each punch unchanged.
void deleteAllPunchRules(TDmod& dmod)
{
    dmod.runAction([&](Transaction& t) { Definitions::deleteAllRows(t, kTable); });
}
