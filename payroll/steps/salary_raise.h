#pragma once

#include <QDate>
#include <QString>

#include <functional>

#include "core/db/result_set.h"
#include "personnel/filters/sql_condition.h"

class TDmod;

// The salary raise: the monthly salary (KIMLIK.MAAS) of the chosen employed persons raised by
// one percentage (to two decimals, 12.5) in one transaction, the salary before the raise kept in EMAAS and
// the hourly wage (NSUCRET) recomputed from the work group's period minutes (GRUP.TSAAT). A rate of 0
// keeps the salary, takes it as the previous one and recomputes the hourly wage; the rate typed "000"
// recomputes only the hourly wage. A person without a salary above 0 is left as he is.
//
//   const SalaryRaise::Selection chosen{*persons, DateTimePicker1->date()};
//   const SalaryRaise::Outcome done = SalaryRaise::run(dmod, chosen, rate, progress, changeOf(rateText));
namespace SalaryRaise {

// What a run changes of each person.
enum class Change {
    Raise,         // MAAS raised by the rate, EMAAS := the salary before, NSUCRET recomputed
    HourlyWageOnly // MAAS as it is, NSUCRET recomputed, EMAAS kept when above 0 (else emptied)
};
// The rate typed "000" (blanks around it aside) recomputes only the hourly wages.
Change changeOf(const QString& rateText);

struct Selection {
    SqlCondition persons; // the report filter's conditions on KIMLIK k
    QDate startedBy;      // IGTARIH on or before this day
};

// The salary raised by rate percent (read to two decimals), in whole kuruş.
double raisedSalary(double salary, double rate);
// The hourly wage of a monthly salary over the group's period minutes (above 0).
double hourlyWage(double salary, qint64 groupMinutes);

// The employed persons of the selection with a salary above 0: those a raise changes.
int raisableCount(TDmod& dmod, const Selection& selection);

// The preview's rows: the selected persons ordered by name, surname and card, with PKNO, AD, SOYAD,
// IGTARIH, MAAS, EMAAS, NSUCRET, the group's name as AD1 and YENIMAAS, the salary the raise
// would give (empty for a person it leaves).
ResultSet previewRows(TDmod& dmod, const Selection& selection, double rate);

struct Outcome {
    int raised = 0;
    // The card of a person with a salary whose group has no row or no period minutes: then
    // nobody was raised.
    QString cardWithoutGroupMinutes;
};

// Changes every selected person with a salary above 0, in card order, in one transaction; a
// raise by a rate below 0 changes nothing. progress(done, total) follows each person. Throws
// DbError (everything rolled back).
Outcome run(TDmod& dmod, const Selection& selection, double rate,
            const std::function<void(int, int)>& progress = {}, Change change = Change::Raise);

} // namespace SalaryRaise
