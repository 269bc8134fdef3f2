/*
 * Runs whole imports of a transfer file against a test database and checks what they leave behind:
 * entry/exit rows, logs, audit records, settings, messages and working files. An import takes the
 * punches into a working file, stores them together with a mark of how far that file was taken,
 * and fills the logs from blocks written before the commit. Several tests break this path at
 * different steps, through a per-line hook, database triggers or a replaced sync function, and
 * then import again to see that no punch is lost or stored twice.
 */
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cerrno>

#include "attendance/import/import_logs.h"
#include "attendance/import/transfer_hand_over.h"
#include "core/audit/audit_list.h"
#include "core/audit/audit_log.h"
#include "core/platform/file_identity.h"
#include "core/platform/text_encoding.h"
#include "tests/attendance/import/import_fixture.h"

namespace {

using Status = TransferOutcome::Status;

// Person 101 is in a group open to every terminal, person 102 in one bound to terminal 001, and
// card 900 is a special card that stands for no person. The tests rely on this setup to reach the
// different reject reasons.
class TransferRunTest : public ImportTest {
protected:
    TransferRunTest()
    {
        addGroup(1, 6 * 60, 18 * 60, 0);
        addGroup(2, 6 * 60, 18 * 60, 0, QStringLiteral("001"));
        addPerson(1, QStringLiteral("0000000101"), 1);
        addPerson(2, QStringLiteral("0000000102"), 2);
        addDepartmentCard(QStringLiteral("0000000900"), 4);
    }

