// What a run of the tools (and the main program's closing backup) leaves when it is killed just
// before its finished file takes its target's name, and what the next run of its kind does.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/db/result_set.h"
#include "core/db/services.h"
#include "core/db/transaction.h"
#include "tests/core/report/qt_test_printers.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/stopped_replacement.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/small_database.h"

namespace {

QStringList temporaryFiles(const QString& folder)
{
    return QDir(folder).entryList({"*.tmp"}, QDir::Files, QDir::Name);
}

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// A small database to back up, named in Data/Settings.ini for this computer.
void settingsForASmallDatabase(const TempFolder& root)
{
    makeSmallDatabase(root.file("db/Kaynak.gdb"));
    writeSettings(root.path(),
                  "[Database]\r\nServerStatus=0\r\nFolder=" + root.file("db/Kaynak.gdb").toUtf8() + "\r\n");
}

struct Case {
    const char* what;
    QString target; // below the program root
    // Lays out the old file and what the run needs; gives the run.
    std::function<QStringList(const TempFolder& root)> prepare;
    // What tells the old file from the new one.
    std::function<QByteArray(const QString& file)> state;
};

} // namespace

// Killed just before the rename, a run leaves the old file whole under its name, and its own
// temporary file. The next run of its kind removes that file, but not the one of a run still
// going, and replaces the old file.
TEST(KilledReplacement, TheOldFileStaysWholeAndTheNextRunClearsUp)
{
    const QString engineRoot = useEmbeddedEngine();
    const QString today = QDate::currentDate().toString("ddMMyyyy");
    const Case cases[] = {
        {"Yukle, over a database", "hedef/Tulvanex.gdb",
         [](const TempFolder& root) {
             makeSmallDatabase(root.file("db/Kaynak.gdb"));
             backupDatabase(ServiceTarget(), root.file("db/Kaynak.gdb"), root.file("db/Kaynak.gbk"));
             makeSmallDatabase(root.file("hedef/Tulvanex.gdb"));
             Database old(root.file("hedef/Tulvanex.gdb"), ConnectOptions());
             Transaction tx(old);
             Sql::execute(tx, "update T set AD = 'Eski' where K = 1");
             tx.commit();
             return QStringList{"restore", root.path(), root.file("db/Kaynak.gbk"),
                                root.file("hedef/Tulvanex.gdb")};
         },
         [](const QString& file) { return firstName(file).toUtf8(); }},
        {"yedekle, over a backup of that name", "yedek/yedek.gbk",
         [](const TempFolder& root) {
             settingsForASmallDatabase(root);
             root.write("yedek/yedek.gbk", "eski yedek");
             return QStringList{"backup", root.path(), root.file("yedek/yedek.gbk")};
         },
         bytesOf},
        {"the closing backup, over the day's", "Temp/_" + today + ".gbk",
         [today](const TempFolder& root) {
             settingsForASmallDatabase(root);
             root.write("Temp/_" + today + ".gbk", "sabahki yedek");
             return QStringList{"closing-backup", root.path()};
         },
         bytesOf},
        {"a settings file", "Data/Settings.ini",
         [](const TempFolder& root) {
             root.write("Data/Settings.ini",
                        "[Database]\r\nServerStatus=0\r\n[Backup]\r\nLoadDateTime=dün\r\n");
             return QStringList{"settings", root.file("Data/Settings.ini"), "Backup", "LoadDateTime",
                                "bugün"};
         },
         bytesOf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder root;
        const QStringList run = c.prepare(root);
        const QString target = root.file(c.target);
        const QString folder = QFileInfo(target).path();
        const QByteArray old = c.state(target);
        {
            StoppedReplacement killed(StoppedReplacement::Killed, engineRoot, run);
            ASSERT_TRUE(killed.stopped()) << killed.errors().toStdString();
        }
        EXPECT_EQ(c.state(target), old);
        const QStringList abandoned = temporaryFiles(folder);
        ASSERT_EQ(abandoned.size(), 1) << ::testing::PrintToString(abandoned);

        StoppedReplacement going(StoppedReplacement::Held, engineRoot, run);
        ASSERT_TRUE(going.stopped()) << going.errors().toStdString();
        QStringList ofTheRunGoing = temporaryFiles(folder);
        ofTheRunGoing.removeOne(abandoned.first());
        ASSERT_EQ(ofTheRunGoing.size(), 1);

        EXPECT_EQ(StoppedReplacement::runToEnd(engineRoot, run), 0);
        EXPECT_NE(c.state(target), old);
        EXPECT_EQ(temporaryFiles(folder), ofTheRunGoing);
    }
}
