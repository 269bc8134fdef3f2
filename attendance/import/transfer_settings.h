#pragma once

#include <QDateTime>
#include <QString>

#include "core/platform/ini_file.h"

// The import's keys of <root>/Data/Settings.ini: sections Transfer, Options (Key), Order,
// FileCopy and MSAccess. Only Tolerans and LoadedDate are ever written; the others are set by
// hand in the file.
class TransferSettings {
public:
    // Reads the file; a missing file or key gives the defaults.
    explicit TransferSettings(const QString& programRoot);

    // Tolerans of Transfer: the tolerance field's text, "05" by default.
    QString toleranceText() const;
    // Key of Options: entry and exit by the line's key, not by pairing.
    bool keyMode() const;

    // The twelve numbers of Order for pOrders, each 1 by default.
    struct Order {
        bool status = false;
        int yearStart = 1, yearCount = 1, monthStart = 1, monthCount = 1, dayStart = 1, dayCount = 1;
        int hourStart = 1, hourCount = 1, minuteStart = 1, minuteCount = 1, secondStart = 1, secondCount = 1;
    };
    Order order() const;
    // FileCopy: CopyFileName ("CopyRecords.cpy") and CopyStatus.
    QString copyFileName() const;
    bool copyStatus() const;
    // MSAccess: Status, BackupFolder, TransferFileName, DatabaseName.
    struct MSAccess {
        bool status = false;
        QString backupFolder, transferFileName, databaseName;
    };
    MSAccess msAccess() const;

    // Each writes its key into the file as it is now; false when the file could not be written.
    bool writeToleranceText(const QString& text);
    // "dd mmmm yyyy dddd  hh:mm:ss" (two blanks before the time), in Turkish.
    bool writeLoadedDate(const QDateTime& when);
    static QString loadedDateText(const QDateTime& when);

private:
    bool write(const QString& section, const QString& key, const QString& value);

    QString m_path;
    IniFile m_file;
};
