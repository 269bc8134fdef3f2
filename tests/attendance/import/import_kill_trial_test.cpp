// A trial of kills: the import is killed again and again at every step of its hand-over while
// terminal programs write, one holding the file open and pausing, one appending line by line as
// the drivers do; then imports run to the end. Every line written must be stored once, listed
// once in the transfer log, and never counted or logged as a reject unless it is one. It prints
// its figures. TULVANEX_KILL_TRIAL_KILLS sets how many kills (60 by default).
#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>

#include "attendance/import/transfer_hand_over.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "tests/attendance/import/import_child_run.h"
#include "tests/attendance/import/import_fixture.h"
#include "tests/attendance/import/transfer_writers.h"

namespace {

struct Step {
    const char* name;
    int times; // how often it may come in one import
};
// Every step of an import, each block's steps up to three times (two reject logs, the transfer log).
const Step kSteps[] = {{"Locked", 1},       {"LeftDone", 1},     {"Taken", 1},       {"BlocksWritten", 1},
                       {"Committed", 1},    {"LogSizeNamed", 3}, {"LogAppended", 3}, {"LogCompleted", 3},
                       {"FileReleased", 2}, {"Done", 1}};

class ImportKillTrial : public ImportTest {
protected:
    ImportKillTrial()
    {
        setKeyMode(true);
        addGroup(1, 6 * 60, 18 * 60, 0);
        dmod().runAction([](Transaction& t) {
            Statement insert(t, QStringLiteral("insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM, GRUP) "
                                               "values (?, ?, 'Ada', 'Kaya', 0, 1)"));
            for (int card = 101; card <= 200; ++card)
                insert.setInt(0, card)
                    .setText(1, QStringLiteral("%1").arg(card, 10, 10, QLatin1Char('0')))
                    .execute();
        });
    }

    ChildRun runImport(const QStringList& stop) { return ChildRun::run(root(), db.path(), stop); }

