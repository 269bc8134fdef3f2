/*
 * Tests the audit log on disk and the list made from it: the file name for a user, appending, file
 * permissions, reading back and filtering. The disk tests work in a TempFolder and read the file
 * again with readAuditFile or byte by byte. Write failures are expected as messages, which
 * ScriptedMessageService collects, so an empty shown() means that none was reported. The log does
 * not create its Temp folder; tests that expect a successful write make it first by writing a file
 * into it.
 */
#include "core/audit/audit_log.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/audit/audit_list.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/temp_folder.h"

namespace {

// An escaped character is a plus sign and four hexadecimal digits, so "/" becomes +002F. Letters
// outside ASCII, such as Ç and ğ, count as letters and stay. The paths are only compared as text;
// nothing is written.
TEST(AuditLog, FileNameKeepsLettersDigitsUnderscoreAndHyphen)
{
    const struct {
        QString user;
        QString file;
    } cases[] = {
        {"KEPLA", "/r/Temp/KEPLA.Anf"},
        {"Çağrı_2-b", "/r/Temp/Çağrı_2-b.Anf"},
        {"ABCDEFGHIJKLMNO", "/r/Temp/ABCDEFGHIJKLMNO.Anf"},
        // Any other character by its code, so that the name stays in Temp.
        {"../../etc/x", "/r/Temp/+002E+002E+002F+002E+002E+002Fetc+002Fx.Anf"},
        {"a b\\c:d*", "/r/Temp/a+0020b+005Cc+003Ad+002A.Anf"},
        {"veli/1", "/r/Temp/veli+002F1.Anf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(auditFileName("/r", c.user), c.file) << c.user.toStdString();
}

// Names that differ only in characters a file name cannot hold once shared one file, and the
// viewer showed each the other's records.
TEST(AuditLog, NoTwoNamesShareAFile)
{
    // Two pairs have a second name that spells out the escaped form of the first, such as
    // "x+0020y" for "x y". They stay apart because the plus sign is itself escaped. The empty name
    // needs a file of its own too.
    const struct {
        QString one;
        QString other;
    } cases[] = {
        {"veli/1", "veli1"},  {"a.b", "ab"},  {"a b", "a_b"}, {"x y", "x+0020y"},
        {"..", "+002E+002E"}, {"a.b", "a,b"}, {"", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.one.toStdString() + " | " + c.other.toStdString());
        const QString one = auditFileName("/r", c.one);
        const QString other = auditFileName("/r", c.other);
        EXPECT_NE(one, other);
        // Each file lies directly in Temp, even for the name "..".
        for (const QString& file : {one, other}) {
            EXPECT_EQ(QFileInfo(file).absolutePath(), "/r/Temp");
            EXPECT_TRUE(file.endsWith(".Anf"));
        }
    }

    TempFolder root;
    ScriptedMessageService messages;
    // Creates the Temp folder, without which the writes below would fail.
    root.write("Temp/.keep", "");
    WriteAuditLog(messages, root.path(), "veli/1", akSession, "Programa Girdi...");
    WriteAuditLog(messages, root.path(), "veli1", akTimesheet, "Puantaj hesaplandı");
    EXPECT_TRUE(messages.shown().isEmpty());
    for (const QString& user : {QStringLiteral("veli/1"), QStringLiteral("veli1")}) {
        // One record in each file shows that neither write landed in the other user's log.
        const QList<TAuditRecord> records = readAuditFile(auditFileName(root.path(), user));
        ASSERT_EQ(records.size(), 1) << user.toStdString();
        EXPECT_EQ(records[0].LogUser, user);
    }
}

TEST(AuditLog, FirstRecordCreatesTheFileAndLaterOnesAppend)
{
    TempFolder root;
    ScriptedMessageService messages;
    root.write("Temp/.keep", "");
    const QString file = auditFileName(root.path(), "AYSE");

    WriteAuditLog(messages, root.path(), "AYSE", akSession, "Programa Girdi...");
    // A record takes 192 bytes and the file has no header, so the size is a multiple of 192.
    EXPECT_EQ(QFileInfo(file).size(), 192);
    WriteAuditLog(messages, root.path(), "AYSE", akTimesheet, "Puantaj hesaplandı");
    EXPECT_TRUE(messages.shown().isEmpty());

    const QList<TAuditRecord> records = readAuditFile(file);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].LogText, "Programa Girdi...");
    EXPECT_EQ(records[1].LogKind, akTimesheet);
    EXPECT_EQ(records[1].LogUser, "AYSE");
    // WriteAuditLog is given no time and stamps the record from the clock.
    EXPECT_EQ(records[1].date(), QDate::currentDate());
}

TEST(AuditLog, AppendsToAnExistingFileAndOverwritesOnlyATornTail)
{
    TempFolder root;
    const QDateTime at(QDate(2026, 1, 5), QTime(9, 0));
    const QByteArray first = encodeAuditRecord(TAuditRecord::make("U", akSession, "bir", at));
    // 192 + 70 = 262 bytes: one whole record and the start of another, as an interrupted write
    // would leave it.
    const QString file = root.write("Temp/U.Anf", first + QByteArray(70, 'x'));

    ASSERT_TRUE(appendAuditRecord(file, TAuditRecord::make("U", akAttendance, "iki", at)));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The new record starts at 192, the last record boundary, and covers the 70 stray bytes.
    // Appending at the very end would give 454 bytes and shift this and each later record off its
    // boundary.
    ASSERT_EQ(bytes.size(), 384);
    EXPECT_EQ(bytes.left(192), first);
    EXPECT_EQ(decodeAuditRecord(bytes.mid(192)).LogText, "iki");
}

// The log of a user's actions is for the installation's owner and group, never every account;
// one an older run left open to all is narrowed at its next record.
TEST(AuditLog, TheFileIsForTheOwnerAndGroupOnly)
{
    TempFolder root;
    ScriptedMessageService messages;
    root.write("Temp/.keep", "");
    // With a umask of 0 the system takes no permission away, so those found below are the code's
    // own doing. The umask belongs to the whole process and is put back before the checks.
    const mode_t umaskBefore = ::umask(0);
    WriteAuditLog(messages, root.path(), "AYSE", akSession, "Programa Girdi...");
    const QString old = root.write("Temp/ALI.Anf", "");
    QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    WriteAuditLog(messages, root.path(), "ALI", akSession, "Programa Girdi...");
    ::umask(umaskBefore);
    // Qt reports the current user's rights next to the owner's, so both pairs are expected; this
    // holds when the test runs as the owner of the files.
    const auto rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    EXPECT_EQ(QFileInfo(auditFileName(root.path(), "AYSE")).permissions(),
              rw | QFile::ReadGroup | QFile::WriteGroup);
    // Narrowing takes away the others' right to read but does not add the group's right to write,
    // which this file never had.
    EXPECT_EQ(QFileInfo(old).permissions(), rw | QFile::ReadGroup);
}

TEST(AuditLog, AFileThatCannotBeWrittenIsReported)
{
    TempFolder root; // no Temp folder below it
    ScriptedMessageService messages;
    // The failure arrives as one message that names the file, not as an exception.
    WriteAuditLog(messages, root.path(), "U", akSession, "x");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].caption, "Dosya Hatası");
    EXPECT_TRUE(messages.shown()[0].text.contains("U.Anf"));
}

