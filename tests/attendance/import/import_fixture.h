/*
 * Gives import tests a program root with its folders, a database and a transfer file, and turns
 * the results into text that is easy to compare. A test adds groups, persons and cards, then calls
 * transfer(), which appends punch lines to the transfer file and runs the real import in this
 * process at a fixed moment. What the run reported is in the observer and the messages, and what
 * it stored is read back by stays() and leaves(). The observer is new for each run, while the
 * messages, the database and the files carry over to the next one.
 */
#pragma once

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

#include "attendance/import/import_marks.h"
#include "attendance/import/import_progress.h"
#include "attendance/import/transfer_run.h"
#include "attendance/layouts/terminal_layout.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"

// What the import window would show of a run.
class RecordingObserver : public ImportObserver {
public:
    void importStarting() override { ++starts; }
    void linesToRead(int count) override { toRead = count; }
    void lineRead() override
    {
        // Counted before the hook is called, so the hook sees 1 at the first line. A run that
        // starts over does not set it back, so a hook meant for the first attempt can also look at
        // starts.
        ++read;
        if (onLineRead)
            onLineRead(read);
    }
    void lineAccepted(const QString& line, const ImportCounters&) override { accepted << line; }
    // Only counts and returns at once, so an import that waits before another attempt does not
    // slow the test down.
    void pause(int) override { ++pauses; }
    void lineRejected(const RejectedLine& rejected, const ImportCounters&) override
    {
        rejects << rejected.reason + QStringLiteral(" | ") + rejected.value;
    }

    int starts = 0;
    int pauses = 0;
    // Stays -1 until the run names a count, which tells "never said" from "no lines".
    int toRead = -1;
    int read = 0;
    QStringList accepted;
    QStringList rejects;
    std::function<void(int)> onLineRead;
};

// A suite database below a program root, a terminal type with the drivers' layout whose
// transfer file lies in the root, and the rows the import looks up.
class ImportTest : public ::testing::Test {
protected:
    static inline const QDate kDay{2026, 3, 2};
    // The clock of imports run in this process. It is months after kDay, so a log named after the
    // moment cannot be mistaken for one named after the punches.
    static inline const QDateTime kMoment{QDate(2026, 12, 17), QTime(9, 5, 7)};

    ImportTest()
    {
        layout = driverLineLayout();
        layout.name = QStringLiteral("PENDRAKE");
        layout.transferFile = root() + QStringLiteral("/Pendrake/AccessFile.txt");
        QDir().mkpath(root() + QStringLiteral("/Pendrake"));
        QDir().mkpath(root() + QStringLiteral("/Data"));
        QDir().mkpath(root() + QStringLiteral("/Temp"));
    }

