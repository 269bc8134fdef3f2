/*
 * Runs whole imports against real files and checks what becomes of a transfer file while drivers
 * write to it, when rights are lacking and when an import fails. An import moves the transfer file
 * aside under a numbered working name, stores its punches and records in AKTARIMDOSYA how far it
 * got, and a later import goes on from there. State thus passes from one transferAgain() to the
 * next through the folder and the database, so the order of writes and imports within a test
 * matters. A working file goes once it is stored to its end and no writer is taken to hold it.
 */
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "attendance/import/transfer_hand_over.h"
#include "core/platform/file_identity.h"
#include "tests/attendance/import/import_child_run.h"
#include "tests/attendance/import/import_fixture.h"
#include "tests/attendance/import/transfer_writers.h"
#include "tests/support/other_account.h"

namespace {

using Status = TransferOutcome::Status;

// Adds two people and the helpers for file rights to the import fixture. The tests steer an import
// through the fixture's layout, moment and onLineRead, and read the result back with stays(),
// workingFiles() and messages.
class TransferFilesTest : public ImportTest {
protected:
    TransferFilesTest()
    {
        addGroup(1, 6 * 60, 18 * 60, 0);
        addPerson(1, QStringLiteral("0000000101"), 1);
        addPerson(2, QStringLiteral("0000000102"), 1);
    }

    // The file belongs to another account and only it may read it; without the rights for
    // that, only nobody may read it.
    static void makeUnreadable(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        const std::optional<OtherAccount> other = OtherAccount::nobody();
        if (other) {
            ASSERT_EQ(::chown(name.constData(), other->uid, other->gid), 0);
        }
        ASSERT_EQ(::chmod(name.constData(), other ? 0600 : 0), 0);
    }

    // Imports with the rights of the files applied, as for a clerk's account, root too.
    TransferOutcome transferAsClerk()
    {
        // Has to live until the import has returned, so it is a named local and not a temporary,
        // which would be gone at the end of its own statement.
        FileRightsApply rights;
        return transferAgain();
    }
};

TEST_F(TransferFilesTest, AWriterThatHoldsTheFileOpenAcrossImportsLosesNoPunchAndDoublesNone)
{
    // In key mode each entry of another day is a record of its own.
    setKeyMode(true);
    // The 60 punches lie on 60 different days, so a lost one and a doubled one can be told apart
    // in the counts at the end.
    QList<QByteArray> punches;
    for (int i = 0; i < 60; ++i)
        punches << line("101", "08:00", kDay.addDays(i)) + "\r\n";
    HeldOpenWriter writer(transferFile(), punches);

    writer.write(10);
    // It goes on writing into the file it holds while the import reads and stores.
    onLineRead = [&](int read) {
        // The callback runs inside the import. The condition lets it write once, at the fifth
        // line, while the first ten are still being read.
        if (read == 5)
            writer.write(10);
    };
    EXPECT_EQ(transferAgain().status, Status::Done);
    // Left in place, it would write ten more punches in the next import too, and the 10 + 10 + 10
    // + 10 + 20 written here would no longer come to 60.
    onLineRead = nullptr;
    writer.write(10);
    EXPECT_EQ(transferAgain().status, Status::Done);
    writer.write(10);
    EXPECT_EQ(transferAgain().status, Status::Done);
    writer.write(20);
    writer.letGo();
    EXPECT_EQ(transferAgain().status, Status::Done);

    // Both counts are needed: one punch lost and another stored twice would still give 60 rows,
    // but 59 different days.
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIRCIK")), 60);
    EXPECT_EQ(count(QStringLiteral("select count(distinct GTARIH) from GIRCIK")), 60);
    // Once nothing comes any more, the files go.
    EXPECT_EQ(transferAgain().counters, ImportCounters{});
    EXPECT_EQ(workingFiles(), QStringList{});
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(TransferFilesTest, AWorkingFileThatCannotBeReadStaysAndTheFilesBehindItAreImported)
{
    // Left by an import of another account, which this one may not read.
    const QString foreign = TransferHandOver::workingName(transferFile(), 1);
    writeFile(foreign, lines({line("102", "07:00")}));
    makeUnreadable(foreign);
    writeFile(transferFile(), lines({line("101", "08:00")}));

    // One unreadable working file does not fail the import: the status is Done, the transfer file
    // is stored, and the message alone tells of the file left behind.
    EXPECT_EQ(transferAsClerk().status, Status::Done);
    // The text gives the card, the entry with its minute of the day (8 * 60 = 480) and then the
    // exit, which is "-" as long as the stay is open.
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > - 001"});
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->caption, QStringLiteral("Dosya Açma Hatası"));
    EXPECT_TRUE(messages.last()->text.startsWith(foreign + QStringLiteral(" İsimli dosyadan")))
        << messages.last()->text.toStdString();
    EXPECT_TRUE(messages.last()->text.contains(QStringLiteral("okuma izni yok")));
    EXPECT_EQ(readFile(foreign), lines({line("102", "07:00")}));

    // Readable again, it is taken by the next import.
    ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0644), 0);
    // Cleared so that the check for no messages below speaks of the second import and not of the
    // first.
    messages.clear();
    EXPECT_EQ(transferAsClerk().counters.accepted, 1);
    EXPECT_EQ(stays(), (QStringList{"101 02.03 08:00/480 > - 001", "102 02.03 07:00/420 > - 001"}));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

