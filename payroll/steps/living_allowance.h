#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

#include "personnel/filters/sql_condition.h"

class TDmod;

// The minimum living allowance ("Asgari Geçim İndirimi"): an amount per person and month from
// the gross minimum wage, by marital status, the spouse's work and the number of children,
// stored as extra items (EXUCRET) of one kind. A run replaces the kind's items of the period.
// Money is computed in millionths of a lira and stored in whole kuruş.
namespace LivingAllowance {

// -1, 0 or 1 as the calendar day of a is before, equal to or after that of b.
int CompareDates(const QDate& a, const QDate& b);
// end − start + 1 days; 1 when end lies before start.
int DaysInclusive(const QDate& end, const QDate& start);

// Amount and step in millionths of a lira, the step above 0. An amount not above the step
// stays; otherwise the rest above a multiple of the step is dropped, and with "+" a rest above
// half the step goes up to the next multiple instead (an exact half goes down).
qint64 RoundToStep(const QString& direction, qint64 step, qint64 amount);

// What the allowance reads of a person (KIMLIK).
struct Person {
    qint64 card = 0;             // PS, the card number's value (EXUCRET.PERID)
    QDate started;               // IGTARIH
    QDate left;                  // ICTARIH; invalid while employed
    QString maritalStatus;       // MEDHAL: "Evli" is married
    int spouseWork = -1;         // ESDRM: 0 not working, 1 working, -1 not chosen
    std::optional<int> children; // CCKSAY; empty counts as none
};

// The rate in thousandths of the minimum wage: 500, 100 more for a married person whose
// spouse does not work, and 75, 150, 200 or 250 for one, two, three, four or more children.
int rateThousandths(const Person& person);

struct Terms {
    QDate periodStart;
    QDate periodEnd;
    double minimumWage = 0;  // "Brüt Asgari Ücret"
    double step = 0.01;      // "Ücret Yuvarlaması"
    QString direction = "+"; // "Yön"
};

// The days of the period from the later of its start and the person's start to the earlier
// of its end and the day he left.
struct EmployedPart {
    QDate first;
    QDate last;
};
EmployedPart employedPart(const Person& person, const Terms& terms);

// The person's allowance of the period in whole kuruş; empty for a person who left before
// the period began. A person who started or left within the period gets the days worked
// over 30 of the monthly amount.
std::optional<qint64> allowanceKurus(const Person& person, const Terms& terms);

// The day the person's item is dated (ISTAR): the process date, or the nearest day of the
// person's employed part when the process date lies outside it, since the wage run counts
// only the items dated there.
QDate itemDate(const Person& person, const Terms& terms, const QDate& processDate);

struct Request {
    Terms terms;
    QDate processDate;    // ISTAR, within the period (see itemDate)
    QDate givenDate;      // VERTAR
    qint64 kind = 0;      // EXTURID
    SqlCondition persons; // card range and organisation filter on KIMLIK kimlik
};

struct Outcome {
    int persons = 0; // persons of the selection
    int written = 0; // items written
};

// Every person with IGTARIH on or before the period end, by card: the kind's items dated in
// the period deleted, the allowance inserted; one transaction. progress(done, total) follows
// each person. Throws DbError (nothing written).
Outcome run(TDmod& dmod, const Request& request, const std::function<void(int, int)>& progress = {});

} // namespace LivingAllowance