TEST(AuditList, FiltersByKindAndDateNewestFirst)
{
    const QDate today(2026, 3, 10);
    // The letters run from the oldest record to the newest, so "edcba" is the whole list, newest
    // first.
    auto record = [&](int daysAgo, TAuditKind kind, const char* text) {
        return TAuditRecord::make("U", kind, text, QDateTime(today.addDays(-daysAgo), QTime(12, 0)));
    };
    const QList<TAuditRecord> file = {
        record(3, akPersonnelCard, "a"), record(1, akPersonnelCard, "b"), record(1, akSession, "c"),
        record(0, akAttendance, "d"),    record(0, akPersonnelCard, "e"),
    };
    // Kind 3 is akPersonnelCard. With dates the range is yesterday to today and both ends count:
    // "a", three days old, drops out, while "b" and "c" on the first day stay.
    const struct {
        int kind;
        bool dates;
        QString expected;
    } cases[] = {
        {-1, false, "edcba"}, // nothing chosen
        {0, false, "edcba"},  // "Tümü"
        {3, false, "eba"},    {-1, true, "edcb"}, {3, true, "eb"}, {4, true, ""},
    };
    for (const auto& c : cases) {
        AuditFilter filter;
        filter.kind = c.kind;
        filter.dateRange = c.dates;
        filter.firstDay = today.addDays(-1);
        filter.lastDay = today;
        // Joining the texts checks the choice of records and their order in one comparison.
        QString shown;
        for (const TAuditRecord& r : listAuditRecords(file, filter))
            shown += r.LogText;
        EXPECT_EQ(shown, c.expected) << c.kind << ' ' << c.dates;
    }
}

TEST(AuditList, AMissingFileOrAShortTailReadsWholeRecordsOnly)
{
    TempFolder root;
    // A missing file is an empty log, not an error.
    EXPECT_TRUE(readAuditFile(root.file("none.Anf")).isEmpty());
    const QByteArray one =
        encodeAuditRecord(TAuditRecord::make("U", akSession, "x", QDateTime::currentDateTime()));
    // 292 bytes hold one whole record; the 100 left over are ignored.
    EXPECT_EQ(readAuditFile(root.write("short.Anf", one + one.left(100))).size(), 1);
}

} // namespace
