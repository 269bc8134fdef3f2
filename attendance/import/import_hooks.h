#pragma once

#include <QByteArray>
#include <QString>

#include "attendance/import/transfer_settings.h"

// The four calls the import makes before it reads a transfer file: three before it takes the
// file from the drivers, the file copy right after, so that the copy holds what is imported.
// On this platform only the file copy does something; none of them changes or removes a punch,
// and the import reads no result of any of them.
namespace ImportHooks {

void Extra();
void pOrders(const QString& transferFile, const TransferSettings::Order& order);
void pMSAccessTransfer(const QString& databaseName, const QString& transferFileName,
                       const QString& backupFolder);
// Copies what the import takes of the transfer files (the left-over working files and the
// transfer file, as read) to the copy file (a name without a folder lies in the program root),
// replacing an earlier copy only when the new one is complete. A failure is ignored.
void pCopyFile(const QByteArray& taken, const QString& copyFile, const QString& programRoot);

// The calls before the transfer file is taken, in their order, as the settings ask for them.
void runBeforeTaking(const TransferSettings& settings, const QString& transferFile);
// The file copy, when the settings ask for it, of what was taken.
void runAfterTaking(const TransferSettings& settings, const QByteArray& taken, const QString& programRoot);

} // namespace ImportHooks
