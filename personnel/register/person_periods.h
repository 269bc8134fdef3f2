#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TDmod;

// The pay periods (DONEM) a person's tabs choose their date ranges from: those of the
// person's work group, found again by their code, never by their name.
namespace PersonPeriods {

struct Period {
    qint64 code = 0; // KOD
    QString name;    // AD
    QDate start;     // BASTAR
    QDate end;       // BITTAR

    bool operator==(const Period&) const = default;
};

// A tab's range, both ends included.
struct DateRange {
    QDate from;
    QDate to;

    bool operator==(const DateRange&) const = default;
};

// The periods of the work group of the person with the card number, by start date.
QList<Period> ofPerson(TDmod& dmod, const QString& cardNo);
// The first of the periods that contains the day.
std::optional<Period> containing(const QList<Period>& periods, const QDate& day);
// The period of the code among the periods.
std::optional<Period> withCode(const QList<Period>& periods, qint64 code);
// The period's dates; today to today without one.
DateRange rangeOf(const std::optional<Period>& period, const QDate& today);

} // namespace PersonPeriods
