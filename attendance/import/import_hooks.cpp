#include "attendance/import/import_hooks.h"

#include <QFile>
#include <QSaveFile>

#include "attendance/layouts/terminal_layout.h"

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

void pCopyFile(const QString& transferFile, const QString& copyFile, const QString& programRoot)
{
    QFile source(transferFile);
    if (copyFile.trimmed().isEmpty() || !source.open(QIODevice::ReadOnly))
        return;
    QSaveFile copy(pathBelowRoot(programRoot, copyFile));
    if (!copy.open(QIODevice::WriteOnly))
        return;
    const QByteArray bytes = source.readAll();
    if (copy.write(bytes) == bytes.size())
        copy.commit();
    else
        copy.cancelWriting();
}

void run(const TransferSettings& settings, const QString& transferFile, const QString& programRoot)
{
    Extra();
    const TransferSettings::Order order = settings.order();
    if (order.status)
        pOrders(transferFile, order);
    const QString copyFile = settings.copyFileName();
    const TransferSettings::MSAccess access = settings.msAccess();
    if (access.status)
        pMSAccessTransfer(access.databaseName, access.transferFileName, access.backupFolder);
    if (settings.copyStatus())
        pCopyFile(transferFile, copyFile, programRoot);
}

} // namespace ImportHooks