    QString root() const { return db.folder().path(); }
    TDmod& dmod() { return db.dmod(); }
    void run(const QString& sql, const QVariantList& params = {}) { db.dmod().RunStatement(sql, params); }
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return db.dmod().readValue(sql, params).toLongLong();
    }

    void setKeyMode(bool on)
    {
        // Replaces the whole settings file, so other settings a test needs have to be written
        // after this call.
        writeFile(root() + QStringLiteral("/Data/Settings.ini"),
                  QByteArray("[Options]\r\nKey=") + (on ? "1" : "0") + "\r\n");
    }
    // A group with one shift window "hh:mm"-"hh:mm" (an end before the start runs past
    // midnight) and its day-turn time, restricted to the terminal when given.
    void addGroup(int code, int start, int end, int dayTurn, const QString& terminal = {})
    {
        // Times are minutes from midnight. A night window of 1320 to 360 (22:00 to 06:00) is
        // stored with the end 360 + 1440 = 1800; equal start and end are stored as they are.
        run(QStringLiteral("insert into GRUP (KOD, AD, VAD1, BASSAAT1, BITSAAT1, GDSAAT1, MKOD) "
                           "values (?, ?, 'V', ?, ?, ?, ?)"),
            {code, QStringLiteral("G%1").arg(code), start, end < start ? end + 1440 : end, dayTurn,
             terminal});
    }
    void addPerson(int ps, const QString& card, std::optional<int> group = std::nullopt)
    {
        run(QStringLiteral(
                "insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM, GRUP) values (?, ?, 'Ada', 'Kaya', 0, ?)"),
            {ps, card, group ? QVariant(*group) : QVariant()});
    }
    void addDepartmentCard(const QString& card, int department, int timeOut = 0)
    {
        // The department goes into ALAN, and the import copies it to BOLUM of the marked row,
        // where stays() shows it as "B4" for department 4.
        run(QStringLiteral("insert into MKART (KART, TOLERANS, KTUR, ALAN) values (?, ?, 'Bölüm Kartı', ?)"),
            {card, timeOut, department});
    }
    // ITIP "T" whole day (ISURE minutes, none when empty), else hourly (MAK minutes).
    void addLeaveCard(const QString& card, const QString& durationKind, std::optional<int> minutes,
                      int timeOut = 0)
    {
        // The length goes into ISURE for a whole-day card and into MAK for an hourly one, and the
        // other column is null. No minutes leave both null, which is not the same as 0.
        const bool wholeDay = durationKind == QLatin1String("T");
        const QVariant length = minutes ? QVariant(*minutes) : QVariant();
        run(QStringLiteral(
                "insert into MKART (KART, TOLERANS, KTUR, MAK, ALAN, ITUR, MAZERET, ISURE, ITIP, CIKIS) "
                "values (?, ?, 'İzin Kartı', ?, 7, 'Mazeret', 'Doktor', ?, ?, '-1')"),
            {card, timeOut, wholeDay ? QVariant() : length, wholeDay ? length : QVariant(), durationKind});
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // A failed assertion leaves only this helper: the test itself goes on with the file
        // unwritten.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static void appendFile(const QString& path, const QByteArray& bytes)
    {
        // Append creates a missing file and keeps lines that no import has taken yet, as when a
        // terminal program goes on writing.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write(bytes);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        // A missing file reads as empty, so a log that was never written simply contains no lines.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A line as the drivers write it: "ttt,cccccccccc,k,yyyy/mm/dd,hh:mm:ss".
    static QByteArray line(const char* card, const char* time, const QDate& day = kDay, const char* key = "1",
                           const char* terminal = "001")
    {
        // line("101", "08:00") gives "001,0000000101,1,2026/03/02,08:00:00". The padding makes
        // short numbers match the ten-digit cards in the database.
        return QByteArray(terminal) + ',' + QByteArray(card).rightJustified(10, '0') + ',' + key + ',' +
               day.toString(QStringLiteral("yyyy/MM/dd")).toLatin1() + ',' + time + ":00";
    }
    static QByteArray lines(const QList<QByteArray>& list)
    {
        QByteArray bytes;
        // An empty entry becomes a blank line, which the import reads without storing a punch.
        for (const QByteArray& l : list)
            bytes += l + "\r\n";
        return bytes;
    }

    QString transferFile() const { return layout.transferFile; }

    // The working files the import has taken over, oldest first.
    QStringList workingFiles() const
    {
        const QFileInfo transfer(transferFile());
        const QString prefix = transfer.fileName() + QStringLiteral(".aktarim");
        QList<std::pair<qint64, QString>> numbered;
        for (const QString& name : transfer.dir().entryList({prefix + u'*'}, QDir::Files)) {
            bool isNumber = false;
            // Sorted by number and not by name, or 10 would come before 9. A name whose rest is
            // not a number is left out.
            const qint64 number = name.mid(prefix.size()).toLongLong(&isNumber);
            if (isNumber)
                numbered.append({number, transfer.dir().filePath(name)});
        }
        std::sort(numbered.begin(), numbered.end());
        QStringList paths;
        for (const auto& [number, path] : numbered)
            paths << path;
        return paths;
    }
    // What the database says is stored of a working file; -1 without a mark.
    qint64 storedMark(const QString& workingFile)
    {
        const QVariant stored =
            db.dmod().readValue(QStringLiteral("select OKUNAN from AKTARIMDOSYA where KIMLIK = ?"),
                                {ImportMarks::fileKey(workingFile)});
        return stored.isNull() ? -1 : qint64(stored.toDouble());
    }

    // "Transfer" over the lines (appended to the transfer file) with the tolerance.
    TransferOutcome transfer(const QList<QByteArray>& list, int tolerance = 5)
    {
        appendFile(transferFile(), lines(list));
        return transferAgain(tolerance);
    }
    TransferOutcome transferAgain(int tolerance = 5)
    {
        // Expectations after a run concern that run alone. The hook is copied in again after the
        // reset, so a test sets the fixture's onLineRead and not the observer's.
        observer = RecordingObserver{};
        observer.onLineRead = onLineRead;
        const TransferRequest request{root(), layout, QString::number(tolerance), QStringLiteral("TEST"), {}};
        return runTransfer(dmod(), messages, request, observer, [this] { return moment; });
    }

    // The GIRCIK rows by SIRA: "card entry-day entry-time (minutes) - exit-day exit-time (minutes) MKOD
    // BOLUM".
    QStringList stays()
    {
        const ResultSet rows =
            dmod().read(QStringLiteral("select PKNO, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, CDAKIKA, MKOD, "
                                       "BOLUM from GIRCIK order by SIRA"));
        QStringList out;
        for (const QVariantList& r : rows.rows()) {
            // Reads three neighbouring columns, the date, the time and the minutes, starting at 1
            // for the entry and at 4 for the exit. A null date makes the whole side "-".
            const auto side = [&](int day) {
                if (r[day].isNull())
                    return QStringLiteral("-");
                return r[day].toDate().toString(QStringLiteral("dd.MM")) + u' ' + r[day + 1].toString() +
                       u'/' + r[day + 2].toString();
            };
            // An open entry reads "102 02.03 08:10/490 > - 001". Only the last three card digits
            // are shown, so test cards have to differ in those.
            QString text = r[0].toString().right(3) + u' ' + side(1) + QStringLiteral(" > ") + side(4) +
                           u' ' + r[7].toString();
            if (!r[8].isNull())
                text += QStringLiteral(" B") + r[8].toString();
            out << text;
        }
        return out;
    }
    // The OZELIZIN rows by SIRA: "card day start/minutes-end/minutes duration/minutes TIP MAZERET OTOCIK".
    QStringList leaves()
    {
        const ResultSet rows = dmod().read(QStringLiteral(
            "select PKNO, TARIH, BASSAAT, BASDAKIKA, BITSAAT, BITDAKIKA, SURESAAT, SUREDAKIKA, EBALAN, "
            "TIP, MAZERET, OTOCIK from OZELIZIN order by SIRA"));
        QStringList out;
        for (const QVariantList& r : rows.rows()) {
            QStringList parts{r[0].toString().right(3), r[1].toDate().toString(QStringLiteral("dd.MM"))};
            // Columns 2 to 7 are three pairs: start, end and length. An empty pair still gives a
            // lone "/", so the positions in the text stay the same for hourly and whole-day
            // leaves.
            for (int i = 2; i < 8; i += 2)
                parts << r[i].toString() + u'/' + r[i + 1].toString();
            for (int i = 8; i < 12; ++i)
                parts << r[i].toString();
            out << parts.join(u' ');
        }
        return out;
    }

    // Declared first, so it outlives the other members when they are destroyed.
    FixtureTest db;
    ScriptedMessageService messages;
    TerminalLayout layout;
    QDateTime moment = kMoment; // when "Transfer" is pressed
    RecordingObserver observer;
    std::function<void(int)> onLineRead;
};
