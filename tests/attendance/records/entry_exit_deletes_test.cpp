#include <QApplication>
#include <QDir>
#include <QFile>

#include <functional>

#include "attendance/records/entry_exit_window.h"
#include "core/ui/date_field.h"
#include "core/ui/list_rows_grid.h"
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
    QList<qint64> listed(const Tgiriscikisf& w)
    {
        QList<qint64> out;
        for (int r = 0; r < w.DBGrid1->rowCount(); ++r)
            out << w.DBGrid1->rowAt(r)->sequence;
        return out;
    }
    void showOnDay(Tgiriscikisf& w)
    {
        w.DateTimePicker1->setDate(kDay);
        w.DateTimePicker2->setDate(kDay);
        w.show();
    }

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
        showOnDay(w);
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

} // namespace