// Here the transfer file itself is the one that can't be read, so the status is CannotOpen, unlike
// the case of a working file, and nothing is moved aside.
TEST_F(TransferFilesTest, AnUnreadableTransferFileIsNamedAndStays)
{
    writeFile(transferFile(), lines({line("101", "08:00")}));
    makeUnreadable(transferFile());

    EXPECT_EQ(transferAsClerk().status, Status::CannotOpen);
    // Stops the test when there is no message, as the next line dereferences it.
    ASSERT_TRUE(messages.last());
    EXPECT_TRUE(messages.last()->text.startsWith(transferFile() + QStringLiteral(" İsimli dosyadan")));
    EXPECT_EQ(workingFiles(), QStringList{});
    // The test has to read the file itself to compare it, so the rights come back first.
    ASSERT_EQ(::chmod(QFile::encodeName(transferFile()).constData(), 0644), 0);
    EXPECT_EQ(readFile(transferFile()), lines({line("101", "08:00")}));
}

// An import leaves an empty new file under the transfer file's name. A driver that gets at the
// file through its group could not write there any more if the new file had default rights, so
// mode and group must be carried over.
TEST_F(TransferFilesTest, TheFreshTransferFileKeepsTheModeAndGroupForADriverOfAnotherAccount)
{
    const std::optional<OtherAccount> driver = OtherAccount::nobody();
    if (!driver)
        GTEST_SKIP() << "needs root to act as another account";
    // The driver's account reaches its folder and appends to the file through its group.
    for (const QString& folder : {root(), root() + QStringLiteral("/Pendrake")})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    writeFile(transferFile(), lines({line("101", "08:00")}));
    const QByteArray path = QFile::encodeName(transferFile());
    ASSERT_EQ(::chown(path.constData(), 0, driver->gid), 0);
    // 0660 differs from what a plain create under umask 022 gives, which has no write bit for the
    // group, so the check below can't pass by chance.
    ASSERT_EQ(::chmod(path.constData(), 0660), 0);

    EXPECT_EQ(transferAgain().counters.accepted, 1);
    struct stat fresh {};
    ASSERT_EQ(::stat(path.constData(), &fresh), 0);
    EXPECT_EQ(fresh.st_size, 0);
    // The mask drops the file type bits, which st_mode holds as well.
    EXPECT_EQ(fresh.st_mode & 07777, 0660u);
    EXPECT_EQ(fresh.st_gid, driver->gid);

    const QByteArray punch = line("101", "17:00") + "\r\n";
    // Without O_CREAT the open fails if the file is missing, so a result of 0 means the driver
    // appended to the file the import left. A short write counts as a failure too.
    EXPECT_EQ(driver->run([&] {
        const int fd = ::open(path.constData(), O_WRONLY | O_APPEND);
        return fd >= 0 && ::write(fd, punch.constData(), size_t(punch.size())) == punch.size() ? 0 : 1;
    }),
              0);
    EXPECT_EQ(transferAgain().counters.accepted, 1);
    // The 17:00 punch closes the stay that the first import opened: 17 * 60 = 1020.
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001"});
}

