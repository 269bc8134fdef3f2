#pragma once

#include <QString>

#include "attendance/import/transfer_settings.h"

// The four calls the import makes before it reads a transfer file. On this platform only the
// file copy does something; none of them changes or removes a punch, and the import reads no
// result of any of them.
namespace ImportHooks {

void Extra();
void pOrders(const QString& transferFile, const TransferSettings::Order& order);
void pMSAccessTransfer(const QString& databaseName, const QString& transferFileName,
                       const QString& backupFolder);
// Copies the transfer file to the copy file (a name without a folder lies in the program
// root), replacing an earlier copy only when the new one is complete. A failure is ignored.
void pCopyFile(const QString& transferFile, const QString& copyFile, const QString& programRoot);

// The calls in their order, as the settings ask for them.
void run(const TransferSettings& settings, const QString& transferFile, const QString& programRoot);

} // namespace ImportHooks
