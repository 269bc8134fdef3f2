#pragma once

#include <QList>
#include <QString>

struct PayrollField;

// A field of the spreadsheet export: its column name in the joined export row and its caption.
struct BordroField {
    QString name;
    QString caption;

    bool isEmpty() const { return name.isEmpty() && caption.isEmpty(); }
    bool operator==(const BordroField&) const = default;
};

// A chosen list holds at most this many fields.
inline constexpr int kMaxChosenFields = 256;

namespace TransferFields {

// The personnel catalogue: card, register number, names, hire and leaving dates, net wage.
QList<BordroField> personnel();
// The timesheet catalogue: entry and exit, SAAT<k> of every payroll field (captioned with
// its short name) in the given order, required and present time.
QList<BordroField> timesheet(const QList<PayrollField>& payrollFields);
// The wage catalogue; CALSURSAAT1 and TOPSURSAAT1 are the wage row's columns, since the
// timesheet row's come first in the joined row.
QList<BordroField> wage();

} // namespace TransferFields
