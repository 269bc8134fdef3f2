/*
 * Checks the text functions of the backup tool: the default file name made from a date, the
 * joining of folder and name, and the long Turkish form of a date and time. They take plain
 * values, so no window or database is needed.
 */
#include "tools/yedekle/backup_file_name.h"

#include <gtest/gtest.h>

#include "tools/yedekle/last_backup.h"

namespace {

TEST(BackupFileName, DefaultNameIsTheDay)
{
    EXPECT_EQ(defaultBackupName(QDate(2026, 12, 15)), "15122026");
    // One-digit days and months are padded: 5 January 2027 gives 05012027, not 512027.
    EXPECT_EQ(defaultBackupName(QDate(2027, 1, 5)), "05012027");
}

TEST(BackupFileName, FolderAndName)
{
    const struct {
        const char* folder;
        const char* name;
        const char* path;
    } cases[] = {
        {"/var/yedek", "15122026", "/var/yedek/15122026.Gbk"},
        {"/", "15122026", "/15122026.Gbk"},                      // a root: no doubled separator
        {"C:\\", "15122026", "C:\\15122026.Gbk"},                // a server's drive root
        {"D:\\Yedek", "15122026", "D:\\Yedek\\15122026.Gbk"},    // a server's folder
        {"/ab", "x", "/ab/x.Gbk"},                               // a short folder is still a folder here
        {"/var/yedek", "ay sonu  ", "/var/yedek/ay sonu  .Gbk"}, // trailing blanks kept
    };
    // The separator follows the folder's own style: D:\Yedek gets a backslash, /var/yedek a slash,
    // and a folder already ending in one gets none.
    for (const auto& c : cases)
        EXPECT_EQ(backupFilePath(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.path))
            << c.folder;
}

TEST(LastBackup, TurkishLongForm)
{
    EXPECT_EQ(LastBackup::text(QDateTime(QDate(2026, 12, 15), QTime(14, 30, 12))),
              "15 Aralık 2026 Salı 14:30:12");
    EXPECT_EQ(LastBackup::text(QDateTime(QDate(2027, 2, 3), QTime(9, 5, 0))),
              "03 Şubat 2027 Çarşamba 09:05:00");
}

} // namespace