// Each import runs in a child process under the clerk's account, and each punch is written under
// the driver's, so the kernel's own checks of owner, group and mode decide. The two cases differ
// in whether the driver can write a file that the clerk's import makes.
TEST_F(TransferFilesTest, ADriverOfOneAccountGoesOnAppendingAfterAnImportByAnotherAccount)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two accounts";
    // The clerk, who imports, and the drivers' accounts, each with umask 022.
    constexpr gid_t group = 64200;
    const ChildAccount clerk{64202, group, root() + QStringLiteral("/engine")};
    // A program root the clerk's group shares: group-writable and set-group-ID.
    for (const QString& folder :
         {root(), root() + QStringLiteral("/Pendrake"), root() + QStringLiteral("/Data"),
          root() + QStringLiteral("/Temp"), clerk.engineRoot}) {
        QDir().mkpath(folder);
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 0, group), 0);
        // The set-group-ID bit gives files made in these folders the folder's group, whatever the
        // primary group of the account that makes them.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
    }
    // The clerk's import writes to the database file through the group as well.
    ASSERT_EQ(::chown(QFile::encodeName(db.path()).constData(), 0, group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(db.path()).constData(), 0660), 0);
    // The clerk's import keeps its engine's locks apart from this process's.
    db.dmod().disconnect();

    const QByteArray path = QFile::encodeName(transferFile());
    const struct {
        const char* what;
        OtherAccount driver;
        // A driver outside the group has to create files in the folder by the rights for others,
        // hence 0777 in its case.
        mode_t driversFolder;
        bool fresh; // a fresh file stays after the import, the clerk's with the group's rights
    } cases[] = {
        {"a driver of the clerk's group", {64201, group}, 02775, true},
        {"a driver outside the clerk's group", {64203, group + 1}, 0777, false},
    };
    int day = 0;
    for (const auto& c : cases) {
        // Each case starts without a transfer file, so that the driver creates it under its own
        // account and umask.
        QFile::remove(transferFile());
        ASSERT_EQ(
            ::chmod(QFile::encodeName(root() + QStringLiteral("/Pendrake")).constData(), c.driversFolder), 0);
        const auto drive = [&](const QByteArray& punch) {
            return c.driver.run([&] {
                ::umask(022);
                // With umask 022 the 0666 becomes 0644. O_CREAT matters after the import too:
                // where no fresh file stays, the driver makes its own again, and one left by the
                // clerk that it could not write would make this open fail.
                const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
                return fd >= 0 && ::write(fd, punch.constData(), size_t(punch.size())) == punch.size() ? 0
                                                                                                       : 1;
            });
        };
        ASSERT_EQ(drive(line("101", "08:00", kDay.addDays(day)) + "\r\n"), 0) << c.what;
        const ChildRun first = ChildRun::run(root(), db.path(), {}, clerk);
        EXPECT_EQ(first.messages, QString()) << c.what;
        EXPECT_EQ(first.counters.accepted, 1) << c.what;
        struct stat fresh {};
        // Compares whether the file exists with what the case expects; the fields of fresh are
        // filled only if it does, so they are read under the condition below.
        ASSERT_EQ(::stat(path.constData(), &fresh) == 0, c.fresh) << c.what;
        if (c.fresh) {
            EXPECT_EQ(fresh.st_size, 0) << c.what;
            EXPECT_EQ(fresh.st_uid, clerk.uid) << c.what;
            EXPECT_EQ(fresh.st_gid, group) << c.what;
            // The driver's file was 0644. The fresh one belongs to the clerk, so the driver now
            // needs the write bit of the group: 0664.
            EXPECT_EQ(fresh.st_mode & 07777, 0664u) << c.what;
        }

        EXPECT_EQ(drive(line("101", "17:00", kDay.addDays(day)) + "\r\n"), 0) << c.what;
        const ChildRun second = ChildRun::run(root(), db.path(), {}, clerk);
        EXPECT_EQ(second.messages, QString()) << c.what;
        EXPECT_EQ(second.counters.accepted, 1) << c.what;
        // A day of its own for each case keeps the stays apart: 02.03 for the first, 03.03 for the
        // second.
        ++day;
    }
    db.dmod().connect(db.path(), FixtureDatabase::login());
    EXPECT_EQ(stays(), (QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001",
                                    "101 03.03 08:00/480 > 03.03 17:00/1020 001"}));
}

