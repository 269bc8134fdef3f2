/*
 * Tests the main window from start to close: run marker, login, status bar, menu rights, closing
 * backup and audit trail. Each test builds a window over a fresh program folder, chooses how the
 * login ends through the login runner, and calls FormShow and FormClose in the order the program
 * would. Menu actions are replaced by fakes that only note their component, so the checks concern
 * the window and not what it opens. A helper process plays a second running program where the
 * shared run marker is tested.
 */
#include "app/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QToolBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/closing_backup.h"
#include "app/login_dialog.h"
#include "app/main_menu.h"
#include "app/menu_action_registry.h"
#include "app/menu_registration.h"
#include "core/audit/audit_list.h"
#include "core/audit/audit_log.h"
#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/platform/turkish_format.h"
#include "core/users/user_session.h"
#include "tests/app/program_root.h"
#include "tests/core/users/user_rows.h"
#include "tests/support/scripted_message_service.h"

namespace {

using FixtureDatabase::kAdministrator;
using FixtureDatabase::kAdministratorPassword;

// Compared as a whole with the message shown, line breaks included, so any change of the wording
// has to be made here too.
const QString kWarning =
    "Bir önceki girişinizde programı normal olmayan yollardan sonlandırdığınız tespit "
    "edildi.!!!\n"
    "Bu durum veriler üzerinde ciddi hatalara neden olmuş olabilir. Programı kullanmadan önce "
    "yedek almanız önerilir.\n"
    "Aksi halde verileriniz geri alınamayacak şekilde zarar görebilir.\n"
    "Lütfen daha fazla bilgi için sistem yöneticiniz ile görüşünüz.\n"
    "\n"
    "Hata Kodu : WISKET";

// Another main program on the same program folder (a separate process).
class SecondProgram {
public:
    // Returns once the helper has printed its first line, by which time it has looked at the run
    // marker, so a test can go on at once without a race.
    explicit SecondProgram(const QString& root)
    {
        // RUN_MARKER_HOLDER has to be a string literal set by the build, because QStringLiteral
        // accepts nothing else.
        m_process.start(QStringLiteral(RUN_MARKER_HOLDER), {root});
        m_process.waitForReadyRead(60000);
        m_said = m_process.readLine().trimmed();
    }
    // QProcess kills a process that is still running when it is destroyed, which would leave the
    // marker at "G". Ending it properly first avoids that.
    ~SecondProgram()
    {
        if (m_process.state() != QProcess::NotRunning)
            end();
    }
    // "running", or "warned" when its start found an abnormal end.
    const QByteArray& said() const { return m_said; }
    // Closing its input tells the helper to finish normally, so it still gets to update the run
    // marker.
    void end()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(60000);
    }
    // The helper gets no chance to clean up, so the marker stays as a crash would leave it.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(60000);
    }

private:
    QProcess m_process;
    QByteArray m_said;
};

// Members are built from top to bottom, and the session and context refer to those above them.
// Each test makes its window as a local variable, so the window goes first and everything it uses
// outlives it.
struct MainWindowTest : ::testing::Test {
    ProgramRoot root;
    QString database = root.addDatabase();
    TDmod dmod;
    ScriptedMessageService messages;
    UserSession session{dmod, messages, kAdministrator};
    AppContext context{dmod, messages, session, root.path()};
    MenuActionRegistry registry;
    QStringList opened; // components whose action ran

    std::unique_ptr<TfrmMain> window()
    {
        auto w = std::make_unique<TfrmMain>(context, session, registry);
        // The default outcome is a refused login. A test that needs no user can therefore call
        // FormShow without a dialog, and the others replace the runner through loginAs.
        w->setLoginRunner([this] { return TfrmMain::LoginOutcome{}; });
        return w;
    }
    // Logs in through the login dialog's own handlers.
    void loginAs(TfrmMain& w, const QString& name, const QString& password)
    {
        // This only sets the runner; the login takes place later, in FormShow. Name and password
        // are captured by value because the call has returned by then.
        w.setLoginRunner([this, name, password] {
            TPassf login(dmod, messages, root.path(), kAdministrator);
            login.Edit1->setText(name);
            login.Edit2->setText(password);
            login.dxButton1Click();
            return TfrmMain::LoginOutcome{login.LoginAccepted(), login.acceptedUserName()};
        });
    }
    void registerFake(const QString& component)
    {
        registry.add(component, [this, component](QWidget*) { opened << component; });
    }
    void addUserToDatabase(const QString& name, const QString& password, const QStringList& rights)
    {
        // Uses a connection of its own, so dmod is still untouched when the login under test
        // connects it.
        TDmod other;
        other.connect(database, FixtureDatabase::login());
        addUser(other, name, password, rights);
    }
    QList<TAuditRecord> audit(const QString& user) { return readAuditFile(auditFileName(root.path(), user)); }
    QByteArray marker() const { return root.read("Temp/Wisket.ctl"); }
    // The engine's statistics of the users' key (one row: 1 once computed, 0 as made).
    double userKeyStatistics()
    {
        return dmod.readValue("select RDB$STATISTICS from RDB$INDICES where RDB$INDEX_NAME = 'PK_KULLANICI'")
            .toDouble();
    }
};