    // Reads the audit file kept under the name TEST, which the requests built in these tests also
    // carry. An import that is refused or fails is expected to leave it without records.
    QList<TAuditRecord> auditRecords()
    {
        return readAuditFile(auditFileName(root(), QStringLiteral("TEST")));
    }
};

TEST_F(TransferRunTest, EveryRejectReasonWithItsValueAndCounter)
{
    // The order matters: 08:02 is a repeat because 08:00 was accepted just before it, and that
    // refusal in turn leaves the last 900 without a person.
    const QList<QByteArray> file = {
        line("101", "24:00"),                                                        // hour past the day
        line("101", "08:60"),                                                        // minute past the hour
        line("101", "8a:00"),                                                        // not digits
        line("101", "08:00", QDate(2026, 2, 1)).replace("2026/02/01", "2026/02/30"), // no such day
        line("999", "08:00"),                                                        // card of nobody
        QByteArray("001,       101,1,2026/03/02,08:00:00"),                          // blanks are not zeros
        line("900", "08:00"),                   // special card before any person
        line("102", "08:00", kDay, "1", "002"), // restricted to terminal 001
        line("101", "08:00"),
        line("101", "08:02"), // within the tolerance
        line("900", "08:03"), // after a refused punch: no person
    };
    const TransferOutcome outcome = transfer(file);
    EXPECT_EQ(outcome.status, Status::Done);
    EXPECT_EQ(observer.rejects, (QStringList{
                                    "Geçersiz Saat | 24:00",
                                    "Geçersiz Saat | 08:60",
                                    "Geçersiz Saat | 8a:00",
                                    "Geçersiz Tarih | 30.02.2026",
                                    "Tanımsız Kart | 0000000999",
                                    "Tanımsız Kart |        101",
                                    "Geçersiz M. Kartı | 0000000900",
                                    "Geçersiz Terminal | 002",
                                    "Kart Tekrarı | 08:02",
                                    "Geçersiz M. Kartı | 0000000900",
                                }));
    // The counters account for all eleven lines. The three bad times and the bad date share
    // invalidDateTime, and 4 + 2 + 2 + 1 + 1 rejects plus 1 accepted line make 11.
    ImportCounters expected;
    expected.accepted = 1;
    expected.invalidDateTime = 4;
    expected.unknownCard = 2;
    expected.invalidSpecialCard = 2;
    expected.invalidTerminal = 1;
    expected.repeatedCard = 1;
    EXPECT_EQ(outcome.counters, expected);
    // A stay reads as person, entry day, entry time with the same time in minutes, then the exit
    // or a dash, then the terminal. Here 08:00 is 8 * 60 = 480.
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > - 001"});
    // Rejected lines count as read too, so the progress reaches the full number of lines.
    EXPECT_EQ(observer.read, file.size());
    EXPECT_EQ(observer.toRead, file.size());
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(TransferRunTest, BytesWindows1254LeavesUndefinedRejectTheirLineOnly)
{
    // Person 101's group has no terminal restriction: its terminal code would be stored.
    QList<QByteArray> file;
    QStringList rejects;
    // Each byte goes once into a card number and twice into a terminal code, for person 101
    // without a restriction and for 102 with one. That makes 7 * 3 = 21 rejects, expected in the
    // order of the file.
    for (const char undefined : {'\x81', '\x8D', '\x8E', '\x8F', '\x90', '\x9D', '\x9E'}) {
        // One byte replaces one byte, so the card keeps its ten places and fails for its content,
        // not its length. The length 1 has to be passed because undefined is a single char with no
        // zero after it.
        const QByteArray card = QByteArray("0000000101").replace(7, 1, &undefined, 1);
        const QByteArray terminal = QByteArray("001").replace(1, 1, &undefined, 1);
        file << line(card.constData(), "07:00") << line("101", "07:00", kDay, "1", terminal.constData())
             << line("102", "07:00", kDay, "1", terminal.constData());
        rejects << QStringLiteral("Tanımsız Kart | ") + decodeWindows1254(card)
                << QStringLiteral("Geçersiz Terminal | ") + decodeWindows1254(terminal)
                << QStringLiteral("Geçersiz Terminal | ") + decodeWindows1254(terminal);
    }
    // A good line behind the bad ones shows that the import goes on after them and can still store
    // what it accepted.
    file << line("101", "08:00");
    const TransferOutcome outcome = transfer(file);
    EXPECT_EQ(outcome.status, Status::Done);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(observer.rejects, rejects);
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > - 001"});
    // The rejected lines are logged as read.
    EXPECT_TRUE(readFile(root() + QStringLiteral("/Temp/ER2026.Err")).contains(lines(file.mid(0, 3))));

    // Nothing is left to block the next import.
    EXPECT_EQ(transfer({line("101", "17:00")}).status, Status::Done);
    // The 17:00 punch closes the row that the first import opened, so pairing works across
    // imports.
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001"});
}

TEST_F(TransferRunTest, ControlCharactersInTheTerminalCodeFailTheTerminalCheck)
{
    QList<QByteArray> file;
    QStringList rejects;
    // Person 101 may use any terminal, so these refusals come from the characters themselves and
    // not from the restriction of a group.
    for (const char control : {'\x00', '\x01', '\t', '\x1F', '\x7F'}) {
        // The terminal code is the line's first three bytes.
        QByteArray withControl = line("101", "07:00");
        // Set by index, the zero byte is a byte like any other; in a code passed as a C string it
        // would end the text.
        withControl[1] = control;
        file << withControl;
        rejects << QStringLiteral("Geçersiz Terminal | ") + decodeWindows1254(withControl.left(3));
    }
    file << line("101", "08:00");
    const TransferOutcome outcome = transfer(file);
    EXPECT_EQ(outcome.counters.invalidTerminal, 5);
    EXPECT_EQ(observer.rejects, rejects);
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > - 001"});
}

TEST_F(TransferRunTest, LogsAreWrittenByteExact)
{
    const QByteArray accepted = line("101", "08:00");
    const QByteArray rejected = line("999", "08:00");
    transfer({accepted, rejected, line("101", "17:00")});
    // The header in Windows-1254: "Aralık" and "Perşembe" are one byte a letter.
    const QByteArray stamp = QByteArray("17 Aral\xFDk 2026 Per\xFE"
                                        "embe 09:05:07");
    const QByteArray head = QByteArray(33, '*') + "  " + stamp + ' ' + QByteArray(32, '*') + "\r\n";
    // The first \r\n ends the last line itself. After it a block of rejects closes with two blank
    // lines, a block of accepted lines with one.
    const QByteArray rejects = head + rejected + "\r\n\r\n\r\n";
    // The log names follow the moment of the import, December 2026, although the punches are from
    // March. Rejects go to a monthly and a yearly file with the same bytes.
    EXPECT_EQ(readFile(root() + QStringLiteral("/Temp/ERAralık2026.Err")), rejects);
    EXPECT_EQ(readFile(root() + QStringLiteral("/Temp/ER2026.Err")), rejects);
    EXPECT_EQ(readFile(root() + QStringLiteral("/Temp/TR122026.Tnf")),
              head + accepted + "\r\n" + line("101", "17:00") + "\r\n\r\n");

    // A second import appends its own blocks.
    transfer({line("888", "09:00")});
    EXPECT_EQ(readFile(root() + QStringLiteral("/Temp/ER2026.Err")),
              rejects + head + line("888", "09:00") + "\r\n\r\n\r\n");
}

TEST_F(TransferRunTest, AnImportAppendsItsBlocksAndLeavesWhatTheLogsHeld)
{
    transfer({line("101", "08:00"), line("999", "08:00")});
    const QString log = root() + QStringLiteral("/Temp/TR122026.Tnf");
    const QByteArray before = readFile(log);
    // Equal content would not tell an append from a copy put in the log's place, so the identity
    // of the file is noted as well.
    const QString identity = fileIdentity(log);
    transfer({line("101", "17:00")});
    // The same file, grown: nothing of it was copied and written anew.
    EXPECT_EQ(fileIdentity(log), identity);
    EXPECT_TRUE(readFile(log).startsWith(before));
    EXPECT_GT(readFile(log).size(), before.size());
}

TEST_F(TransferRunTest, BlankLinesOnly)
{
    // Blank lines are neither accepted nor rejected, so no counter moves and no log appears. The
    // import still counts as done: its date goes into the settings and one audit record is
    // written.
    const TransferOutcome outcome = transfer({"", "   ", "\t"});
    EXPECT_EQ(outcome.status, Status::Done);
    EXPECT_EQ(outcome.counters, ImportCounters{});
    EXPECT_TRUE(observer.rejects.isEmpty());
    // QFileInfo gives size 0 for a missing file too, so this holds whether the file was emptied or
    // is gone.
    EXPECT_EQ(QFileInfo(transferFile()).size(), 0);
    EXPECT_TRUE(QDir(root() + QStringLiteral("/Temp")).entryList({"*.Err", "*.Tnf"}).isEmpty());
    // The text stops before the ı of the month, so the check does not depend on how the settings
    // encode that letter.
    EXPECT_TRUE(readFile(root() + QStringLiteral("/Data/Settings.ini")).contains("LoadedDate=17 Aral"));
    const QList<TAuditRecord> audit = auditRecords();
    ASSERT_EQ(audit.size(), 1);
    EXPECT_EQ(audit[0].LogKind, akAttendance);
    EXPECT_EQ(audit[0].LogText,
              QStringLiteral("Saatten Bilgi Aktarma. Aktarılan Kayıt : 0 Tanımsız Kart : 0 Geçersiz "
                             "Tarih ve Saat : 0 Kart Tekrarı : 0"));
}

TEST_F(TransferRunTest, CheckOrderOfTheButton)
{
    // The type is checked first, even when the file is missing too.
    RecordingObserver unused;
    // One thing is put right per step, and the status moves on from the type to the file to the
    // tolerance.
    TransferRequest request{root(), std::nullopt, QStringLiteral("5"), QStringLiteral("TEST"), {}};
    EXPECT_EQ(runTransfer(dmod(), messages, request, unused).status, Status::NoType);
    EXPECT_EQ(messages.last()->caption, QStringLiteral("Saat Tipi Hatası"));

    request.layout = layout;
    EXPECT_EQ(runTransfer(dmod(), messages, request, unused).status, Status::NoFile);
    EXPECT_EQ(messages.last()->caption, QStringLiteral("Dosya Hatası"));
    EXPECT_TRUE(messages.last()->text.startsWith(u'"' + transferFile() +
                                                 QStringLiteral("\" İsimli dosya bulunamıyor.")));

    writeFile(transferFile(), lines({line("101", "08:00")}));
    request.toleranceText = QStringLiteral("a");
    EXPECT_EQ(runTransfer(dmod(), messages, request, unused).status, Status::BadTolerance);
    // None of the three refusals got as far as reading: the observer saw no start, nothing was
    // audited and the file keeps its bytes.
    EXPECT_EQ(unused.starts, 0);
    EXPECT_TRUE(auditRecords().isEmpty());
    EXPECT_EQ(readFile(transferFile()), lines({line("101", "08:00")}));
}

TEST_F(TransferRunTest, AToleranceThatIsNoMinuteCountIsRefusedWithItsReason)
{
    writeFile(transferFile(), lines({line("101", "08:00")}));
    // Text that is no number and empty text share one reason. -1 is a whole number but lies below
    // the lowest value allowed, 0, and gets a reason of its own.
    const struct {
        const char* tolerance;
        const char* text;
    } cases[] = {
        {"a", "Tolerans dakikası bir tam sayı olmalıdır."},
        {"", "Tolerans dakikası bir tam sayı olmalıdır."},
        {"-1", "Tolerans dakikası 0 veya daha büyük olmalıdır."},
    };
    for (const auto& c : cases) {
        const TransferRequest request{
            root(), layout, QString::fromUtf8(c.tolerance), QStringLiteral("TEST"), {}};
        EXPECT_EQ(runTransfer(dmod(), messages, request, observer).status, Status::BadTolerance)
            << c.tolerance;
        ASSERT_TRUE(messages.last());
        EXPECT_EQ(messages.last()->text, QString::fromUtf8(c.text)) << c.tolerance;
    }
    EXPECT_EQ(readFile(transferFile()), lines({line("101", "08:00")}));
}

TEST_F(TransferRunTest, AnErrorHalfwayLeavesTheDatabaseAndThePunchesForTheNextImport)
{
    const QList<QByteArray> file = {line("101", "08:00"), line("102", "08:10"), line("101", "17:00"),
                                    line("102", "17:10")};
    // Throwing at the second of four lines stops the import when it has already worked on some
    // punches, so there is something to undo.
    onLineRead = [](int read) {
        if (read == 2)
            throw std::runtime_error("kesildi");
    };
    EXPECT_EQ(transfer(file).status, Status::Failed);
    EXPECT_EQ(messages.last()->text, QStringLiteral("kesildi"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIRCIK")), 0);
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/Temp/TR122026.Tnf")));
    EXPECT_TRUE(auditRecords().isEmpty());
    EXPECT_FALSE(readFile(root() + QStringLiteral("/Data/Settings.ini")).contains("LoadedDate"));
    // The punches now wait in the working file, whole and in their order. The mark of -1 says that
    // nothing of the file is recorded as stored.
    ASSERT_EQ(workingFiles().size(), 1);
    EXPECT_EQ(readFile(workingFiles()[0]), lines(file));
    EXPECT_EQ(storedMark(workingFiles()[0]), -1);

    onLineRead = nullptr;
    const TransferOutcome outcome = transferAgain();
    EXPECT_EQ(outcome.status, Status::Done);
    EXPECT_EQ(outcome.counters.accepted, 4);
    EXPECT_EQ(stays(), (QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001",
                                    "102 02.03 08:10/490 > 02.03 17:10/1030 001"}));
    // Stored to its end and held by nobody: it goes.
    EXPECT_EQ(workingFiles(), QStringList{});
    // A further run finds nothing to read: the counters are all zero, without even a repeat, and
    // the two rows stay as they are.
    EXPECT_EQ(transferAgain().counters, ImportCounters{});
    EXPECT_EQ(stays().size(), 2);
}

TEST_F(TransferRunTest, ACommitTheDatabaseRefusesKeepsThePunchesAndWritesNoLog)
{
    // The database refuses every commit that would store an entry/exit record.
    run(QStringLiteral("create exception REFUSED 'refused'"));
    // The trigger fires at the commit, when the rows are already written, so it tests the last
    // moment at which the database can refuse. Commits made while GIRCIK is empty still pass.
    run(QStringLiteral("create trigger REFUSE_COMMIT active on transaction commit as begin "
                       "if (exists(select 1 from GIRCIK)) then exception REFUSED; end"));
    const QList<QByteArray> file = {line("101", "08:00"), line("999", "08:05")};
    EXPECT_EQ(transfer(file).status, Status::Failed);
    EXPECT_TRUE(messages.last()->text.contains(QStringLiteral("refused")));
    ASSERT_EQ(workingFiles().size(), 1);
    EXPECT_EQ(readFile(workingFiles()[0]), lines(file));
    EXPECT_EQ(storedMark(workingFiles()[0]), -1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from AKTARIM")), 0);
    // The blocks written ahead of the commit are gone again, and the lock file alone remains.
    EXPECT_EQ(QDir(root() + QStringLiteral("/Temp")).entryList(QDir::Files), QStringList{"Aktarim.lock"});

    // This statement can commit although the trigger is still active, because the failed import
    // left no row in GIRCIK.
    run(QStringLiteral("drop trigger REFUSE_COMMIT"));
    EXPECT_EQ(transferAgain().status, Status::Done);
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > - 001"});
    const QByteArray head = ImportLogs::headerLine(kMoment) + "\r\n";
    EXPECT_EQ(readFile(root() + QStringLiteral("/Temp/TR122026.Tnf")), head + lines({file[0]}) + "\r\n");
    EXPECT_EQ(readFile(root() + QStringLiteral("/Temp/ER2026.Err")), head + lines({file[1]}) + "\r\n\r\n");
}

TEST_F(TransferRunTest, WhatWasTakenIsRecordedWithThePunchesOrNeither)
{
    // The database refuses to record what was taken of the files.
    run(QStringLiteral("create exception REFUSED 'refused'"));
    // This refusal hits the write of the mark, not the commit. The punches have to fall with it:
    // rows without a mark would let the next import take the same lines again.
    run(QStringLiteral("create trigger REFUSE_MARK for AKTARIMDOSYA active before insert or update as begin "
                       "exception REFUSED; end"));
    const QList<QByteArray> file = {line("101", "08:00"), line("999", "08:05")};
    EXPECT_EQ(transfer(file).status, Status::Failed);
    EXPECT_TRUE(messages.last()->text.contains(QStringLiteral("refused")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIRCIK")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from AKTARIM")), 0);
    ASSERT_EQ(workingFiles().size(), 1);
    EXPECT_EQ(readFile(workingFiles()[0]), lines(file));
    EXPECT_EQ(QDir(root() + QStringLiteral("/Temp")).entryList(QDir::Files), QStringList{"Aktarim.lock"});

    run(QStringLiteral("drop trigger REFUSE_MARK"));
    const TransferOutcome outcome = transferAgain();
    EXPECT_EQ(outcome.status, Status::Done);
    EXPECT_EQ(outcome.counters.accepted, 1);
    // Had the 08:00 of the first try stayed in the database, the same punch would now be a repeat.
    // The 0 shows that it was undone.
    EXPECT_EQ(outcome.counters.repeatedCard, 0);
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > - 001"});
    EXPECT_EQ(workingFiles(), QStringList{});
}

TEST_F(TransferRunTest, EveryLogBlockIsOnTheDiskBeforeItsImportCommitsAndInItsLogBeforeItsFileGoes)
{
    // What each sync found in its file.
    QMap<QString, QByteArray> synced;
    // syncData is shared by the whole process, so the guard puts the real function back even when
    // an ASSERT leaves the test early.
    const auto real = ImportLogs::syncData;
    const auto restore = qScopeGuard([&] { ImportLogs::syncData = real; });
    ImportLogs::syncData = [&](int handle) {
        // On Linux the link /proc/self/fd/N names the file behind descriptor N, and the number is
        // all this function is given. The file is read through a descriptor of its own, so bytes
        // still held in a buffer of the writer would be missing from the result.
        const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(handle));
        synced[QFileInfo(path).fileName()] = readFile(path);
        return real(handle);
    };
    const QString temp = root() + QStringLiteral("/Temp/");
    const QByteArray head = ImportLogs::headerLine(kMoment) + "\r\n";
    const QByteArray accepted = head + lines({line("101", "08:00")}) + "\r\n";
    const QByteArray rejected = head + lines({line("999", "08:05")}) + "\r\n\r\n";
    QMap<QString, QByteArray> syncedAtCommit;
    writeFile(transferFile(), lines({line("101", "08:00"), line("999", "08:05")}));
    TransferRequest request{root(), layout, QStringLiteral("5"), QStringLiteral("TEST"), {}};
    // The copy is made at the step where the blocks are written, so the later syncs of the logs
    // themselves do not mix with it.
    request.atStep = [&](ImportStep done) {
        if (done == ImportStep::BlocksWritten)
            syncedAtCommit = synced;
    };
    EXPECT_EQ(runTransfer(dmod(), messages, request, observer, [] { return kMoment; }).status, Status::Done);
    const auto blocks = syncedAtCommit.keys();
    // One block holds the accepted lines, and each of the two reject logs has one of its own.
    ASSERT_EQ(blocks.size(), 3) << blocks.join(u' ').toStdString();
    for (const QString& name : blocks) {
        EXPECT_TRUE(name.contains(QStringLiteral(".blok"))) << name.toStdString();
        EXPECT_EQ(syncedAtCommit[name], name.startsWith(QLatin1String("TR")) ? accepted : rejected)
            << name.toStdString();
    }
    // The last sync of each log must have found its final content; anything written after that
    // sync would make the two sides differ.
    for (const char* log : {"TR122026.Tnf", "ER2026.Err", "ERAralık2026.Err"})
        EXPECT_EQ(synced.value(QString::fromUtf8(log)), readFile(temp + QString::fromUtf8(log))) << log;

    // A sync the system refuses: before the commit nothing is stored; after it the block
    // waits for the next import, which puts it in its log once.
    const struct {
        const char* what;
        // Both patterns are tied to the end of the path, so the one for the log does not match a
        // block of that log, whose name goes on with .blok and a number.
        QRegularExpression refused;
        Status status;
        // Rows in GIRCIK after the try. Person 101's row from the import above is already there,
        // so 1 means the new punch was not stored and 2 means it was.
        int stored;
    } cases[] = {
        {"a block's file", QRegularExpression(QStringLiteral(R"(\.blok\d+$)")), Status::Failed, 1},
        {"the log", QRegularExpression(QStringLiteral(R"(/TR122026\.Tnf$)")), Status::Done, 2},
    };
    for (const auto& c : cases) {
        ImportLogs::syncData = [&](int handle) {
            if (c.refused.match(QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(handle)))
                    .hasMatch()) {
                // Fails the way a system call does: -1 as the result and the reason in errno.
                errno = EIO;
                return -1;
            }
            return real(handle);
        };
        messages.clear();
        // A refusal before the commit fails the import. One after it leaves the import Done, since
        // the punch is stored, but an error is shown in both cases.
        EXPECT_EQ(transfer({line("102", "08:10")}).status, c.status) << c.what;
        ASSERT_TRUE(messages.last()) << c.what;
        EXPECT_EQ(messages.last()->caption, QStringLiteral("Hata")) << c.what;
        EXPECT_EQ(count(QStringLiteral("select count(*) from GIRCIK")), c.stored) << c.what;
        ImportLogs::syncData = real;
        messages.clear();
        // With the real sync back, the next import takes the punch from its working file in the
        // first case, and in the second has just the waiting block to put in its log.
        EXPECT_EQ(transferAgain().status, Status::Done) << c.what;
        EXPECT_TRUE(messages.shown().isEmpty()) << c.what << messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(QDir(temp).entryList({QStringLiteral("*.blok*")}, QDir::Files), QStringList{}) << c.what;
        EXPECT_EQ(readFile(temp + QStringLiteral("TR122026.Tnf")).count(line("102", "08:10")), 1) << c.what;
        // Clears what this case left, so that the next one again starts from one row and a log
        // without the line. A stored 08:10 would also turn the same punch into a repeat.
        run(QStringLiteral("delete from GIRCIK where PKNO = '0000000102'"));
        QFile::remove(temp + QStringLiteral("TR122026.Tnf"));
    }
}

TEST_F(TransferRunTest, WorkingFilesOfSeveralFailedImportsAreTakenOldestFirst)
{
    // Both imports stop at the first line they read, so the second leaves its own working file
    // beside that of the first, and neither is stored.
    onLineRead = [](int) { throw std::runtime_error("kesildi"); };
    EXPECT_EQ(transfer({line("101", "08:00")}).status, Status::Failed);
    EXPECT_EQ(transfer({line("101", "17:00")}).status, Status::Failed);
    ASSERT_EQ(workingFiles().size(), 2);
    EXPECT_EQ(readFile(workingFiles()[1]), lines({line("101", "17:00")}));

    // The order decides: read the other way round, 17:00 would open a row of its own.
    onLineRead = nullptr;
    const TransferOutcome outcome = transfer({line("102", "08:00")});
    // One line from each of the two waiting files and the new line make 3.
    EXPECT_EQ(outcome.counters.accepted, 3);
    EXPECT_EQ(stays(),
              (QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001", "102 02.03 08:00/480 > - 001"}));
    // There is nothing left to store in this run, and after it no working file may remain.
    EXPECT_EQ(transferAgain().counters, ImportCounters{});
    EXPECT_EQ(workingFiles(), QStringList{});
}

TEST_F(TransferRunTest, ALogThatCannotBeWrittenStoresNothing)
{
    // A plain file in the folder's place keeps blocks and logs from being created there. rmdir
    // removes an empty folder only, so Temp must not have been written to before this.
    QDir(root()).rmdir(QStringLiteral("Temp"));
    writeFile(root() + QStringLiteral("/Temp"), "not a folder");
    EXPECT_EQ(transfer({line("101", "08:00")}).status, Status::Failed);
    EXPECT_EQ(messages.last()->caption, QStringLiteral("Hata"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIRCIK")), 0);
    // The check leaves open which of the two files holds the punch after the failure, but together
    // they must give it exactly once, neither lost nor doubled.
    EXPECT_EQ(readFile(transferFile()) +
                  (workingFiles().isEmpty() ? QByteArray() : readFile(workingFiles()[0])),
              lines({line("101", "08:00")}));
}

TEST_F(TransferRunTest, TheCopyHookCopiesWhatTheImportTakes)
{
    writeFile(root() + QStringLiteral("/Data/Settings.ini"),
              "[FileCopy]\r\nCopyStatus=1\r\nCopyFileName=Kopya.cpy\r\n[Order]\r\nStatus=1\r\n"
              "[MSAccess]\r\nStatus=1\r\n");
    EXPECT_EQ(transfer({line("101", "08:00")}).counters.accepted, 1);
    EXPECT_EQ(readFile(root() + QStringLiteral("/Kopya.cpy")), lines({line("101", "08:00")}));

    // The punches of a failed import are imported with the new ones, and copied with them.
    onLineRead = [](int) { throw std::runtime_error("kesildi"); };
    EXPECT_EQ(transfer({line("101", "17:00")}).status, Status::Failed);
    onLineRead = nullptr;
    EXPECT_EQ(transfer({line("102", "08:00")}).counters.accepted, 2);
    // The copy is written anew, not added to: the 08:00 of person 101 from the first import is no
    // longer in it. The punch that had waited stands before the new one.
    EXPECT_EQ(readFile(root() + QStringLiteral("/Kopya.cpy")),
              lines({line("101", "17:00"), line("102", "08:00")}));
    // The copy holds the persons' punches: never for every account of the machine.
    EXPECT_EQ(QFile::permissions(root() + QStringLiteral("/Kopya.cpy")) &
                  (QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(TransferRunTest, PunchesADriverAppendsDuringTheImportWaitForTheNext)
{
    onLineRead = [this](int read) {
        // Acts at the first line only, so each late punch is written once and while the import is
        // still running.
        if (read == 1) {
            // A driver that starts after the file was taken writes a fresh one; one that
            // had the file open still writes into the taken one.
            appendFile(transferFile(), lines({line("102", "17:10")}));
            appendFile(workingFiles()[0], lines({line("101", "17:00")}));
        }
    };
    const QList<QByteArray> first = {line("101", "08:00"), line("102", "08:10")};
    EXPECT_EQ(transfer(first).counters.accepted, 2);
    EXPECT_EQ(readFile(transferFile()), lines({line("102", "17:10")}));
    ASSERT_EQ(workingFiles().size(), 1);
    const QString working = workingFiles()[0];
    EXPECT_EQ(readFile(working), lines(first) + lines({line("101", "17:00")}));
    // The mark is a count of bytes. It ends with the two lines this import took, which leaves the
    // late 17:00 behind it for the next one.
    EXPECT_EQ(storedMark(working), lines(first).size());

    onLineRead = nullptr;
    // One punch comes from behind the mark in the working file and one from the fresh transfer
    // file, which makes 2. Each closes the row its person opened in the first import.
    EXPECT_EQ(transferAgain().counters.accepted, 2);
    EXPECT_EQ(stays(), (QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001",
                                    "102 02.03 08:10/490 > 02.03 17:10/1030 001"}));
    EXPECT_EQ(QFileInfo(transferFile()).size(), 0);
    EXPECT_EQ(transferAgain().counters, ImportCounters{});
    EXPECT_EQ(workingFiles(), QStringList{});
}

} // namespace
