/*
 * Tests the window that lists a user's audit records, without showing it on screen: the tests call
 * FormShow and dxButton1Click themselves. Records are first written to the user's file with
 * appendAuditRecord; FormShow then fills the grid, and a click on the button lists again with the
 * chosen kind and date range. The grid is compared as text, column by column, and messages are
 * collected by ScriptedMessageService.
 */
#include "core/audit/user_info_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "core/audit/audit_log.h"
#include "core/ui/date_field.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/temp_folder.h"

namespace {

// Top to bottom, as shown. Each row must have an item in this column, since the pointer is used
// unchecked.
QStringList column(const QTableWidget* grid, int c)
{
    QStringList out;
    for (int row = 0; row < grid->rowCount(); ++row)
        out << grid->item(row, c)->text();
    return out;
}

TEST(UserInfoWindow, ListsTheUsersRecordsNewestFirstWithTheFilters)
{
    TempFolder root;
    root.write("Temp/.keep", "");
    const QDate today = QDate::currentDate();
    const QString file = auditFileName(root.path(), "MELEK");
    // The ASSERT leaves only this lambda, not the test; the time is the same for each record, so
    // the order within a day comes from the file.
    auto add = [&](int daysAgo, TAuditKind kind, const QString& text) {
        ASSERT_TRUE(
            appendAuditRecord(file, TAuditRecord::make("MELEK", kind, text,
                                                       QDateTime(today.addDays(-daysAgo), QTime(8, 5, 9)))));
    };
    add(5, akPersonnelCard, "eski kart");
    add(1, akPersonnelCard, "dünkü kart");
    add(0, akSession, "Programa Girdi...");
    add(0, akPersonnelCard, "bugünkü kart");

    ScriptedMessageService messages;
    TUserInfoF w(messages, root.path(), "MELEK");
    EXPECT_EQ(w.windowTitle(), "Kullanıcı Bilgileri");
    // Nothing is chosen at first, which lists all kinds, just as "Tümü" does.
    EXPECT_EQ(w.sUserInfo->currentIndex(), -1);
    EXPECT_EQ(w.sUserInfo->itemText(0), "Tümü");
    EXPECT_EQ(w.sUserInfo->itemText(3), "Personel Kart Bilgileri");
    EXPECT_EQ(w.StringGrid1->horizontalHeaderItem(2)->text(), "Bilgi");
    EXPECT_EQ(w.StringGrid1->columnWidth(0), 126);
    EXPECT_EQ(w.StringGrid1->columnWidth(1), 50);

    // Sets the two dates and fills the list; before this call the window has been built but not
    // loaded.
    w.FormShow();
    EXPECT_EQ(w.DateTimePicker1->date(), today.addDays(-1));
    EXPECT_EQ(w.DateTimePicker2->date(), today);
    // The dates are preset to yesterday and today but do not filter yet, because sTarih is not
    // ticked: the record of five days ago is still there.
    EXPECT_EQ(column(w.StringGrid1, 2),
              QStringList({"bugünkü kart", "Programa Girdi...", "dünkü kart", "eski kart"}));
    EXPECT_EQ(w.StringGrid1->item(0, 1)->text(), "08:05:09");
    // The column may grow to fit its contents but does not go below its starting width.
    EXPECT_GE(w.StringGrid1->columnWidth(1), 50);
    // The date text uses the Turkish locale whatever the machine's setting.
    EXPECT_EQ(w.StringGrid1->item(3, 0)->text(),
              QLocale(QLocale::Turkish).toString(today.addDays(-5), "dd MMMM yyyy dddd"));

    w.sUserInfo->setCurrentIndex(3);
    // Both filters must hold: the session record drops out by its kind, "eski kart" by its date.
    w.sTarih->setChecked(true);
    w.dxButton1Click();
    EXPECT_EQ(column(w.StringGrid1, 2), QStringList({"bugünkü kart", "dünkü kart"}));

    // Nothing matches: no row at all, not an empty one.
    w.sUserInfo->setCurrentIndex(4);
    w.dxButton1Click();
    EXPECT_EQ(w.StringGrid1->rowCount(), 0);

    // Another user without a file: an empty list.
    TUserInfoF other(messages, root.path(), "YOK");
    other.FormShow();
    EXPECT_EQ(other.StringGrid1->rowCount(), 0);
    EXPECT_TRUE(messages.shown().isEmpty());
}

// A file written when "veli/1" and "veli1" still shared it holds both users' records: each
// user's list shows his own only.
TEST(UserInfoWindow, ListsOnlyTheUsersOwnRecords)
{
    TempFolder root;
    root.write("Temp/.keep", "");
    const QDateTime at(QDate(2026, 2, 27), QTime(9, 0));
    // This is the file that "veli1" has today; "veli/1" now has veli+002F1.Anf.
    const QString shared = root.file("Temp/veli1.Anf");
    // All records have the same time, so the order expected below, last written first, can come
    // only from their place in the file.
    for (const auto& [user, text] : {std::pair{"veli1", "veli1 girdi"}, std::pair{"veli/1", "veli/1 girdi"},
                                     std::pair{"veli1", "veli1 çıktı"}})
        ASSERT_TRUE(appendAuditRecord(shared, TAuditRecord::make(user, akSession, text, at)));
    ASSERT_TRUE(appendAuditRecord(auditFileName(root.path(), "veli/1"),
                                  TAuditRecord::make("veli/1", akSession, "veli/1 çıktı", at)));

    ScriptedMessageService messages;
    // "veli1" reads the shared file and must skip the foreign record in it. "veli/1" reads his own
    // file, so his older record in the shared one does not appear.
    const struct {
        QString user;
        QStringList shown;
    } cases[] = {
        {"veli1", {"veli1 çıktı", "veli1 girdi"}},
        {"veli/1", {"veli/1 çıktı"}},
    };
    for (const auto& c : cases) {
        TUserInfoF w(messages, root.path(), c.user);
        w.FormShow();
        EXPECT_EQ(column(w.StringGrid1, 2), c.shown) << c.user.toStdString();
    }
}

// The range is typed as whole days: a day that does not exist is refused, and the list
// stays as it was instead of being filtered by another day.
TEST(UserInfoWindow, ADateRangeOfNoDayIsRefused)
{
    TempFolder root;
    root.write("Temp/.keep", "");
    const QString file = auditFileName(root.path(), "MELEK");
    ASSERT_TRUE(appendAuditRecord(file, TAuditRecord::make("MELEK", akSession, "Programa Girdi...",
                                                           QDateTime(QDate(2026, 2, 27), QTime(9, 0)))));
    ScriptedMessageService messages;
    TUserInfoF w(messages, root.path(), "MELEK");
    w.FormShow();
    ASSERT_EQ(w.StringGrid1->rowCount(), 1);

    // Without this tick the dates would not be used for the list.
    w.sTarih->setChecked(true);
    // Typed as text, since a QDate cannot hold 30 February.
    w.DateTimePicker1->setText("30.02.2026");
    w.DateTimePicker2->setDate(QDate(2026, 3, 1));
    w.dxButton1Click();
    ASSERT_NE(messages.last(), nullptr);
    EXPECT_EQ(messages.last()->caption, "Geçersiz Bilgi");
    EXPECT_EQ(messages.last()->text, "Geçersiz tarih");
    // One row is still the list from FormShow: the refused click neither emptied nor refilled it.
    EXPECT_EQ(w.StringGrid1->rowCount(), 1);

    // Drops the refusal, so that the check below sees only messages of the next click.
    messages.clear();
    // The range now starts one day after the record of 27 February, so the list becomes empty.
    w.DateTimePicker1->setDate(QDate(2026, 2, 28));
    w.dxButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(w.StringGrid1->rowCount(), 0);
    // Starting on the record's own day brings it back: the first day belongs to the range.
    w.DateTimePicker1->setDate(QDate(2026, 2, 27));
    w.dxButton1Click();
    EXPECT_EQ(w.StringGrid1->rowCount(), 1);
}

} // namespace
