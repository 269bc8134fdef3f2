#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TDmod;

// The period carry-over: each person's remainder of a source period's wage row written into
// UCRETLER.DEVIR of the person's wage row of a target period, in one transaction. A person
// without a wage row of the target period is passed over and counted. A period is never
// carried into itself: its remainder holds its own DEVIR, so each carry would add to it.
namespace CarryOver {

struct Period {
    QDate start;
    QDate end;

    bool operator==(const Period&) const = default;
};

// Which remainder is carried ("Aktarılacak Alan").
enum class Remainder {
    Normal,   // "Normal Çalışma Kalan": NCKALAN
    Overtime, // "Fazla Mesai Kalan": FMKALAN
    Total     // "Toplam Kalan": NCKALAN + FMKALAN
};

// A person's wage row of the source period as the list shows it.
struct Row {
    QString card; // PKNO
    QString name;
    QString surname;
    std::optional<qint64> group;
    std::optional<double> normalDue;     // NCMAAS
    std::optional<double> normalPaid;    // NCODENEN
    std::optional<double> normalLeft;    // NCKALAN
    std::optional<double> overtime;      // FMUCRET
    std::optional<double> overtimePaid;  // FMODENEN
    std::optional<double> overtimeLeft;  // FMKALAN
    std::optional<double> total() const; // NET: both remainders, empty when both are
};

// The amount carried for the row, in whole kuruş: a remainder that is empty counts as 0.
double carriedAmount(const Row& row, Remainder remainder);

// The pay period (DONEM) that holds the day, the first by code; none when no period does.
std::optional<Period> periodHolding(TDmod& dmod, const QDate& day);
// The source period at opening: the one holding the day 30 days before today.
std::optional<Period> sourcePeriodFor(TDmod& dmod, const QDate& today);
// The target period at opening: the calendar month of today.
Period targetPeriodFor(const QDate& today);

// The persons with a wage row of exactly the period, by card value (KIMLIK.PS).
QList<Row> LoadCarryOverRows(TDmod& dmod, const Period& source);

struct Outcome {
    int updated = 0;        // wage rows of the target period written
    int withoutWageRow = 0; // persons of the list without one
};

// Writes the remainder of each row of the list into the person's wage row of the target
// period, in one transaction; writing the same list again writes the same values.
// progress(done, total) follows each row. Throws DbError (nothing written).
Outcome run(TDmod& dmod, const QList<Row>& rows, const Period& target, Remainder remainder,
            const std::function<void(int, int)>& progress = {});

} // namespace CarryOver
