#include "core/ui/turkish_user_interface.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include "core/ui/number_field.h"
#include "core/ui/qt_message_service.h"
#include "tests/support/temp_folder.h"

// Every test binary runs in the programs' Turkish default locale (test_main), so the golden
// files of what the suite writes are checked in it too.

namespace {

// The texts of the file's row in the detail view of the file dialog the message service opens.
QStringList fileDialogRow(const QString& folder, const QString& name)
{
    QStringList row;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        const auto fileRow = [&] {
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < view->model()->rowCount(root); ++r) {
                if (view->model()->index(r, 0, root).data().toString() == name)
                    return r;
            }
            return -1;
        };
        if (view && QTest::qWaitFor([&] { return fileRow() >= 0; })) {
            for (int c = 0; c < view->model()->columnCount(view->rootIndex()); ++c)
                row << view->model()->index(fileRow(), c, view->rootIndex()).data().toString();
        }
        dialog->reject();
    });
    QtMessageService messages;
    messages.openFileName(QStringLiteral("Yedek Dosya"), folder, QStringLiteral("*.gbk (*.gbk)"));
    return row;
}

TEST(TurkishUserInterface, FileDialogsShowDatesAndSizesInTurkish)
{
    speakTurkish(*qApp);
    TempFolder folder;
    QFile file(folder.write("_04122026.gbk", QByteArray(1536, 'x')));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime(QDate(2026, 12, 4), QTime(9, 30)), QFileDevice::FileModificationTime));
    file.close();
    const QStringList row = fileDialogRow(folder.path(), "_04122026.gbk");
    ASSERT_EQ(row.size(), 4) << row.join(" | ").toStdString();
    EXPECT_EQ(row[1], "1,50 KiB");
    EXPECT_EQ(row[3], "04.12.2026 09:30");
}

TEST(TurkishUserInterface, CalendarsAndNumberFieldsAreTurkish)
{
    speakTurkish(*qApp);
    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 12, 4));
    const auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "Aralık");
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Monday);

    // The Turkish thousands dot is no digit: "1.000" would be read as no number.
    NumberField field(5);
    const struct {
        QString text;
        QValidator::State state;
    } cases[] = {
        {"1000", QValidator::Acceptable}, {"1.000", QValidator::Invalid}, {"1,000", QValidator::Invalid}};
    for (const auto& c : cases) {
        QString text = c.text;
        int position = 0;
        EXPECT_EQ(field.validator()->validate(text, position), c.state) << c.text.toStdString();
    }
}

} // namespace
