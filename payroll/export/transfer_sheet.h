#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "payroll/export/transfer_fields.h"

// One person of the export: the texts of the chosen fields, the timesheet texts by day
// (0 for the start date), the wage texts. Texts are as the database gives them, before
// folding and escaping.
struct TransferPerson {
    QString card;
    QStringList personnel;
    QMap<int, QStringList> days;
    QStringList wage;

    bool operator==(const TransferPerson&) const = default;
};

// The layout of one export file: its days and the chosen fields (the persons come as the
// rows are read).
struct TransferSheet {
    QDate from;
    QDate to;
    QList<BordroField> personnel;
    QList<BordroField> timesheet;
    QList<BordroField> wage;

    // The days from the start date to the end date, both included (0 when the end is earlier).
    int dayCount() const;
    // 1-based: the first column of day j's group, and the first wage column.
    int dayColumn(int day) const;
    int wageColumn() const;
    // Every column the rows can fill.
    int columnCount() const;
};
