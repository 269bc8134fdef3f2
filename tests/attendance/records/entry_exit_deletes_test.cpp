#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "attendance/records/entry_exit_window.h"
#include "core/data/identity_delete.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/ui/date_field.h"
#include "core/ui/list_rows_grid.h"
#include "core/ui/long_run_progress.h"
#include "tests/attendance/records/entry_exit_window_steps.h"
#include "tests/attendance/records/records_fixture.h"
#include "tests/support/audit_texts.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

namespace {

// The deletes of "Giriş ve Çıkışlar" as a clerk presses them, over the rows listed on kDay.
class EntryExitDeletesTest : public RecordsTest {
protected:
    EntryExitDeletesTest()
    {
        QDir().mkpath(root() + "/Temp");
        addCodeTables();
        addPerson(10, "Ali", "Kaya", 1);
        addPerson(20, "Ayşe", "Demir", 2);
        addRecord("10", kDay, 480, kDay, 1020); // 1
        addRecord("20", kDay.addDays(5), 500);  // 3 outside the day
    }

    QStringList audits() { return auditTexts(root(), "TEST"); }

    ScriptedMessageService messages;
    TestSession session{messages};
    AppContext context{dmod(), messages, session, root(), {}};
};

// "Sil" deletes the row by its row key: a row corrected or deleted since it was listed is not
// deleted, and the clerk is told so instead of the audit log recording a delete.
TEST_F(EntryExitDeletesTest, SilOfARowChangedSinceItWasListedDeletesNothingAndSaysSo)
{
    struct Case {
        const char* name;
        const char* since; // on the exit-only row, listed first; ? is its SIRA
        bool deleted;
    };
    const Case cases[] = {
        {"unchanged", nullptr, true},
        {"changed outside its row key", "update GIRCIK set MKOD = '002' where SIRA = ?", true},
        {"its exit minute corrected", "update GIRCIK set CDAKIKA = 1081 where SIRA = ?", false},
        {"its exit day corrected", "update GIRCIK set CTARIH = CTARIH - 1 where SIRA = ?", false},
        {"deleted by another workstation", "delete from GIRCIK where SIRA = ?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 exitOnly = addRecord("20", std::nullopt, -1, kDay, 1080);
        QFile::remove(auditFileName(root(), "TEST"));
        messages.clear();
        Tgiriscikisf w(context);
        showOnDay(w, kDay);
        ASSERT_EQ(w.DBGrid1->currentRow()->sequence, exitOnly);
        if (c.since)
            run(c.since, {exitOnly});
        const qint64 before = count("select count(*) from GIRCIK");
        messages.answerNext(MessageService::Answer::Yes);
        w.btnSilClick();
        if (c.deleted) {
            EXPECT_EQ(count("select count(*) from GIRCIK"), before - 1);
            EXPECT_EQ(messages.shown().size(), 1);
            EXPECT_EQ(audits(), QStringList{"Giriş Çıkış Silme. Kart No : 20 Tarih : 02.03.2026"});
        } else {
            EXPECT_EQ(count("select count(*) from GIRCIK"), before);
            ASSERT_EQ(messages.shown().size(), 2);
            EXPECT_EQ(messages.last()->caption, "Uyarı");
            EXPECT_EQ(messages.last()->text,
                      "Silinmek istenen kayıt listelendikten sonra değiştirilmiş ya da "
                      "silinmiş; hiçbir kayıt silinmedi.");
            EXPECT_EQ(messages.last()->icon, MessageService::Icon::Warning);
            EXPECT_TRUE(audits().isEmpty());
        }
        run("delete from GIRCIK where SIRA = ?", {exitOnly});
    }
}

// "Listedekileri Sil" of a long list goes a chunk at a time with the event loop running between
// the chunks; "Durdur", Esc on its progress and the end of the program stop it after the chunk
// in hand, and then nothing is deleted: the chunks go in one transaction.
class ListedDeleteTest : public EntryExitDeletesTest {
protected:
    static constexpr int kAdded = 1000;
    static constexpr int kListed = kAdded + 1; // and record 1

    ListedDeleteTest() { addListed(); }
    // kAdded records of cards 10 and 20 on kDay, at the minutes 0 to 999.
    void addListed()
    {
        dmod().runAction([](Transaction& t) {
            Statement insert(t, "insert into GIRCIK (SIRA, PKNO, GTARIH, GDAKIKA) values (?, ?, ?, ?)");
            for (int i = 0; i < kAdded; ++i)
                insert.bindAll({100 + i, QString::number(10 + 10 * (i % 2)), kDay, i}).execute();
        });
    }
};

TEST_F(ListedDeleteTest, StoppedAtAChunkItDeletesNothing)
{
    struct Case {
        const char* name;
        std::function<void(Tgiriscikisf&)> stop;
    };
    const Case ways[] = {
        {"Durdur", [](Tgiriscikisf& w) { w.DeleteProgress->btnDurdur->click(); }},
        {"Esc on the progress", [](Tgiriscikisf& w) { w.DeleteProgress->reject(); }},
        {"the end of the program", [](Tgiriscikisf& w) { w.stopForTermination(); }},
    };
    for (const bool letGo : {false, true}) {
        for (const Case& c : ways) {
            SCOPED_TRACE(std::string(c.name) + (letGo ? ", the snapshot let go" : ", the snapshot held"));
            messages.clear();
            Tgiriscikisf w(context);
            showOnDay(w, kDay);
            ASSERT_EQ(w.DBGrid1->rowCount(), ListRows::kPageRows);
            if (letGo) {
                ASSERT_TRUE(w.DBGrid1->letGoNow());
            }
            bool loopRan = false;
            QTimer::singleShot(0, [&] { loopRan = true; });
            int stoppedAt = 0;
            QObject::connect(w.DeleteProgress, &LongRunProgress::advanced, &w, [&](int done) {
                if (!w.DeleteProgress->stoppable() || w.DeleteProgress->total() == 0 ||
                    done != 2 * IdentityDelete::kChunk)
                    return;
                stoppedAt = done;
                EXPECT_EQ(w.DeleteProgress->total(), kListed);
                // The event loop ran between the chunks; the window does not close meanwhile.
                EXPECT_TRUE(loopRan);
                w.reject();
                EXPECT_TRUE(w.isVisible());
                c.stop(w);
            });
            messages.answerNext(MessageService::Answer::Yes);
            w.btnListeSilClick();
            EXPECT_EQ(stoppedAt, 2 * IdentityDelete::kChunk);
            EXPECT_EQ(count("select count(*) from GIRCIK"), kListed + 1);
            EXPECT_TRUE(audits().isEmpty());
            ASSERT_EQ(messages.shown().size(), 2);
            EXPECT_EQ(messages.last()->text, "Silme durduruldu; hiçbir kayıt silinmedi.");
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            // The list stays as it was.
            EXPECT_EQ(w.DBGrid1->rowCount(), ListRows::kPageRows);
            EXPECT_EQ(w.DBGrid1->rowAt(0)->sequence, 100);
        }
    }
}

TEST_F(ListedDeleteTest, ItReadsDeletesAndCleansUpInStepsThatShowTheirProgress)
{
    for (const bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "the snapshot let go" : "the snapshot held");
        run("delete from GIRCIK where GTARIH = ?", {kDay});
        QFile::remove(auditFileName(root(), "TEST"));
        const qint64 changed = addRecord("10", kDay, 480, kDay, 1020);
        addListed();
        Tgiriscikisf w(context);
        showOnDay(w, kDay);
        if (letGo) {
            ASSERT_TRUE(w.DBGrid1->letGoNow());
        }
        // Each step: whether it could still be stopped, what was done of how many.
        QStringList steps;
        QObject::connect(w.DeleteProgress, &LongRunProgress::advanced, &w, [&](int done) {
            steps << QStringLiteral("%1 %2/%3")
                         .arg(w.DeleteProgress->btnDurdur->isEnabled() ? "stoppable" : "final")
                         .arg(done)
                         .arg(w.DeleteProgress->total());
            // Once the rows are deleted, Esc stops nothing.
            if (!w.DeleteProgress->stoppable())
                w.DeleteProgress->reject();
        });
        run("update GIRCIK set GDAKIKA = 9 where SIRA = ?", {changed}); // since it was listed
        messages.answerNext(MessageService::Answer::Yes);
        w.btnListeSilClick();
        const QStringList reading{"stoppable 0/0"};
        // The commit, no longer stoppable, then the clean-up.
        const QStringList deleting{"stoppable 256/1001", "stoppable 512/1001", "stoppable 768/1001",
                                   "stoppable 1001/1001", "final 1001/1001"};
        const QStringList cleaningUp{"final 256/1000", "final 512/1000", "final 768/1000", "final 1000/1000"};
        EXPECT_EQ(steps, (letGo ? QStringList() : reading) + deleting + cleaningUp)
            << steps.join(", ").toStdString();
        EXPECT_EQ(count("select count(*) from GIRCIK"), 2); // the changed one and another day's
        EXPECT_EQ(audits(),
                  QStringList{"Listedeki Giriş Çıkışlar Silindi. Başlangıç Tarihi : 02.03.2026Bitiş "
                              "Tarihi : 02.03.2026"});
        EXPECT_EQ(listed(w), QList<qint64>{changed});
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

} // namespace
