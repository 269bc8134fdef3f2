/*
 * Reads leave records with their person and department, narrowed by date, person filter, length,
 * pay and reason. Small helpers each turn one choice into an SqlCondition, which is text plus the
 * values for its question marks, and rows joins them with allOf into one where clause. The layout
 * decides both the sort order in rows and the template in templateName.
 */
#include "payroll/reports/leave_report_query.h"

#include "core/data/data_module.h"

namespace LeaveReportQuery {

namespace {

const QString kSickNote = QStringLiteral("Raporu");
const QString kSickNoteOtherSpelling = QStringLiteral("Raporlu");

// A record with a SURESAAT value counts as whole-day and one with null as hourly; All yields an
// empty condition.
SqlCondition lengthCondition(Length length)
{
    switch (length) {
    case Length::WholeDay:
        return {QStringLiteral("o.SURESAAT is not null"), {}};
    case Length::Hourly:
        return {QStringLiteral("o.SURESAAT is null"), {}};
    case Length::All:
        break;
    }
    return {};
}

SqlCondition payCondition(Pay pay)
{
    switch (pay) {
    case Pay::Paid:
        return {QStringLiteral("o.TIP = ?"), {QStringLiteral("Ücretli")}};
    case Pay::Unpaid:
        return {QStringLiteral("o.TIP = ?"), {QStringLiteral("Ücretsiz")}};
    case Pay::All:
        break;
    }
    return {};
}

} // namespace

const QStringList& reasons()
{
    // Holds one of the two sick-note spellings, since reasonCondition widens either to both.
    static const QStringList list{QStringLiteral("Hasta"),   QStringLiteral("Yıllık İzin"),
                                  QStringLiteral("Görevli"), kSickNote,
                                  QStringLiteral("Özel"),    QStringLiteral("SSK Vizite")};
    return list;
}

SqlCondition reasonCondition(const QString& reason, const QString& qualifier)
{
    if (reason.isEmpty())
        return {};
    const QString column = qualifiedColumn(qualifier, QStringLiteral("MAZERET"));
    // Hasta gives one question mark and one value, Raporu gives two of each; text and values must
    // keep the same count.
    if (reason == kSickNote || reason == kSickNoteOtherSpelling)
        return {column + QStringLiteral(" in (?, ?)"), {kSickNote, kSickNoteOtherSpelling}};
    return {column + QStringLiteral(" = ?"), {reason}};
}

ResultSet rows(TDmod& dmod, const Query& query)
{
    // The question marks are positional, so each condition keeps its values beside its text, and
    // where.values is passed along with the clause built from the same conditions.
    const SqlCondition where = allOf({{QStringLiteral("o.TARIH between ? and ?"), {query.from, query.to}},
                                      query.persons,
                                      lengthCondition(query.length),
                                      reasonCondition(query.reason, QStringLiteral("o")),
                                      payCondition(query.pay)});
    // The second key settles the order inside the first: the days of one card, or the cards of one
    // day.
    const QString order =
        query.layout == Layout::PerPerson ? QStringLiteral("k.PS, o.TARIH") : QStringLiteral("o.TARIH, k.PS");
    return dmod.read(QStringLiteral("select k.AD, k.SOYAD, k.IGTARIH, b.AD, o.TARIH, o.MAZERET, o.BASSAAT, "
                                    "o.BITSAAT, o.TIP, k.PKNO from OZELIZIN o "
                                    "join KIMLIK k on o.PKNO = k.PKNO join BOLUM b on k.BOLUM = b.KOD%1 "
                                    "order by %2")
                         .arg(where.whereClause(), order),
                     where.values);
}

QString templateName(Layout layout)
{
    return layout == Layout::PerPerson ? QStringLiteral("Kisisel_Izin") : QStringLiteral("Izin_Genel");
}

} // namespace LeaveReportQuery
