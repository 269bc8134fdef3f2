#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

#include "payroll/items/leave_times.h"

class TDmod;

// "İzin Formu": one stored leave row of a person, shown and changed; the person and the key
// SIRA stay.
namespace LeaveCorrection {

// The reasons of the list ("Mazeret").
const QStringList& reasons();

struct Leave {
    QDate date;
    LeaveTimes::Times times; // the payroll field by its name (empty when no field has the code)
    bool paid = false;       // TIP "Ücretli"
    QString reason;
};

// The row of the card with the key; none when it is gone.
std::optional<Leave> load(TDmod& dmod, const QString& cardNo, qint64 sequence);

// Rewrites the row of the card with the key in one transaction: date, times (the columns
// of the other length null; no end with "Otomatik Çıkış Tamamlama"), payroll field, reason,
// pay and OTOCIK. Answers false when no such row is left.
bool save(TDmod& dmod, const QString& cardNo, qint64 sequence, const Leave& leave);

} // namespace LeaveCorrection