// A count of stored bytes no longer fits a file that was written anew. The import has to notice
// this, read the file from its start, and pass over the punches it stored before without counting
// them as rejected.
TEST_F(TransferFilesTest, AFileWrittenAnewInItsPlaceIsReadAgainAndWhatWasStoredIsNoRepeatOfTheClerks)
{
    // In key mode each entry of another day is a record of its own.
    setKeyMode(true);
    // Five lines are stored (190 bytes) while a writer holds the file; then it is written anew.
    const auto punches = [](int first, int count) {
        // Gives the lines of count days in a row, the first of them first days after kDay.
        QList<QByteArray> list;
        for (int i = first; i < first + count; ++i)
            list << line("101", "08:00", kDay.addDays(i)) + "\r\n";
        return list;
    };
    enum class How { CutUnderTheWritersHandle, CopiedOverTheWorkingFile, CopiedOverTheTransferFile };
    const struct {
        const char* what;
        How how;
        // Five stored lines are 190 bytes, so a line has 38. Six new lines make 228 bytes, more
        // than was stored, so the size alone does not show that the file is another; two make 76,
        // which is shorter. For {3, 2} and {5, 4}, days 3 and 4 are known and days 5 to 8 are new,
        // so 4 are accepted.
        std::vector<std::pair<int, int>> anew; // runs of days after the five stored, from 0
        int accepted;
    } cases[] = {
        {"six other lines under the writer's handle", How::CutUnderTheWritersHandle, {{5, 6}}, 6},
        {"the same five and one more under the writer's handle", How::CutUnderTheWritersHandle, {{0, 6}}, 1},
        {"two of the five and four others under the writer's handle",
         How::CutUnderTheWritersHandle,
         {{3, 2}, {5, 4}},
         4},
        {"six other lines copied over the working file", How::CopiedOverTheWorkingFile, {{5, 6}}, 6},
        {"two other lines copied over the working file", How::CopiedOverTheWorkingFile, {{5, 2}}, 2},
        {"six other lines copied over the transfer file", How::CopiedOverTheTransferFile, {{5, 6}}, 6},
    };
    int day = 0;
    int stored = 0;
    for (const auto& c : cases) {
        QList<QByteArray> anew;
        for (const auto& [from, count] : c.anew)
            anew += punches(day + from, count);
        const bool cut = c.how == How::CutUnderTheWritersHandle;
        // The new lines are in the writer's list only when it writes them itself. In the other
        // cases the test copies them, while the writer still holds the file it wrote the first
        // five to.
        HeldOpenWriter writer(transferFile(), punches(day, 5) + (cut ? anew : QList<QByteArray>{}));
        writer.write(5);
        EXPECT_EQ(transferAgain().counters.accepted, 5) << c.what;
        // The writer's hold keeps the working file in place; the switch below takes its name from
        // the list, so an empty list must end the test here.
        ASSERT_EQ(workingFiles().size(), 1) << c.what;
        switch (c.how) {
        case How::CutUnderTheWritersHandle:
            writer.cut();
            writer.write(int(anew.size()));
            break;
        case How::CopiedOverTheWorkingFile:
            writeFile(workingFiles()[0], anew.join());
            break;
        case How::CopiedOverTheTransferFile:
            // By now this name leads to another file than the one the writer holds, so the import
            // has two files to read.
            writeFile(transferFile(), anew.join());
            break;
        }
        const TransferOutcome outcome = transferAgain();
        EXPECT_EQ(outcome.counters.accepted, c.accepted) << c.what;
        // Days that were stored before are neither accepted nor rejected, so a re-read leaves no
        // trace in the counters.
        EXPECT_EQ(outcome.counters.rejected(), 0) << c.what;
        EXPECT_EQ(observer.rejects, QStringList{}) << c.what;
        writer.letGo();
        EXPECT_EQ(transferAgain().counters, ImportCounters{}) << c.what;
        EXPECT_EQ(workingFiles(), QStringList{}) << c.what;
        // Over the six cases this adds up to 6 * 5 + (6 + 1 + 4 + 6 + 2 + 6) = 55.
        stored += 5 + c.accepted;
        // A case reaches at most day 10 after its start, as {5, 6} covers days 5 to 10, so a step
        // of 20 keeps the cases from sharing a day.
        day += 20;
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIRCIK")), stored);
    EXPECT_EQ(count(QStringLiteral("select count(distinct GTARIH) from GIRCIK")), stored);
    // Nothing went to the reject logs.
    EXPECT_EQ(QDir(root() + QStringLiteral("/Temp")).entryList({QStringLiteral("ER*")}, QDir::Files),
              QStringList{});
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

// Stored again in a re-read, a special card would take effect twice. It has to be passed over
// together with the punch before it, although a new line now stands at the head of the file.
TEST_F(TransferFilesTest, ASpecialCardAfterAPunchStoredBeforeIsPassedOverWithItInAReRead)
{
    addDepartmentCard(QStringLiteral("0000000900"), 4);
    addLeaveCard(QStringLiteral("0000000901"), QStringLiteral("S"), 60);
    addLeaveCard(QStringLiteral("0000000902"), QStringLiteral("T"), 480);
    const struct {
        const char* what;
        const char* card;
    } cases[] = {
        {"a department card", "900"}, {"an hourly leave card", "901"}, {"a whole-day leave card", "902"}};
    int day = 0;
    for (const auto& c : cases) {
        // The punch and its card are stored; then the file is written anew with a punch before them.
        const QDate d = kDay.addDays(day++);
        const QList<QByteArray> first = {line("101", "08:00", d) + "\r\n", line(c.card, "08:01", d) + "\r\n"};
        // The line of card 102 is the one new record. It moves the two known lines to other places
        // in the file, so they can't be recognised by their offset.
        const QList<QByteArray> anew = {line("102", "07:00", d) + "\r\n", line("101", "08:00", d) + "\r\n",
                                        line(c.card, "08:01", d) + "\r\n"};
        HeldOpenWriter writer(transferFile(), first + anew);
        writer.write(2);
        EXPECT_EQ(transferAgain().counters.accepted, 2) << c.what;
        writer.cut();
        writer.write(3);
        const TransferOutcome outcome = transferAgain();
        EXPECT_EQ(outcome.counters.accepted, 1) << c.what;
        EXPECT_EQ(observer.rejects, QStringList{}) << c.what;
        writer.letGo();
        EXPECT_EQ(transferAgain().counters, ImportCounters{}) << c.what;
    }
    // The department card leaves its mark on the stay of the first day, B4, and the two leave
    // cards leave one leave each, which makes the 2 below.
    EXPECT_EQ(stays(), (QStringList{"101 02.03 08:00/480 > - 001 B4", "102 02.03 07:00/420 > - 001",
                                    "101 03.03 08:00/480 > - 001", "102 03.03 07:00/420 > - 001",
                                    "101 04.03 08:00/480 > - 001", "102 04.03 07:00/420 > - 001"}));
    EXPECT_EQ(leaves().size(), 2);
    EXPECT_EQ(count(QStringLiteral("select max(SIRA) from OZELIZIN")), 2);
}

// A device number is not fixed for a volume, so a mark that differs from the file in that part
// alone must still count as the mark of this file.
TEST_F(TransferFilesTest, AHeldFileIsNotReadAgainWhenItsVolumeGetsAnotherDeviceNumber)
{
    setKeyMode(true);
    QList<QByteArray> punches;
    for (int i = 0; i < 8; ++i)
        punches << line("101", "08:00", kDay.addDays(i)) + "\r\n";
    HeldOpenWriter writer(transferFile(), punches);
    writer.write(5);
    EXPECT_EQ(transferAgain().counters.accepted, 5);
    ASSERT_EQ(workingFiles().size(), 1);
    const QString working = workingFiles()[0];
    // The mark as an earlier version recorded it ("<device>:<inode>:<made>"), before a restart
    // gave the volume another number.
    struct statx st {};
    ASSERT_EQ(::statx(AT_FDCWD, QFile::encodeName(working).constData(), 0, STATX_INO | STATX_BTIME, &st), 0);
    // Major and minor number are packed into one value, and the 1 added makes it a different
    // device. For 8 and 1 that is (8 * 4294967296 + 1) + 1 = 34359738370. The inode stays the true
    // one.
    QString recorded = QStringLiteral("%1:%2")
                           .arg((quint64(st.stx_dev_major) << 32 | st.stx_dev_minor) + 1)
                           .arg(quint64(st.stx_ino));
    // Not every file system keeps the time a file was made; the mask tells whether statx filled it
    // in, and without it the text ends after the inode.
    if (st.stx_mask & STATX_BTIME)
        recorded += QStringLiteral(":%1.%2").arg(st.stx_btime.tv_sec).arg(st.stx_btime.tv_nsec);
    // KIMLIK is the key made from the file's name, so this changes the mark of the held file and
    // leaves the stored byte count as it is.
    run(QStringLiteral("update AKTARIMDOSYA set DUGUM = ? where KIMLIK = ?"),
        {recorded, ImportMarks::fileKey(working)});

    writer.write(3);
    const TransferOutcome outcome = transferAgain();
    EXPECT_EQ(outcome.counters.accepted, 3);
    // The five stored lines must not come up as repeats; with the three new ones the total is 8.
    EXPECT_EQ(outcome.counters.repeatedCard, 0);
    writer.letGo();
    EXPECT_EQ(transferAgain().counters, ImportCounters{});
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIRCIK")), 8);
}

// Rows of old imports are cleared away in time, but the mark of a file that is still held must
// outlast that, or its next import would take the stored part for new.
TEST_F(TransferFilesTest, WhatIsStoredOfAHeldFileIsKeptForAYearOfImportsOfOtherFiles)
{
    // In key mode each entry of another day is a record of its own.
    setKeyMode(true);
    QList<QByteArray> punches;
    for (int i = 0; i < 6; ++i)
        punches << line("101", "08:00", kDay.addDays(i)) + "\r\n";
    HeldOpenWriter writer(transferFile(), punches);
    writer.write(2);
    EXPECT_EQ(transferAgain().counters.accepted, 2);
    // The other terminal type, whose file is imported on the days between.
    const TerminalLayout pendrake = layout;
    // A copy that differs in the transfer file alone. Switching layout between the two makes the
    // imports alternate between two files on one database.
    TerminalLayout orvicel = layout;
    orvicel.transferFile = root() + QStringLiteral("/Orvicel/AccessFile.txt");
    QDir().mkpath(root() + QStringLiteral("/Orvicel"));

    const struct {
        const char* what;
        // The days add up: the second round runs 1 + 399 = 400 days after the first import, but
        // 399 after the last one of the held file, which is the age its mark has when the other
        // file is imported.
        int daysLater; // after the held file's last import
    } cases[] = {{"the next day", 1}, {"a year less a day later", 399}};
    int otherDay = 0;
    for (const auto& c : cases) {
        moment = moment.addDays(c.daysLater);
        layout = orvicel;
        // Comes before the held file's import in each round, so that any clearing done by this
        // import falls on the mark while it is old.
        EXPECT_EQ(transfer({line("102", "08:00", kDay.addDays(++otherDay))}).counters.accepted, 1) << c.what;
        layout = pendrake;
        writer.write(2);
        const TransferOutcome outcome = transferAgain();
        EXPECT_EQ(outcome.counters.accepted, 2) << c.what;
        EXPECT_EQ(outcome.counters.repeatedCard, 0) << c.what;
    }
    writer.letGo();
    EXPECT_EQ(transferAgain().counters, ImportCounters{});
    // Six punches of the held file and two of the other.
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIRCIK")), 8);

    // Over a year old, the rows of the imports go.
    moment = moment.addDays(401);
    layout = orvicel;
    EXPECT_EQ(transfer({line("102", "08:00", kDay.addDays(++otherDay))}).counters.accepted, 1);
    // The one row left is that of the import just made; the mark of the held file has gone with
    // the older ones.
    EXPECT_EQ(count(QStringLiteral("select count(*) from AKTARIM")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from AKTARIMDOSYA")), 1);
}

// An import that fails after the move aside leaves its lines in a working file. A further failure
// must not move the empty transfer file aside as well, or each try would add an empty working
// file.
TEST_F(TransferFilesTest, FailedImportsLeaveNoEmptyWorkingFile)
{
    onLineRead = [](int) { throw std::runtime_error("kesildi"); };
    EXPECT_EQ(transfer({line("101", "08:00")}).status, Status::Failed);
    // The drivers' file is empty now: it stays where it is, for them.
    EXPECT_EQ(transferAgain().status, Status::Failed);
    EXPECT_EQ(workingFiles().size(), 1);
    EXPECT_EQ(QFileInfo(transferFile()).size(), 0);

    // One that holds nothing goes.
    writeFile(TransferHandOver::workingName(transferFile(), 7), {});
    onLineRead = nullptr;
    // The line that both failed imports left behind is stored now, once.
    EXPECT_EQ(transferAgain().counters.accepted, 1);
    EXPECT_EQ(transferAgain().counters, ImportCounters{});
    EXPECT_EQ(workingFiles(), QStringList{});
}

TEST_F(TransferFilesTest, AnUnendedLastLineWaitsWhileItsWriterHoldsTheFile)
{
    const QByteArray last = line("102", "08:10");
    // The second line comes in two parts, cut after 20 bytes. The first write(2) therefore ends in
    // the middle of a line, and the third part brings the rest with its line end.
    HeldOpenWriter writer(transferFile(),
                          {lines({line("101", "08:00")}), last.left(20), last.mid(20) + "\r\n"});
    writer.write(2);
    // Accepts the first line only. Had the 20 bytes been taken as a line, the mark would stand
    // behind them and the rest would make no sense by itself.
    EXPECT_EQ(transferAgain().counters.accepted, 1);
    writer.write(1);
    EXPECT_EQ(transferAgain().counters.accepted, 1);
    writer.letGo();
    EXPECT_EQ(transferAgain().counters, ImportCounters{});
    EXPECT_EQ(stays(), (QStringList{"101 02.03 08:00/480 > - 001", "102 02.03 08:10/490 > - 001"}));
    EXPECT_EQ(workingFiles(), QStringList{});

    // Held by nobody, an unended last line is all there will be.
    writeFile(transferFile(), line("101", "17:00"));
    EXPECT_EQ(transferAgain().counters.accepted, 1);
    EXPECT_EQ(workingFiles(), QStringList{});
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

// When the import can't find out who has a file open, the time of its last change has to do
// instead. The three steps give the same file an age of 0 seconds, one minute and 25 hours.
TEST_F(TransferFilesTest, WhereTheSystemCannotTellTheFileWaitsForItsWriterToRest)
{
    const std::optional<OtherAccount> driver = OtherAccount::nobody();
    if (!driver)
        GTEST_SKIP() << "needs root to act as another account";
    // A driver of another account: without the right to lease its file, nobody can tell who
    // has it open.
    const auto driversFile = [&](const QString& path, const QByteArray& bytes, qint64 agoSecs) {
        writeFile(path, bytes);
        QFile file(path);
        // ReadWrite leaves the content alone, while WriteOnly by itself would truncate the file.
        // The time is set after the write, which would otherwise reset it; the chown that follows
        // does not change the modification time.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-agoSecs),
                                     QFileDevice::FileModificationTime));
        file.close();
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), driver->uid, driver->gid), 0);
    };
    const QByteArray last = line("102", "08:10");
    // Written a moment ago: its unended last line waits.
    driversFile(transferFile(), lines({line("101", "08:00")}) + last.left(20), 0);
    EXPECT_EQ(transferAsClerk().counters.accepted, 1);
    ASSERT_EQ(workingFiles().size(), 1);
    const QString working = workingFiles()[0];
    // The rest came, a minute ago: taken; the file stays, as it changed within the day.
    driversFile(working, lines({line("101", "08:00")}) + last + "\r\n", 60);
    EXPECT_EQ(transferAsClerk().counters.accepted, 1);
    EXPECT_EQ(workingFiles(), QStringList{working});
    // Unchanged for a day, it goes.
    driversFile(working, readFile(working), 25 * 60 * 60);
    EXPECT_EQ(transferAsClerk().counters, ImportCounters{});
    EXPECT_EQ(workingFiles(), QStringList{});
    EXPECT_EQ(stays(), (QStringList{"101 02.03 08:00/480 > - 001", "102 02.03 08:10/490 > - 001"}));
}

