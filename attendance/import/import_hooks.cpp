/*
 * Runs the side calls around the taking of a transfer file, as the transfer settings ask for them.
 * The calls before it do nothing here and ignore their arguments; the one after it writes the
 * taken bytes to a copy file. None of them returns a result, so a failed copy cannot stop an
 * import.
 */
#include "attendance/import/import_hooks.h"

#include <QSaveFile>

#include "attendance/layouts/terminal_layout.h"
#include "core/platform/private_file.h"

namespace ImportHooks {

void Extra() {}

void pOrders(const QString& transferFile, const TransferSettings::Order& order)
{
    Q_UNUSED(transferFile);
    Q_UNUSED(order);
}

void pMSAccessTransfer(const QString& databaseName, const QString& transferFileName,
                       const QString& backupFolder)
{
    Q_UNUSED(databaseName);
    Q_UNUSED(transferFileName);
    Q_UNUSED(backupFolder);
}

void pCopyFile(const QByteArray& taken, const QString& copyFile, const QString& programRoot)
{
    if (copyFile.trimmed().isEmpty())
        return;
    QSaveFile copy(pathBelowRoot(programRoot, copyFile));
    if (!copy.open(QIODevice::WriteOnly))
        return;
    PrivateFile::narrow(copy);
    // QSaveFile writes to a temporary file and commit renames it over the target, so after a short
    // write the earlier copy stays as it was.
    if (copy.write(taken) == taken.size())
        copy.commit();
    else
        copy.cancelWriting();
}

void runBeforeTaking(const TransferSettings& settings, const QString& transferFile)
{
    Extra();
    const TransferSettings::Order order = settings.order();
    if (order.status)
        pOrders(transferFile, order);
    const TransferSettings::MSAccess access = settings.msAccess();
    if (access.status)
        pMSAccessTransfer(access.databaseName, access.transferFileName, access.backupFolder);
}

void runAfterTaking(const TransferSettings& settings, const QByteArray& taken, const QString& programRoot)
{
    const QString copyFile = settings.copyFileName();
    if (settings.copyStatus())
        pCopyFile(taken, copyFile, programRoot);
}

} // namespace ImportHooks
