/*
 * Drives the import window through its own widgets and checks what the user sees against what
 * reaches the database, the settings file and the transfer file. The fixture stores two terminal
 * types, then most tests open the window, write a transfer file and click the transfer button. The
 * click returns after the import has ended, so results are read right after it; anything that must
 * happen during the import hangs on a signal or a timer. Messages and program starts are recorded
 * by the fixture's messages object instead of appearing on screen.
 */
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "attendance/import/import_window.h"
#include "attendance/layouts/terminal_layout_store.h"
#include "core/platform/file_lock.h"
#include "tests/attendance/import/import_fixture.h"
#include "tests/support/test_session.h"

namespace {

class ImportWindowTest : public ImportTest {
protected:
    // Card 101 belongs to a person, while 999 is given to nobody, so its lines serve as the
    // rejects.
    ImportWindowTest() : session(messages), context{dmod(), messages, session, root(), {}}
    {
        addGroup(1, 6 * 60, 18 * 60, 0);
        addPerson(1, QStringLiteral("0000000101"), 1);
        // Copied before layout gets its default flag and driver, so that BASKA does not take them
        // over.
        TerminalLayout other = layout;
        other.name = QStringLiteral("BASKA");
        other.transferFile = root() + QStringLiteral("/yok.txt");
        layout.isDefault = true;
        layout.driverProgram = QStringLiteral("Pendrake/Pendrake");
        // BASKA goes in first: a window that simply took the first stored type would then fail the
        // test of the default.
        EXPECT_EQ(TerminalLayouts::insert(dmod(), other), NameCheck::Ok);
        EXPECT_EQ(TerminalLayouts::insert(dmod(), layout), NameCheck::Ok);
    }

