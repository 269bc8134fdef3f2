#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/data/list_cursor.h"
#include "core/db/result_set.h"
#include "personnel/filters/sql_condition.h"

class TDmod;
class Transaction;
struct PayrollField;

// The list of "Puantaj Bilgileri": the PUANTAJ rows of a date range joined with the person
// and his six organisation rows ("select *", so the columns carry the names the database
// layer gives them: the person's AD, the group's AD1, the department's AD2, ... the
// company's AD6), narrowed and ordered as the window's fields say.
namespace TimesheetList {

// "Durum", in the order of its list.
enum class Kind {
    All,         // "Tümü"
    Absent,      // "Devamsız Olanlar"
    Late,        // "Geç Kalanlar"
    EarlyLeave,  // "Erken Çıkanlar"
    MissingTime, // "Eksik Süresi Olanlar"
    Short,       // "Eksik Çalışanlar"
    Overtime,    // "Mesaiye Kalanlar"
    NoOvertime,  // "Mesaiye Gelmeyenler"
    Working      // "Çalışan Personeller"
};
QStringList kindCaptions();

// "cbSiralama", in the order of its list.
enum class Order {
    DateCard,      // "Tarih, Saat, Kart No"
    NameDate,      // "Ad Soyad, Tarih, Saat"
    DepartmentDate // "Bölüm, Tarih, Saat": date first, then the department's name
};
QStringList orderCaptions();

// " from PUANTAJ left join KIMLIK ... left join FIRMA ...": every timesheet row with its person
// and the person's six organisation rows, under the tables' own names.
const QString& fromTimesheetWithPersons();

// The two conditions made from the overtime items (BKOD "M") of BORDRO: at least one item's
// minutes above 0, and every item's minutes below 1 (a null fails). Both empty without an
// overtime item.
struct OvertimeConditions {
    SqlCondition worked;
    SqlCondition none;
};
OvertimeConditions overtimeConditions(const QList<PayrollField>& fields);

struct Filter {
    QDate from{}; // both days included
    QDate to{};
    QString card{};    // KIMLIK.PS; empty or blank adds nothing, else it must be a card number
    QString name{};    // prefix of KIMLIK.AD, blanks around dropped
    QString surname{}; // prefix of KIMLIK.SOYAD, likewise
    Kind kind = Kind::All;
    Order order = Order::DateCard;
    SqlCondition persons{}; // the report filter's lookups on KIMLIK
};

// The condition over the joined tables (the card must be a card number: std::invalid_argument
// otherwise): on the person and on the row.
SqlCondition listCondition(const Filter& filter, const OvertimeConditions& overtime);
// On the person (card, names, the report filter's lookups): none holds for a row without one.
SqlCondition personCondition(const Filter& filter);
// On the row (days, kind), its days read along the day index or not.
enum class DayIndex { Used, NotUsed };
SqlCondition rowCondition(const Filter& filter, const OvertimeConditions& overtime,
                          DayIndex days = DayIndex::Used);
QString orderClause(Order order);

// The condition of the listed rows in the listed snapshot: the list's, or for a few persons the
// same rows found by their cards.
SqlCondition listedCondition(Transaction& listed, const Filter& filter, const OvertimeConditions& overtime);
// The list as the report reads it (frxDBDataset1): "select *" of the condition in the order.
QString listStatement(const SqlCondition& where, Order order);
// The window's list, each row with its PUANTAJ row's identity (key, version) last: by names read group by
// group of persons, by day and department day by day, so that the first rows come at once.
ListQuery listQuery(const Filter& filter, const OvertimeConditions& overtime);
// The whole list at once, as the report reads it.
ResultSet rows(TDmod& dmod, const Filter& filter, const OvertimeConditions& overtime);

// The payroll items' times of the listed rows as detail rows (frxDBDataset2), so that a template
// prints them across whatever the installation's items: per listed row (in list order) and
// payroll item in code order whose time text (SAAT<k>) is not empty, PKNO and TARIH of the row,
// BASLIK (the item's short caption, its name when it has none), SAAT and MESAIDAKIKA (the minutes
// of an overtime item, empty for the others). The rows come sorted as
// the list's (the same order clause, then the item's code), so that a report takes them as its
// master rows advance, without an index of all of them. A statement of the condition's values; the items are
// read in the transaction it will run in. Without a payroll item, a statement of these columns that gives no
// row.
QString itemStatement(Transaction& transaction, const SqlCondition& where, Order order);
// The list's rows of a chunk of keys, each row's identity last.
QString rowsByKeys();
// The detail rows of the whole list at once.
ResultSet itemRows(TDmod& dmod, const Filter& filter, const OvertimeConditions& overtime);

// The template of an order and kind: "T", "A" or "B", then "PuantajGenel", ...
QString reportTemplate(Order order, Kind kind);
// Every template the window may name, 27 in all.
QStringList reportTemplates();

} // namespace TimesheetList
