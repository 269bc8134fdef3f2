#pragma once

#include <QDate>
#include <QString>

#include <optional>

// One GIRCIK row: an entry, an exit or both.
struct EntryExitRecord {
    qint64 sequence = 0;            // SIRA
    QString cardNo;                 // PKNO
    QDate entryDate;                // GTARIH
    QString entryTime;              // GSAAT
    std::optional<int> entryMinute; // GDAKIKA
    QString entryKind;              // GTUR
    QString entryKey;               // TUS1
    QDate exitDate;                 // CTARIH
    QString exitTime;               // CSAAT
    std::optional<int> exitMinute;  // CDAKIKA
    QString exitKind;               // CTUR
    QString exitKey;                // TUS2

    // The entry date, or the exit date of a record without an entry.
    QDate date() const { return entryDate.isValid() ? entryDate : exitDate; }
};