TEST_F(MainWindowTest, AFirstStartWritesTheRunMarkerAndANormalEndClosesIt)
{
    // With the folder gone, the start has to create it before it can write the marker.
    QDir(root.file("Temp")).removeRecursively();
    {
        auto w = window();
        EXPECT_TRUE(messages.shown().isEmpty());
        EXPECT_EQ(marker(), "G\r\n");
        EXPECT_EQ(w->windowTitle(), "Tulvanex® Personel Kontrol Sistemi");
    }
    EXPECT_EQ(marker(), "C\r\n");
}

TEST_F(MainWindowTest, AStartAfterAKilledRunWarnsOnce)
{
    // A "G" with no program running is what a killed run leaves behind.
    root.write("Temp/Wisket.ctl", "G\r\n");
    {
        auto w = window();
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].caption, "Uyarı");
        EXPECT_EQ(messages.shown()[0].text, kWarning);
        EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Error);
        // The warned run puts its own "G" in place, and its normal end turns that into "C". That
        // is why the next start stays silent.
        EXPECT_EQ(marker(), "G\r\n");
    }
    messages.clear();
    auto again = window();
    EXPECT_TRUE(messages.shown().isEmpty());
}

// A second program on the same folder tells a running program from a crashed one.
TEST_F(MainWindowTest, TheRunMarkerKnowsAProgramThatStillRuns)
{
    {
        SecondProgram other(root.path());
        EXPECT_EQ(other.said(), "running");
        {
            auto w = window(); // the other's "G": no warning
            EXPECT_TRUE(messages.shown().isEmpty());
            EXPECT_EQ(marker(), "G\r\n");
        }
        // Ending this window must not write "C" while the other program runs. Otherwise a later
        // crash of the other one would go unnoticed.
        EXPECT_EQ(marker(), "G\r\n"); // the other still runs
        other.end();
        EXPECT_EQ(marker(), "C\r\n");
    }
    {
        // The same with the roles exchanged: now the helper comes second and leaves first, and the
        // marker has to stay open for this window.
        auto w = window();
        SecondProgram other(root.path());
        EXPECT_EQ(other.said(), "running");
        other.end();
        EXPECT_EQ(marker(), "G\r\n");
    }
    EXPECT_EQ(marker(), "C\r\n");

    // A program killed while nothing else runs leaves the warning for the next start.
    SecondProgram killed(root.path());
    EXPECT_EQ(killed.said(), "running");
    killed.kill();
    EXPECT_EQ(marker(), "G\r\n");
    SecondProgram next(root.path());
    EXPECT_EQ(next.said(), "warned");
    next.end();
    // The warning was raised in the helper's process, so the message service here has seen nothing
    // during the whole test.
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(MainWindowTest, TheLoginFillsTheStatusBarAndWritesTheAuditRecord)
{
    dmod.connect(database, FixtureDatabase::login());
    dmod.RunStatement("insert into FIRMA (KOD, AD, AKTIF) values (1, 'Eski Ltd.', '')");
    // Only this company has the '*' in AKTIF. It is inserted second, so simply taking the first
    // row would put the wrong name in the status bar.
    dmod.RunStatement("insert into FIRMA (KOD, AD, AKTIF) values (2, 'Deneme A.Ş.', '*')");
    // Leaves the connecting to the login, as in a normal start.
    dmod.disconnect();
    registerFake("KullancBilgileri1");

    auto w = window();
    loginAs(*w, kAdministrator, kAdministratorPassword);
    ASSERT_TRUE(w->FormShow());
    EXPECT_TRUE(w->bsSkinStatusPanel1->text().isEmpty());
    EXPECT_EQ(w->bsSkinStatusPanel2->text(), "Bugün : " + TurkishFormat::longDate(QDate::currentDate()));
    EXPECT_EQ(w->bsSkinStatusPanel3->text(), "Firma : Deneme A.Ş.");
    EXPECT_EQ(w->bsSkinStatusPanel4->text(), "Kullanıcı : " + kAdministrator);
    EXPECT_EQ(w->bsSkinStatusPanel5->text(), database);
    EXPECT_EQ(session.currentUserName(), kAdministrator);

    const QList<TAuditRecord> records = audit(kAdministrator);
    // There is one record so far, since the one for leaving is written on closing.
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].LogKind, akSession);
    EXPECT_EQ(records[0].LogText, "Programa Girdi...");

    // The company page of the definitions renames the active company.
    context.activeCompanyChanged("Yeni Firma");
    EXPECT_EQ(w->bsSkinStatusPanel3->text(), "Firma : Yeni Firma");
}

