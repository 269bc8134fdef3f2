#pragma once

#include <QString>

#include <optional>

// A special card (MKART) as the import applies it.
struct ExcuseCard {
    QString number;                     // KART
    int timeOut = 0;                    // TOLERANS; 0 or less: none
    QString kind;                       // KTUR: "İzin Kartı" or a department card
    int leaveLength = 0;                // MAK; 0 or less: an opened leave stays open
    std::optional<qint64> field;        // ALAN: payroll field or department
    QString leaveKind;                  // ITUR
    QString reason;                     // MAZERET
    std::optional<int> wholeDayMinutes; // ISURE
    QString durationKind;               // ITIP: "T" whole day
    QString autoExit;                   // CIKIS

    // KTUR exactly "İzin Kartı".
    bool isLeaveCard() const;
    bool isWholeDay() const { return durationKind == QLatin1String("T"); }
    // ISURE; a card stored without a duration (empty or negative) credits 0 minutes.
    int creditedMinutes() const;
};