// Finding nothing new is no reason to remove a working file: the writer's handle still leads to
// it, and what it wrote after a removal would be lost with the file.
TEST_F(TransferFilesTest, AWriterThatPausesWithTheFileOpenLosesNothingItWritesAfterThePause)
{
    setKeyMode(true);
    QList<QByteArray> punches;
    for (int i = 0; i < 10; ++i)
        punches << line("101", "08:00", kDay.addDays(i)) + "\r\n";
    HeldOpenWriter writer(transferFile(), punches);
    writer.write(5);
    EXPECT_EQ(transferAgain().counters.accepted, 5);
    // It pauses: an import that finds nothing new leaves the file it still holds.
    EXPECT_EQ(transferAgain().counters, ImportCounters{});
    EXPECT_EQ(workingFiles().size(), 1);
    writer.write(5);
    EXPECT_EQ(transferAgain().counters.accepted, 5);
    writer.letGo();
    EXPECT_EQ(transferAgain().counters, ImportCounters{});
    EXPECT_EQ(workingFiles(), QStringList{});
    EXPECT_EQ(count(QStringLiteral("select count(distinct GTARIH) from GIRCIK")), 10);
}

// A mark counts if the identity stored with it is that of the file and its byte count fits into
// the file. One of the three files meets both conditions and each of the others fails one.
TEST_F(TransferFilesTest, WhatTheDatabaseSaysIsStoredOfAFileIsTrustedOnlyForThatFile)
{
    // Each as an earlier import would have left it: a working file, and the mark the database
    // holds for its name.
    const auto leftWithMark = [&](const QString& path, const QByteArray& bytes, const QString& identity,
                                  qint64 stored) {
        writeFile(path, bytes);
        run(QStringLiteral("insert into AKTARIMDOSYA (KIMLIK, DUGUM, OKUNAN) values (?, ?, ?)"),
            {ImportMarks::fileKey(path), identity, double(stored)});
    };
    const QByteArray first = lines({line("101", "08:00")});
    // Stored to its end: nothing of it is read again.
    const QString whole = TransferHandOver::workingName(transferFile(), 1);
    writeFile(whole, first);
    leftWithMark(whole, first, fileIdentity(whole), first.size());
    // A mark longer than its file: the file was written again, all of it is new.
    const QString cut = TransferHandOver::workingName(transferFile(), 2);
    writeFile(cut, lines({line("102", "08:00")}));
    leftWithMark(cut, lines({line("102", "08:00")}), fileIdentity(cut), 1000);
    // The mark of a file that had the name before: this one is new.
    const QString renamed = TransferHandOver::workingName(transferFile(), 3);
    writeFile(renamed, lines({line("101", "17:00")}));
    const QString before = fileIdentity(renamed);
    QFile::remove(renamed);
    writeFile(renamed, lines({line("101", "17:00")}));
    // A file system may give the new file the inode just freed. If the two identities were equal,
    // this case would test nothing, so the test stops here.
    ASSERT_NE(fileIdentity(renamed), before);
    leftWithMark(renamed, lines({line("101", "17:00")}), before, lines({line("101", "17:00")}).size());

    EXPECT_EQ(transferAgain().counters.accepted, 2);
    // Card 101's 08:00 line was marked as stored but is in no table, so its 17:00 punch opens a
    // stay instead of closing one. That shows the first file was not read.
    EXPECT_EQ(stays(), (QStringList{"102 02.03 08:00/480 > - 001", "101 02.03 17:00/1020 > - 001"}));
    EXPECT_EQ(workingFiles(), QStringList{});
}

