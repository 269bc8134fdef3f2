/*
 * Builds a backup's default name and its full path.
 */
#include "tools/yedekle/backup_file_name.h"

QString defaultBackupName(const QDate& day)
{
    return day.toString(QStringLiteral("ddMMyyyy"));
}

QString backupFilePath(const QString& folder, const QString& name)
{
    const QString file = name + QStringLiteral(".Gbk");
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + file;
    // D:\Yedek gets a backslash; D:/Yedek and a plain Yedek get a slash.
    const QChar separator = folder.contains(u'\\') && !folder.contains(u'/') ? u'\\' : u'/';
    return folder + separator + file;
}
