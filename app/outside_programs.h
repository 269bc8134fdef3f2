#pragma once

#include <QString>
#include <QStringList>

class MessageService;

// Other programs of the installation, each by its absolute path under the program root.
namespace OutsidePrograms {

QString backupTool(const QString& programRoot);   // yedek/yedekle
QString settingsTool(const QString& programRoot); // Data/Dorsil
QString ostrival(const QString& programRoot);     // Ostrival100/Ostrival
QString
payrollTransfer(const QString& programRoot); // Transfer/Transfer (Transfer/ is the transfer-file folder)

// Starts the program without waiting when it is there; a missing one does nothing.
void start(MessageService& messages, const QString& path, const QStringList& arguments = {});

} // namespace OutsidePrograms
