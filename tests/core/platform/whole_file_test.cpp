#include "core/platform/whole_file.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_folder.h"

namespace {

mode_t modeOf(const QString& file)
{
    struct stat info {};
    ::stat(QFile::encodeName(file).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

// The new file takes the old one's place with its mode, whatever the umask would give.
TEST(WholeFile, ReplacesTheFileAndKeepsItsMode)
{
    TempFolder tmp;
    const QString file = tmp.write("Data/Settings.ini", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0666), 0);
    EXPECT_TRUE(replaceWholeFile(file, "new"));
    EXPECT_EQ(tmp.read("Data/Settings.ini"), "new");
    EXPECT_EQ(modeOf(file), mode_t(0666));
    EXPECT_TRUE(replaceWholeFile(tmp.file("Data/Options.ini"), "first"));
    EXPECT_EQ(tmp.read("Data/Options.ini"), "first");
    EXPECT_EQ(QDir(tmp.file("Data")).entryList(QDir::Files), (QStringList{"Options.ini", "Settings.ini"}));
}

// What cannot be replaced stays as it was, with the reason, and no work file is left.
TEST(WholeFile, WhatCannotBeReplacedStays)
{
    TempFolder tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkpath("Config.cfg"));
    QString error;
    EXPECT_FALSE(replaceWholeFile(tmp.file("Config.cfg"), "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Config.cfg"});
    EXPECT_FALSE(replaceWholeFile(tmp.file("missing/x.ini"), "new", &error));
}