TEST_F(MainWindowTest, MenuAndButtonsBarFollowTheRegistry)
{
    // Only these three components have an action. Every check below for an enabled or disabled
    // item follows from this list.
    registerFake("KullancBilgileri1");
    registerFake("erminalTanmlar1");
    registerFake("BlmTanmlar1");
    auto w = window();
    loginAs(*w, kAdministrator, kAdministratorPassword);
    ASSERT_TRUE(w->FormShow());

    EXPECT_EQ(w->menuBar()->actions().size(), 5);
    EXPECT_EQ(w->menuItem("VeriTransferi1")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(w->menuItem("Puantaj1")->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(w->menuItem("Puantaj1")->objectName(), "Puantaj1");
    // Items without an action are there, disabled.
    EXPECT_FALSE(w->menuItem("Puantaj1")->isEnabled());
    EXPECT_FALSE(w->barButton("Puantaj1")->isEnabled());
    EXPECT_TRUE(w->menuItem("KullancBilgileri1")->isEnabled());
    EXPECT_TRUE(w->menuItem("erminalTanmlar1")->isEnabled());
    EXPECT_TRUE(w->barButton("BlmTanmlar1")->isEnabled());

    EXPECT_EQ(w->bsSkinButtonsBar1->count(), 3);
    EXPECT_EQ(w->bsSkinButtonsBar1->currentIndex(), 0);
    EXPECT_EQ(w->bsSkinButtonsBar1->itemText(0), "İşlemler");
    EXPECT_EQ(w->bsSkinButtonsBar1->width(), 150);

    // The menu item, the bar button and the direct call are three ways to the same registered
    // action, and the fakes record the order in which they ran.
    w->menuItem("erminalTanmlar1")->trigger();
    w->barButton("BlmTanmlar1")->click();
    w->MenuItemClick("Puantaj1"); // nothing registered: nothing happens
    EXPECT_EQ(opened, QStringList({"erminalTanmlar1", "BlmTanmlar1"}));
    EXPECT_TRUE(messages.shown().isEmpty());
}

// How much a picture darkens a white page.
double ink(const QPixmap& picture)
{
    // This format keeps colour and opacity apart, not premultiplied, so the two can be combined
    // below without counting the opacity twice.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Darkness weighted by opacity: an opaque black pixel adds 255, a black one with alpha
            // 128 adds 128, and a white or fully transparent one adds 0.
            sum += (255 - qGray(p)) * qAlpha(p) / 255.0;
        }
    return sum;
}

TEST_F(MainWindowTest, BarPicturesShareOneSizeAndDisabledOnesAreFaded)
{
    auto w = window(); // before the login every item is disabled
    for (const ButtonBarSection& section : buttonBarSections())
        for (const ButtonBarButton& b : section.buttons) {
            const QToolButton* button = w->barButton(b.component);
            ASSERT_FALSE(button->isEnabled()) << b.caption.toStdString();
            const QPixmap normal = button->icon().pixmap(button->iconSize(), QIcon::Normal);
            const QPixmap disabled = button->icon().pixmap(button->iconSize(), QIcon::Disabled);
            // The size is taken independent of the device, so a screen with a pixel ratio of 2,
            // where the pixmap has 64 by 64 pixels, gives 32 by 32 as well.
            EXPECT_EQ(normal.deviceIndependentSize().toSize(), QSize(32, 32)) << b.caption.toStdString();
            EXPECT_EQ(disabled.deviceIndependentSize().toSize(), QSize(32, 32)) << b.caption.toStdString();
            // Both pictures have the same size, so their sums can be compared directly. The
            // disabled one must have less than half the ink.
            EXPECT_LT(ink(disabled), 0.5 * ink(normal)) << b.caption.toStdString();
        }
}

TEST_F(MainWindowTest, AnOrdinaryUserIsStoppedByTheRightsCheck)
{
    // CS is her only right, which makes the refusals and the permitted items below depend on that
    // one column.
    addUserToDatabase("AYSE", "ayse1", {"CS"});
    for (const char* c : {"erminalTanmlar1", "zetPuantaj1", "BlmTanmlar1", "KullancBilgileri1"})
        registerFake(c);
    auto w = window();
    loginAs(*w, "AYSE", "ayse1");
    ASSERT_TRUE(w->FormShow());
    EXPECT_EQ(w->bsSkinStatusPanel4->text(), "Kullanıcı : AYSE");
    // It has an action, but it belongs to the administrator, so it is disabled for her.
    EXPECT_FALSE(w->menuItem("erminalTanmlar1")->isEnabled());
    // An item she lacks the right for stays enabled all the same; the refusal comes when it is
    // run.
    EXPECT_TRUE(w->menuItem("zetPuantaj1")->isEnabled());

    // Without RAPOR: the rights message and no window; the administrator's item the same.
    for (const char* denied : {"zetPuantaj1", "erminalTanmlar1"}) {
        messages.clear();
        // The direct call also reaches the disabled item, so this shows that the rights check does
        // not rely on the menu's state.
        w->MenuItemClick(denied);
        ASSERT_EQ(messages.shown().size(), 1) << denied;
        EXPECT_EQ(messages.shown()[0].caption, "Yetki Kısıtlaması");
    }
    EXPECT_TRUE(opened.isEmpty());

    messages.clear();
    w->MenuItemClick("BlmTanmlar1");
    w->MenuItemClick("KullancBilgileri1");
    EXPECT_EQ(opened, QStringList({"BlmTanmlar1", "KullancBilgileri1"}));
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(MainWindowTest, ARefusedLoginEndsWithoutStatusBarAuditOrBackup)
{
    // With a local database a backup would be possible, so its absence below is due to the refused
    // login and not to the settings.
    root.settings("[Database]\r\nServerStatus=0\r\n");
    {
        auto w = window();
        EXPECT_FALSE(w->FormShow());
        EXPECT_TRUE(w->bsSkinStatusPanel2->text().isEmpty());
        w->FormClose();
        EXPECT_FALSE(w->loginAccepted());
    }
    EXPECT_TRUE(QDir(root.file("Temp")).entryList({"*.Anf", "*.gbk*"}, QDir::Files).isEmpty());
    // A refused login is still a normal end. With a "G" left here, the next start would warn of a
    // crash that never happened.
    EXPECT_EQ(marker(), "C\r\n");
}

TEST_F(MainWindowTest, ClosingBacksUpTheDatabaseRecomputesTheIndexStatisticsAndWritesTheAuditRecord)
{
    root.settings("[Database]\r\nServerStatus=0\r\n");
    auto w = window();
    loginAs(*w, kAdministrator, kAdministratorPassword);
    ASSERT_TRUE(w->FormShow());
    // Read before the close to prove that the 1.0 found afterwards comes from the close and was
    // not there already.
    EXPECT_EQ(userKeyStatistics(), 0.0);
    w->FormClose();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    const QString backup = root.file("Temp/" + closingBackupFileName(QDate::currentDate()));
    EXPECT_GT(QFileInfo(backup).size(), 10000);
    EXPECT_EQ(userKeyStatistics(), 1.0);
    const QList<TAuditRecord> records = audit(kAdministrator);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[1].LogText, "Programdan Çıktı...");

    // Closing runs once.
    w->FormClose();
    // A second call must add neither a record nor another exit, since a window can be asked to
    // close more than once.
    EXPECT_EQ(audit(kAdministrator).size(), 2);
}

TEST_F(MainWindowTest, AFailedClosingBackupIsShownAndTheProgramStillCloses)
{
    // Folder names a file that does not exist. The login does not stumble over it, so the failure
    // first shows at the closing backup.
    root.settings("[Database]\r\nServerStatus=0\r\nFolder=" + root.file("Data/Yok.gdb").toUtf8() + "\r\n");
    auto w = window();
    loginAs(*w, kAdministrator, kAdministratorPassword);
    ASSERT_TRUE(w->FormShow());
    w->show();
    // Goes through Qt's own close, which returns true only when the window has accepted it; a
    // failed backup must not hold the program open.
    EXPECT_TRUE(w->close());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].caption, "Yedekleme Hatası");
    EXPECT_FALSE(messages.shown()[0].text.isEmpty());
    // The record of leaving is written even though the backup failed.
    EXPECT_EQ(audit(kAdministrator).size(), 2);
}