// A plain rename replaces an existing target without a word, and the punches in it would be gone.
TEST_F(TransferFilesTest, TheMoveAsideNeverReplacesAWorkingFile)
{
    // A working file no import of this account may read lies under the number the next move
    // would take.
    const qint64 next = count(QStringLiteral("select gen_id(GEN_AKTARIM, 0) from RDB$DATABASE")) + 1;
    const QString foreign = TransferHandOver::workingName(transferFile(), next);
    writeFile(foreign, lines({line("102", "07:00")}));
    makeUnreadable(foreign);
    writeFile(transferFile(), lines({line("101", "08:00")}));

    EXPECT_EQ(transferAsClerk().counters.accepted, 1);
    ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0644), 0);
    EXPECT_EQ(readFile(foreign), lines({line("102", "07:00")}));
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > - 001"});
}

// Anything that is no regular file gets a message of its own and the status NoFile. Opening a pipe
// to read would even wait until somebody writes to it.
TEST_F(TransferFilesTest, WhatStandsUnderTheTransferFilesNameIsSaid)
{
    const QString typed = transferFile();
    const struct {
        const char* what;
        std::function<void()> make;
        QString text;
    } cases[] = {
        {"folder", [&] { QDir().mkpath(typed); },
         u'"' + typed + QStringLiteral("\" bir klasördür, aktarma dosyası değildir.")},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(typed).constData(), 0644), 0); },
         u'"' + typed + QStringLiteral("\" bir dosya değil, özel bir dosyadır")},
        {"broken link", [&] { ASSERT_TRUE(QFile::link(root() + QStringLiteral("/yok.txt"), typed)); },
         u'"' + typed + QStringLiteral("\" olmayan bir dosyayı (\"") + root() +
             QStringLiteral("/yok.txt\")")},
    };
    for (const auto& c : cases) {
        c.make();
        // Otherwise last() could find the message of the case before.
        messages.clear();
        EXPECT_EQ(transferAgain().status, Status::NoFile) << c.what;
        ASSERT_TRUE(messages.last()) << c.what;
        EXPECT_EQ(messages.last()->caption, QStringLiteral("Dosya Hatası")) << c.what;
        EXPECT_TRUE(messages.last()->text.startsWith(c.text))
            << c.what << messages.last()->text.toStdString();
        // A folder needs rmdir. QFile::remove takes away the pipe, and for the broken link the
        // link itself, so that the next case finds the name free.
        if (QFileInfo(typed).isDir())
            QDir().rmdir(typed);
        else
            QFile::remove(typed);
    }

    // A link to a file is the file: it is taken, and the link keeps leading to the drivers' file.
    const QString real = root() + QStringLiteral("/Pendrake/Gercek.txt");
    writeFile(real, lines({line("101", "08:00")}));
    ASSERT_TRUE(QFile::link(real, typed));
    messages.clear();
    EXPECT_EQ(transferAgain().counters.accepted, 1);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
    // Had the import moved the link instead of the file it leads to, the name would no longer be a
    // link and the drivers' file would still hold its line.
    EXPECT_TRUE(QFileInfo(typed).isSymLink());
    EXPECT_EQ(readFile(real), QByteArray());
}