    // The lines of the logs matching the pattern, without their headers and empty lines.
    QMap<QByteArray, int> logLines(const QString& pattern) const
    {
        static const QByteArray header(33, '*');
        QMap<QByteArray, int> lines;
        const QRegularExpression name(pattern);
        for (const QString& file : QDir(root() + QStringLiteral("/Temp")).entryList(QDir::Files)) {
            if (!name.match(file).hasMatch())
                continue;
            for (const QByteArray& l : transferLines(readFile(root() + QStringLiteral("/Temp/") + file))) {
                if (!l.isEmpty() && !l.startsWith(header))
                    ++lines[l];
            }
        }
        return lines;
    }
};

QByteArray punch(int card, int day, const char* time)
{
    return QByteArray("001,") + QByteArray::number(card).rightJustified(10, '0') + ",1," +
           QDate(2020, 1, 1).addDays(day).toString(QStringLiteral("yyyy/MM/dd")).toLatin1() + ',' + time +
           ":00";
}

TEST_F(ImportKillTrial, EveryLineIsStoredAndLoggedOnceWhereverTheImportIsKilled)
{
    const int wantedKills = qEnvironmentVariableIsSet("TULVANEX_KILL_TRIAL_KILLS")
                                ? qEnvironmentVariableIntValue("TULVANEX_KILL_TRIAL_KILLS")
                                : 60;
    QElapsedTimer clock;
    clock.start();
    // The held-open writer's lines: cards 101-150 at 08:00. The appending one's: cards 151-200
    // at 09:00, and every seventh line a card of nobody, a reject.
    QList<QByteArray> held;
    for (int i = 0; i < 100000; ++i)
        held << punch(101 + i % 50, i / 50, "08:00") + "\r\n";
    QList<QByteArray> appended;
    for (int i = 0; i < 100000; ++i)
        appended << (i % 7 == 6
                         ? punch(999, i / 50, QString::asprintf("10:%02d", i % 60).toLatin1().constData())
                         : punch(151 + i % 50, i / 50, "09:00")) +
                        "\r\n";
    HeldOpenWriter holding(transferFile(), held);
    AppendingWriter appending(transferFile(), appended);

    QRandomGenerator random(34);
    int heldWritten = 0;
    int kills = 0;
    int placed = 0;
    int finished = 0;
    QMap<QString, int> killsAt;
    ImportCounters counted;
    QString shown;
    for (int run = 0; kills < wantedKills; ++run) {
        // The held writer writes a few lines, or pauses for a while.
        if (random.bounded(3) != 0) {
            const int count = int(random.bounded(1, 30));
            holding.write(count);
            heldWritten += count;
        }
        // Every fifth import is let run to its end; the others die at the steps in turn.
        const bool toTheEnd = run % 5 == 4;
        const Step& step = kSteps[placed % std::size(kSteps)];
        const int time = 1 + (placed / int(std::size(kSteps))) % step.times;
        if (!toTheEnd)
            ++placed;
        const ChildRun outcome =
            toTheEnd
                ? runImport({})
                : runImport({QStringLiteral("stop"), QString::fromLatin1(step.name), QString::number(time)});
        if (outcome.killed) {
            ++kills;
            ++killsAt[QStringLiteral("%1 %2").arg(QLatin1String(step.name)).arg(time)];
        } else {
            ++finished;
            counted.repeatedCard += outcome.counters.repeatedCard;
            shown += outcome.messages;
        }
    }
    const int appendedWritten = appending.stop();
    ASSERT_GT(appendedWritten, 0);
    holding.letGo();

    // Imports to the end: until one finds nothing and nothing is left beside the files.
    int last = 0;
    for (; last < 20; ++last) {
        const ChildRun outcome = runImport({});
        ASSERT_FALSE(outcome.killed);
        counted.repeatedCard += outcome.counters.repeatedCard;
        shown += outcome.messages;
        if (outcome.counters == ImportCounters{} && workingFiles().isEmpty())
            break;
    }
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(counted.repeatedCard, 0);
    EXPECT_EQ(workingFiles(), QStringList{});
    EXPECT_EQ(QDir(root() + QStringLiteral("/Temp")).entryList({QStringLiteral("*.blok*")}, QDir::Files),
              QStringList{});

    // What was written, each line once: the punches and the cards of nobody.
    QMap<QByteArray, int> valid;
    QMap<QByteArray, int> rejects;
    QSet<QString> punches;
    for (const QByteArray& l : held.mid(0, heldWritten) + appended.mid(0, appendedWritten)) {
        const QByteArray bare = l.chopped(2);
        if (bare.mid(4, 10) == "0000000999") {
            ++rejects[bare];
            continue;
        }
        ++valid[bare];
        punches << QString::fromLatin1(bare.mid(4, 10) + ' ' + bare.mid(17, 10) + ' ' + bare.mid(28, 5));
    }
    ASSERT_EQ(punches.size(), valid.size());
    // Stored once each.
    const ResultSet rows = dmod().read(QStringLiteral("select PKNO, GTARIH, GSAAT from GIRCIK"));
    QSet<QString> stored;
    for (const QVariantList& r : rows.rows())
        stored << r[0].toString() + u' ' + r[1].toDate().toString(QStringLiteral("yyyy/MM/dd")) + u' ' +
                      r[2].toString();
    EXPECT_EQ(rows.rowCount(), punches.size());
    EXPECT_EQ(stored, punches);
    // Listed once in the transfer log; the rejects once in each reject log, and nothing else.
    EXPECT_EQ(logLines(QStringLiteral(R"(^TR\d{6}\.Tnf$)")), valid);
    EXPECT_EQ(logLines(QStringLiteral(R"(^ER\d{4}\.Err$)")), rejects);
    EXPECT_EQ(logLines(QStringLiteral(R"(^ER\D+\d{4}\.Err$)")), rejects);

    QStringList where;
    for (auto it = killsAt.cbegin(); it != killsAt.cend(); ++it)
        where << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    std::printf("kill trial: %d kills (%s), %d imports ran to their end during the trial and %d after it; "
                "%d lines written by the held-open writer, %d by the appending one (%lld rejects); %d "
                "punches stored, %d transfer-log lines; %.1f s\n",
                kills, qPrintable(where.join(QStringLiteral(", "))), finished, last + 1, heldWritten,
                appendedWritten, qint64(rejects.size()), rows.rowCount(), int(valid.size()),
                double(clock.elapsed()) / 1000);
}

} // namespace