// Without ServerStatus the database counts as on a server; when that server cannot be reached,
// the close says why no backup was made, in its message and on the standard error.
TEST_F(MainWindowTest, AClosingBackupNotMadeSaysWhy)
{
    // No database server is expected to answer on port 1. The login succeeds all the same, so only
    // the backup needs this server.
    root.settings("[Database]\r\nServer=127.0.0.1/1\r\n");
    auto w = window();
    loginAs(*w, kAdministrator, kAdministratorPassword);
    ASSERT_TRUE(w->FormShow());
    // Capturing starts just before the close, so output from the login cannot satisfy the check on
    // the standard error.
    testing::internal::CaptureStderr();
    w->FormClose();
    const QString said = QString::fromLocal8Bit(testing::internal::GetCapturedStderr());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].caption, "Yedekleme Hatası");
    const QString& text = messages.shown()[0].text;
    EXPECT_TRUE(text.startsWith("Kapanış yedeği alınmadı.")) << text.toStdString();
    EXPECT_TRUE(
        text.contains("ServerStatus yok: bu, veri tabanının 127.0.0.1/1 sunucusunda olduğu anlamına gelir"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Veri tabanı sunucusuna (127.0.0.1/1) ulaşılamadı")) << text.toStdString();
    EXPECT_TRUE(said.contains(text)) << said.toStdString();
    EXPECT_EQ(audit(kAdministrator).size(), 2);
}

// The statistics come after the day's work and the backup: when they cannot be recomputed the
// clerk is not told, and the backup and the audit record are there as always.
TEST_F(MainWindowTest, StatisticsThatCannotBeRecomputedLeaveTheCloseAsItWas)
{
    root.settings("[Database]\r\nServerStatus=0\r\n");
    auto w = window();
    loginAs(*w, kAdministrator, kAdministratorPassword);
    ASSERT_TRUE(w->FormShow());
    dmod.RunStatement("create exception NO_STATISTICS 'no statistics'");
    // Recomputing the statistics of an index sets off this trigger, whose exception then refuses
    // the change. The backup only reads the database and is not affected.
    dmod.RunStatement(
        "create trigger NO_STATISTICS before alter index as begin exception NO_STATISTICS; end");
    w->show();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_GT(QFileInfo(root.file("Temp/" + closingBackupFileName(QDate::currentDate()))).size(), 10000);
    EXPECT_EQ(audit(kAdministrator).size(), 2);
    // Still 0, which proves that the trigger did stop the recomputation and that the silent close
    // above really met a failure.
    EXPECT_EQ(userKeyStatistics(), 0.0);
}

TEST_F(MainWindowTest, HelpAndStartPageOnlyWhenSet)
{
    auto w = window();
    w->HelpClick();
    EXPECT_TRUE(messages.openedDocuments().isEmpty());
    // The same window finds the file on the next click, so its presence is looked up each time and
    // not once at the start.
    const QString help = root.write("Yardim/index.html", "<html></html>");
    w->HelpClick();
    EXPECT_EQ(messages.openedDocuments(), QStringList{help});

    // The login is refused here, as the default runner stands. The start page depends on the
    // options alone, which are read again at each FormShow.
    w->FormShow();
    // The window itself is never shown in this test, so isVisible would be false in any case.
    // isVisibleTo tells whether the panel would appear along with the window.
    EXPECT_FALSE(w->Panel1->isVisibleTo(w.get()));
    root.write("Data/Options.ini", "[Program]\r\nStartPage=https://example.com/"
                                   "tulvanex\r\nExpectedPage=https://example.com/tulvanex\r\n");
    w->FormShow();
    EXPECT_TRUE(w->Panel1->isVisibleTo(w.get()));
    EXPECT_TRUE(w->WebBrowser1->text().contains("https://example.com/tulvanex"));
}

} // namespace