// Moving a file aside changes its folder, so write permission on the file is not enough; the
// message has to name the folder and its mode.
TEST_F(TransferFilesTest, ADriversFolderTheImportCannotWriteIsNamed)
{
    writeFile(transferFile(), lines({line("101", "08:00")}));
    const QString folder = root() + QStringLiteral("/Pendrake");
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const TransferOutcome outcome = transferAsClerk();
    // Put back before the checks, as a failed ASSERT would leave the test with a folder in which
    // nothing can be deleted.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);

    EXPECT_EQ(outcome.status, Status::CannotOpen);
    ASSERT_TRUE(messages.last());
    EXPECT_TRUE(
        messages.last()->text.startsWith(u'"' + folder + QStringLiteral("\" klasörüne yazılamıyor (")))
        << messages.last()->text.toStdString();
    EXPECT_TRUE(messages.last()->text.contains(QStringLiteral("izinleri 0555")));
    EXPECT_EQ(readFile(transferFile()), lines({line("101", "08:00")}));
}

// Leftovers of two kinds are removed, the copies of a mark and of a log, while the log itself
// stays. A mark kept in a file beside the working file is still honoured and then removed.
TEST_F(TransferFilesTest, WhatDeadImportsOfEarlierVersionsLeftGoes)
{
    const QString oldMarkCopy =
        TransferHandOver::workingName(transferFile(), 1) + QStringLiteral(".okunan.Ab3dE9");
    const QString oldLogCopy = root() + QStringLiteral("/Temp/TR122026.Tnf.xY12ab");
    const QString log = root() + QStringLiteral("/Temp/TR122026.Tnf");
    for (const QString& path : {oldMarkCopy, oldLogCopy, log})
        writeFile(path, "x");
    // A working file with its earlier mark: what the mark says is stored is not read again.
    const QString working = TransferHandOver::workingName(transferFile(), 2);
    writeFile(working, lines({line("101", "08:00"), line("102", "08:00")}));
    // The mark is a byte count written as text. Here it is the length of the first line, so the
    // import starts at the line of card 102 and accepts 1.
    writeFile(TransferHandOver::oldMarkName(working),
              QByteArray::number(lines({line("101", "08:00")}).size()));

    EXPECT_EQ(transferAgain().counters.accepted, 1);
    EXPECT_EQ(stays(), QStringList{"102 02.03 08:00/480 > - 001"});
    EXPECT_FALSE(QFileInfo::exists(oldMarkCopy));
    EXPECT_FALSE(QFileInfo::exists(oldLogCopy));
    EXPECT_FALSE(QFileInfo::exists(TransferHandOver::oldMarkName(working)));
    EXPECT_EQ(workingFiles(), QStringList{});
    // The log may have grown through this import, so the check is for its old beginning and not
    // for equal content.
    EXPECT_TRUE(readFile(log).startsWith("x"));
}

} // namespace