    // Must stay declared before context, which is built from it; members are initialised in the
    // order of their declaration.
    TestSession session;
    AppContext context;
};

// The tolerance makes a round trip: 12 is read from the settings into the box, and closing the
// window writes the 7 left there.
TEST_F(ImportWindowTest, ShowPicksTheDefaultTypeAndTheTolerance)
{
    writeFile(root() + QStringLiteral("/Data/Settings.ini"), "[transfer]\r\ntolerans=12\r\n");
    Taktarf window(context);
    window.show();
    EXPECT_EQ(window.saatliste->currentText(), QStringLiteral("PENDRAKE"));
    ASSERT_TRUE(window.chosenType());
    EXPECT_EQ(window.chosenType()->transferFile, transferFile());
    EXPECT_EQ(window.MaskEdit1->text(), QStringLiteral("12"));

    window.MaskEdit1->setText(QStringLiteral("7"));
    window.close();
    // The whole content is compared, so the section, the spelling of the key and the CRLF line
    // ends have to survive the rewrite.
    EXPECT_EQ(readFile(root() + QStringLiteral("/Data/Settings.ini")), "[transfer]\r\ntolerans=7\r\n");
}

// One line for each outcome: 08:00 is accepted, card 999 is unknown, and 08:02 repeats the first
// punch, two minutes on. No tolerance is typed, so the one the window starts with must be at least
// 2.
TEST_F(ImportWindowTest, TransferShowsCountersRejectsAndAcceptedLines)
{
    Taktarf window(context);
    window.show();
    writeFile(transferFile(), lines({line("101", "08:00"), line("999", "08:01"), line("101", "08:02")}));
    QTest::mouseClick(window.dxButton1, Qt::LeftButton);

    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(window.StaticText1->text(), QStringLiteral("1"));
    EXPECT_EQ(window.StaticText2->text(), QStringLiteral("1"));
    EXPECT_EQ(window.StaticText4->text(), QStringLiteral("1"));
    EXPECT_EQ(window.StringGrid1->rowCount(), 2);
    // Rejects keep the order of the file: the raw line in column 0, the reason in column 1, the
    // card in column 2.
    EXPECT_EQ(window.StringGrid1->item(0, 0)->text(), QString::fromLatin1(line("999", "08:01")));
    EXPECT_EQ(window.StringGrid1->item(0, 1)->text(), QStringLiteral("Tanımsız Kart"));
    EXPECT_EQ(window.StringGrid1->item(0, 2)->text(), QStringLiteral("0000000999"));
    EXPECT_EQ(window.StringGrid1->item(1, 1)->text(), QStringLiteral("Kart Tekrarı"));
    EXPECT_EQ(window.Memo1->toPlainText(), QString::fromLatin1(line("101", "08:00")));
    EXPECT_EQ(window.Gauge1->value(), window.Gauge1->maximum());
    EXPECT_TRUE(window.dxButton1->isEnabled());

    // The next press starts from zero.
    writeFile(transferFile(), lines({line("101", "17:00")}));
    QTest::mouseClick(window.dxButton1, Qt::LeftButton);
    // The display is reset but the database is not: 17:00 becomes the exit of the 08:00 row stored
    // by the first press.
    EXPECT_EQ(window.StaticText2->text(), QStringLiteral("0"));
    // An emptied grid still has one row, without items, so emptiness shows in the null item and
    // not in a row count of 0.
    EXPECT_EQ(window.StringGrid1->rowCount(), 1);
    EXPECT_EQ(window.StringGrid1->item(0, 0), nullptr);
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001"});
}

// The slot on the gauge runs inside the click, in the middle of the import, and there tries to
// close the window.
TEST_F(ImportWindowTest, ALongTransferIsDrawnInStepsAndTheWindowWaitsForIt)
{
    // Fifty days of an entry and an exit, and twenty lines of an unknown card among them.
    QList<QByteArray> list;
    QStringList accepted;
    QStringList rejected;
    for (int d = 0; d < 50; ++d) {
        const QDate day = kDay.addDays(d);
        for (const char* time : {"08:00", "17:00"}) {
            list << line("101", time, day);
            accepted << QString::fromLatin1(list.last());
        }
        if (d % 5 == 0) {
            list << line("999", "09:00", day);
            rejected << QString::fromLatin1(list.last());
        }
    }
    Taktarf window(context);
    window.show();
    writeFile(transferFile(), lines(list));
    // 100 punches of card 101 and 10 lines of card 999 make 110 lines; 110 / 4 is 27, so at most
    // 26 changes of the gauge pass.
    int gaugeChanges = 0;
    bool closedMeanwhile = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QObject::connect(window.Gauge1, &QProgressBar::valueChanged, [&](int value) {
        ++gaugeChanges;
        // Leaves out the reset to 0 and the final step, so the attempts to close fall within the
        // transfer.
        if (value > 0 && value < window.Gauge1->maximum()) {
            cursor =
                QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
            // Both ways out are tried: close() sends a close event, while Escape in a QDialog goes
            // straight to reject().
            window.close();
            window.reject();
            closedMeanwhile = !window.isVisible();
        }
    });
    QTest::mouseClick(window.dxButton1, Qt::LeftButton);

    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
    // Not one step per line: at most 25 a second, one at the start and one at the end.
    EXPECT_LT(gaugeChanges, list.size() / 4);
    // The variable starts as an arrow, so this also fails if the gauge never showed a value
    // between its ends.
    EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_FALSE(closedMeanwhile);
    EXPECT_TRUE(window.isVisible());
    // Override cursors form a stack; a null here means that each one set for the transfer was
    // restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window.Gauge1->value(), window.Gauge1->maximum());
    EXPECT_EQ(window.StaticText1->text(), QString::number(accepted.size()));
    EXPECT_EQ(window.StaticText2->text(), QString::number(rejected.size()));
    EXPECT_EQ(window.Memo1->toPlainText(), accepted.join(u'\n'));
    // Has to be an ASSERT: the loop below dereferences the item of every row.
    ASSERT_EQ(window.StringGrid1->rowCount(), rejected.size());
    for (int r = 0; r < rejected.size(); ++r)
        EXPECT_EQ(window.StringGrid1->item(r, 0)->text(), rejected[r]);

    // Afterwards it closes.
    window.close();
    // The refusal to close must end with the transfer, or the user could not leave the window.
    EXPECT_FALSE(window.isVisible());
}

// Both refusals must leave the button enabled, so that the user can correct the choice and press
// again.
TEST_F(ImportWindowTest, ChoosingAnotherTypeAndItsRefusals)
{
    Taktarf window(context);
    window.show();
    window.saatliste->setCurrentIndex(window.saatliste->findText(QStringLiteral("BASKA")));
    // A setCurrentIndex() from code does not send activated() as a user's choice does, so the
    // handler is called directly.
    window.saatlisteClick();
    QTest::mouseClick(window.dxButton1, Qt::LeftButton);
    ASSERT_TRUE(messages.last());
    EXPECT_EQ(messages.last()->caption, QStringLiteral("Dosya Hatası"));
    EXPECT_TRUE(window.dxButton1->isEnabled());

    // Index -1 means that no type is chosen, which is refused with a caption of its own, before
    // any file comes into question.
    window.saatliste->setCurrentIndex(-1);
    window.saatlisteClick();
    QTest::mouseClick(window.dxButton1, Qt::LeftButton);
    EXPECT_EQ(messages.last()->caption, QStringLiteral("Saat Tipi Hatası"));
    EXPECT_TRUE(window.dxButton1->isEnabled());
}

// QTest delivers no click to a disabled button, so the message proves that the transfer itself
// asks for the right. The refusal comes before the file is touched: it keeps its content byte for
// byte.
TEST_F(ImportWindowTest, TransferChecksTheRightItself)
{
    session.deny(QStringLiteral("SGBA"));
    Taktarf window(context);
    window.show();
    writeFile(transferFile(), lines({line("101", "08:00")}));
    QTest::mouseClick(window.dxButton1, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"Yetkiniz yok."});
    EXPECT_TRUE(stays().isEmpty());
    EXPECT_EQ(readFile(transferFile()), lines({line("101", "08:00")}));
}

