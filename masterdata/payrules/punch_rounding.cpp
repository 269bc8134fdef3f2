#include "masterdata/payrules/punch_rounding.h"

#include "core/data/data_module.h"
#include "core/text/time_text.h"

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

const QString kRulesInImportOrder = QStringLiteral(
    "select KOD, DAKBAS, DAKBIT, DEGBASDAK, DEGBITDAK, TUR from SAATYUV order by DAKBAS, DAKBIT, KOD");

// SAATBAS, DAKBAS, SAATBIT, DAKBIT, DEGBASSAAT, DEGBASDAK, DEGBITSAAT, DEGBITDAK, TUR
QVariantList values(const PunchRuleFields& f)
{
    QVariantList out;
    for (const QString& text : {f.start, f.end, f.targetStart, f.targetEnd}) {
        const int minutes = ClockTextToMinutes(text);
        out << MinutesToClockText(minutes) << minutes;
    }
    out << f.kind;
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

int RoundPunchMinutes(const QList<PunchRoundingRule>& rules, int minutes, const QString& kind)
{
    for (const PunchRoundingRule& rule : rules) {
        if (rule.kind != kind || minutes < rule.windowStart || minutes > rule.windowEnd)
            continue;
        const int length = rule.targetEnd - rule.targetStart;
        if (length <= 0)
            return minutes;
        return rule.targetStart + minutes % length;
    }
    return minutes;
}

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
    return minutes < 0 || minutes > 1439;
}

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
    if (ClockTextToMinutes(f.targetEnd) <= ClockTextToMinutes(f.targetStart))
        return PunchRuleProblem::TargetWindowEmpty;
    return PunchRuleProblem::None;
}

ResultSet punchRules(TDmod& dmod)
{
    return dmod.read(QStringLiteral("select * from SAATYUV order by KOD, DAKBAS, DAKBIT"));
}

qint64 insertPunchRule(TDmod& dmod, const PunchRuleFields& fields)
{
    return dmod.runAction([&](Transaction& t) {
        const qint64 code = NextKeyValue(t, QStringLiteral("SAATYUV"), QStringLiteral("KOD"));
        Sql::execute(
            t,
            QStringLiteral("insert into SAATYUV (KOD, SAATBAS, DAKBAS, SAATBIT, DAKBIT, DEGBASSAAT, "
                           "DEGBASDAK, DEGBITSAAT, DEGBITDAK, TUR) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{code} + values(fields));
        return code;
    });
}

void updatePunchRule(TDmod& dmod, const QVariant& code, const PunchRuleFields& fields)
{
    dmod.runAction([&](Transaction& t) {
        Sql::execute(t,
                     QStringLiteral("update SAATYUV set SAATBAS = ?, DAKBAS = ?, SAATBIT = ?, DAKBIT = ?, "
                                    "DEGBASSAAT = ?, DEGBASDAK = ?, DEGBITSAAT = ?, DEGBITDAK = ?, TUR = ? "
                                    "where KOD = ?"),
                     values(fields) + QVariantList{code});
    });
}

void deletePunchRule(TDmod& dmod, const QVariant& code)
{
    dmod.runAction([&](Transaction& t) {
        Sql::execute(t, QStringLiteral("delete from SAATYUV where KOD = ?"), {code});
    });
}

void deleteAllPunchRules(TDmod& dmod)
{
    dmod.runAction([&](Transaction& t) { Sql::execute(t, QStringLiteral("delete from SAATYUV")); });
}
