#include "core/ui/turkish_user_interface.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMap>
#include <QStyle>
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

// A cell of the detail view of a file dialog: its text, and whether its column shows it whole.
struct Cell {
    QString text;
    bool whole = false;
};

// The cells of the named rows in the detail view of the file dialog the message service opens.
QMap<QString, QList<Cell>> fileDialogRows(const QString& folder, const QStringList& names)
{
    QMap<QString, QList<Cell>> rows;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* view = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        const auto listed = [&] {
            QMap<QString, int> found;
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < view->model()->rowCount(root); ++r) {
                const QString name = view->model()->index(r, 0, root).data().toString();
                if (names.contains(name))
                    found.insert(name, r);
            }
            return found;
        };
        if (view && QTest::qWaitFor([&] { return listed().size() == names.size(); })) {
            const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
            const QMap<QString, int> found = listed();
            for (auto at = found.begin(); at != found.end(); ++at) {
                for (int c = 0; c < view->model()->columnCount(view->rootIndex()); ++c) {
                    const QString text = view->model()->index(*at, c, view->rootIndex()).data().toString();
                    const int width = view->fontMetrics().horizontalAdvance(text) + 2 * margin;
                    rows[at.key()] << Cell{text, view->header()->sectionSize(c) >= width};
                }
            }
        }
        if (dialog)
            dialog->reject();
    });
    QtMessageService messages;
    messages.openFileName(QStringLiteral("Yedek Dosya"), folder, QStringLiteral("*.gbk (*.gbk)"));
    return rows;
}

TEST(TurkishUserInterface, FileDialogsShowDatesSizesAndFoldersInTurkish)
{
    speakTurkish(*qApp);
    TempFolder folder;
    QFile file(folder.write("_04122026.gbk", QByteArray(1536, 'x')));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime(QDate(2026, 12, 4), QTime(9, 30)), QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir("Yedekler"));
    const QMap<QString, QList<Cell>> rows = fileDialogRows(folder.path(), {"_04122026.gbk", "Yedekler"});
    ASSERT_EQ(rows.value("_04122026.gbk").size(), 4);
    ASSERT_EQ(rows.value("Yedekler").size(), 4);
    const QList<Cell>& backup = rows["_04122026.gbk"];
    const QList<Cell>& backups = rows["Yedekler"];
    EXPECT_EQ(backup[1].text, "1,50 KiB");
    EXPECT_EQ(backup[3].text, "04.12.2026 09:30");
    EXPECT_EQ(backups[2].text, "Klasör");
    // The names and what the list writes are shown whole; a file's type is the desktop's own.
    for (const Cell& cell : {backup[0], backup[1], backup[3], backups[0], backups[2], backups[3]})
        EXPECT_TRUE(cell.whole) << cell.text.toStdString();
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