TEST_F(ImportWindowTest, TerminalOkutStartsTheStoredDriver)
{
    Taktarf window(context);
    window.show();
    QTest::mouseClick(window.SpeedButton3, Qt::LeftButton);
    // The stored path is relative and is resolved against the root. The one empty list below
    // stands for a single start without arguments.
    EXPECT_EQ(messages.started(), QStringList{root() + QStringLiteral("/Pendrake/Pendrake")});
    EXPECT_EQ(messages.startArguments(), QList<QStringList>{QStringList{}});
}

// The inserts succeed and the failure comes at the commit, when the lines are already sorted into
// accepted and rejected. None of those figures may be shown, as nothing was stored.
TEST_F(ImportWindowTest, ACommitTheDatabaseRefusesShowsNothingTaken)
{
    run(QStringLiteral("create exception REFUSED 'refused'"));
    // The trigger fires at every commit in this database; the test for a GIRCIK row lets the
    // others pass until a punch has been inserted.
    run(QStringLiteral("create trigger REFUSE_COMMIT active on transaction commit as begin "
                       "if (exists(select 1 from GIRCIK)) then exception REFUSED; end"));
    Taktarf window(context);
    window.show();
    writeFile(transferFile(), lines({line("101", "08:00"), line("101", "17:00"), line("999", "09:00")}));
    QTest::mouseClick(window.dxButton1, Qt::LeftButton);

    ASSERT_TRUE(messages.last());
    EXPECT_TRUE(messages.last()->text.contains(QStringLiteral("refused")));
    for (const QLineEdit* counter : {window.StaticText1, window.StaticText2, window.StaticText3,
                                     window.StaticText4, window.StaticText6, window.StaticText7})
        EXPECT_EQ(counter->text(), QStringLiteral("0"));
    EXPECT_EQ(window.Memo1->toPlainText(), QString());
    EXPECT_EQ(window.StringGrid1->item(0, 0), nullptr);
    EXPECT_TRUE(stays().isEmpty());
}

TEST_F(ImportWindowTest, TheToleranceIsTakenAsTypedOrRefused)
{
    Taktarf window(context);
    window.show();
    // Written once for all the cases: a refused press must leave the file in place, because the
    // last press, with 45 minutes, imports it.
    writeFile(transferFile(), lines({line("101", "08:00"), line("101", "08:30")}));
    const struct {
        const char* typed;
        const char* refusal;
    } cases[] = {
        {"-1", "Tolerans dakikası 0 veya daha büyük olmalıdır."},
        {"5,5", "Tolerans dakikası bir tam sayı olmalıdır."},
        {"99999999999", "Tolerans dakikası bir tam sayı olmalıdır."},
        {"on", "Tolerans dakikası bir tam sayı olmalıdır."},
    };
    for (const auto& c : cases) {
        window.MaskEdit1->clear();
        // Typed key by key so that the box's own input checks take part; the next line shows that
        // they swallowed nothing.
        QTest::keyClicks(window.MaskEdit1, QString::fromUtf8(c.typed));
        EXPECT_EQ(window.MaskEdit1->text(), QString::fromUtf8(c.typed));
        QTest::mouseClick(window.dxButton1, Qt::LeftButton);
        ASSERT_TRUE(messages.last()) << c.typed;
        EXPECT_EQ(messages.last()->text, QString::fromUtf8(c.refusal)) << c.typed;
        EXPECT_TRUE(stays().isEmpty()) << c.typed;
    }
    // Kept as typed for the next time.
    window.close();
    EXPECT_TRUE(readFile(root() + QStringLiteral("/Data/Settings.ini")).contains("Tolerans=on"));

    // 45 minutes: the second punch is a repeat of the first.
    messages.clear();
    // The punches are 30 minutes apart, within 45, so one is accepted and one counted as a repeat.
    window.show();
    window.MaskEdit1->clear();
    QTest::keyClicks(window.MaskEdit1, QStringLiteral("45"));
    QTest::mouseClick(window.dxButton1, Qt::LeftButton);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(window.StaticText1->text(), QStringLiteral("1"));
    EXPECT_EQ(window.StaticText4->text(), QStringLiteral("1"));
}

// The click cannot return until the lock is free, and the lock is freed by a timer on the same
// thread. The wait must therefore process events, which is also what keeps the window painted.
TEST_F(ImportWindowTest, AnotherImportOfTheRootIsWaitedForWhileTheWindowPaints)
{
    // Another program's import of this root holds the lock.
    FileLock other(root() + QStringLiteral("/Temp/Aktarim.lock"));
    QString error;
    ASSERT_TRUE(other.tryLock(&error)) << error.toStdString();
    Taktarf window(context);
    window.show();
    writeFile(transferFile(), lines({line("101", "08:00")}));
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QStringList storedMeanwhile;
    // Takes its readings before unlocking, while the import is surely still waiting: a wait cursor
    // and nothing stored.
    QTimer::singleShot(50, &window, [&] {
        cursor = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        storedMeanwhile = stays();
        other.unlock();
    });
    QTest::mouseClick(window.dxButton1, Qt::LeftButton);

    EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_EQ(storedMeanwhile, QStringList{});
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
    // The same click carries on once the lock is free; no second press is needed.
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > - 001"});
}

} // namespace
