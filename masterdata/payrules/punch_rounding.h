#pragma once

#include <QList>
#include <QString>

class TDmod;
class Transaction;

// Punch rounding rules (SAATYUV): a punch of the rule's kind ("G" entry, "C" exit) whose
// minute lies in the window [DAKBAS, DAKBIT] is moved into the target window:
// DEGBASDAK + (m modulo (DEGBITDAK - DEGBASDAK)).
struct PunchRoundingRule {
    qint64 code = 0;
    int windowStart = 0; // DAKBAS
    int windowEnd = 0;   // DAKBIT
    int targetStart = 0; // DEGBASDAK
    int targetEnd = 0;   // DEGBITDAK
    QString kind;        // TUR
};

// The rules in the order the import walks them: DAKBAS, then DAKBIT.
QList<PunchRoundingRule> loadPunchRoundingRules(Transaction& transaction);
QList<PunchRoundingRule> loadPunchRoundingRules(TDmod& dmod);

// The minute m of a punch of the kind after the first rule whose window holds it; m as
// it is when none does. A rule whose target window is empty or ends before it starts
// (only an older database holds one) leaves the punch unrounded.
int RoundPunchMinutes(const QList<PunchRoundingRule>& rules, int minutes, const QString& kind);

// A rule as its four clock fields show it (masked texts, "__:__" when empty) and its kind.
struct PunchRuleFields {
    QString start;       // mskGiris
    QString end;         // mskCikis
    QString targetStart; // mskYuv
    QString targetEnd;   // mskYuvBit
    QString kind = QStringLiteral("G");
};

// What keeps a rule from being written, the first in field order.
enum class PunchRuleProblem {
    None,
    StartBlank,
    EndBlank,
    TargetStartBlank,
    StartInvalid, // not a clock time 00:00 to 23:59
    EndInvalid,
    TargetStartInvalid,
    TargetEndInvalid,
    TargetWindowEmpty // the target end not after the target start (or empty)
};

// A clock field without any digit.
bool clockFieldIsBlank(const QString& maskedText);
// A filled clock field whose time is not 00:00 to 23:59 (the check on leaving the field).
bool clockFieldIsInvalid(const QString& maskedText);
PunchRuleProblem validatePunchRule(const PunchRuleFields& fields);

// A stored rule as the grid lists it: its code and its clock texts as stored.
struct PunchRuleRow {
    qint64 code = 0; // KOD
    PunchRuleFields fields;
};

// Every rule in the grid's order: KOD, DAKBAS, DAKBIT.
QList<PunchRuleRow> punchRules(TDmod& dmod);
// One action each; the caller has validated the fields. Times are stored as minutes and
// as the clock text of those minutes.
qint64 insertPunchRule(TDmod& dmod, const PunchRuleFields& fields);
void updatePunchRule(TDmod& dmod, qint64 code, const PunchRuleFields& fields);
void deletePunchRule(TDmod& dmod, qint64 code);
void deleteAllPunchRules(TDmod& dmod);
