#pragma once

#include <QDate>
#include <QString>

// The day's default backup name: "ddmmyyyy".
QString defaultBackupName(const QDate& day);

// <folder>/<name>.Gbk. No separator is added after a folder text that already ends
// with one (a root such as "/" or "C:\"); a folder written with backslashes only
// (a Windows server's path) gets a backslash. The name is used as it stands.
QString backupFilePath(const QString& folder, const QString& name);
