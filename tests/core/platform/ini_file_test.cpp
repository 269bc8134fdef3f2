/*
 * Checks IniFile on text held in memory and on files. Lookups ignore case, edits touch only the
 * lines they concern, and text comes out with CRLF line ends. Saving writes Windows-1254, while
 * loading accepts UTF-8 as well.
 */
#include "core/platform/ini_file.h"

#include <gtest/gtest.h>

#include "core/platform/text_encoding.h"
#include "tests/support/temp_folder.h"

TEST(IniFile, KeysAndSectionsIgnoreCase)
{
    IniFile ini;
    ini.setText(QStringLiteral("[Database]\r\nServerstatus=1\r\nPath=C:\\DB\\X.GDB\r\n"));
    EXPECT_EQ(ini.value("database", "ServerStatus"), "1");
    EXPECT_EQ(ini.intValue("DATABASE", "SERVERSTATUS", -1), 1);
    EXPECT_EQ(ini.value("Database", "path"), "C:\\DB\\X.GDB"); // backslashes as written
    // The key is missing, so the given default 7 comes back.
    EXPECT_EQ(ini.intValue("Database", "Protocol", 7), 7);
    EXPECT_TRUE(ini.boolValue("Database", "serverstatus", false));
}

TEST(IniFile, SetKeepsOtherContentAndSpelling)
{
    IniFile ini;
    ini.setText(QStringLiteral("; comment\n[Transfer]\nTolerans=05\n\n[Database]\nServerstatus=0\n"));
    ini.setValue("DATABASE", "ServerStatus", "1");
    // A new key goes after the last key of its section, before the blank line; a section not yet
    // there, as Backup below, is added at the end.
    ini.setValue("Transfer", "LoadedDate", "01.02.2026");
    ini.setValue("Backup", "LoadDateTime", "x");
    EXPECT_EQ(ini.text(),
              QStringLiteral("; comment\r\n[Transfer]\r\nTolerans=05\r\nLoadedDate=01.02.2026\r\n\r\n"
                             "[Database]\r\nServerstatus=1\r\n[Backup]\r\nLoadDateTime=x\r\n"));
}

TEST(IniFile, FileRoundTripInWindows1254)
{
    TempFolder tmp;
    const QString path = tmp.file("Data/Settings.ini");
    IniFile ini(path);
    ASSERT_TRUE(ini.load()); // missing file reads as empty
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.setValue("Options", "Firma", QStringLiteral("Şişli Çağrı Ödeme"));
    ASSERT_TRUE(ini.save());

    const QByteArray bytes = tmp.read("Data/Settings.ini");
    EXPECT_EQ(bytes, QByteArray("[Options]\r\nFirma=") +
                         encodeWindows1254(QStringLiteral("Şişli Çağrı Ödeme")) + "\r\n");
    // The comparison above relies on the project's own encoder; this fixed byte does not. Followed
    // by a plain "i", it is also invalid UTF-8, so loading cannot mistake the file for that.
    EXPECT_TRUE(bytes.contains('\xde')); // Ş in Windows-1254

    IniFile again(path);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.value("options", "firma"), QStringLiteral("Şişli Çağrı Ödeme"));
}

TEST(IniFile, ReadsUtf8WhenValid)
{
    TempFolder tmp;
    // These three letters take two bytes each in UTF-8; read as Windows-1254 they would not come
    // back as three letters.
    const QString path = tmp.write("a.ini", QStringLiteral("[A]\nB=Ğüş\n").toUtf8());
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value("a", "b"), QStringLiteral("Ğüş"));
}
