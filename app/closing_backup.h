#pragma once

#include <QDate>
#include <QString>

#include "core/db/services.h"

class DbError;
class IniFile;

// The backup the main program makes when it closes: one file per day, "_ddmmyyyy.gbk".
// On this computer's engine the file goes to <root>/Temp; a server writes it in its own
// file system, beside the database (the folder of Folder).
struct ClosingBackup {
    ServiceTarget target; // empty server: this computer's engine
    QString database;
    QString backupFile;
    bool serverByDefault = false; // ServerStatus missing: a server, which the settings did not name as one

    bool onThisComputer() const { return target.server.isEmpty(); }
};

// From the Database section of Data/Settings.ini (ServerStatus missing: a server; a
// Protocol other than 0, 1 or 2: the local engine).
ClosingBackup closingBackup(const IniFile& settings, const QString& programRoot, const QDate& today,
                            const QString& administratorPassword);

// Why no closing backup was made, for the standard error and the closing message.
QString noClosingBackupText(const DbError& error);

// "_ddmmyyyy.gbk"
QString closingBackupFileName(const QDate& today);

// Runs the backup until the engine is done. On this computer the engine writes under a
// temporary name that replaces the backup file only then, so a failed backup never spoils
// the day's good one. Throws DbError with the engine's text, after what a missing ServerStatus
// made of the database's place.
void runClosingBackup(const ClosingBackup& backup);
