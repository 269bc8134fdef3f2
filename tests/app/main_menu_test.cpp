/*
 * Runs the real menu actions over a fixture database and checks which window or outside program
 * each one opens, and who is refused. The fixture logs in through the real login dialog's
 * handlers, then tests switch users by changing the session's name. Since the opened windows are
 * modal and block the caller, the checks are queued as zero timers beforehand and run inside the
 * window's own event loop. Two further tests work without the main window, on the button table and
 * on the registered actions alone.
 */
#include "app/main_menu.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/login_dialog.h"
#include "app/main_window.h"
#include "app/menu_action_registry.h"
#include "app/menu_registration.h"
#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/ui/row_grid.h"
#include "core/users/user_rights.h"
#include "core/users/user_session.h"
#include "masterdata/organisation/definitions_window.h"
#include "payroll/steps/living_allowance_window.h"
#include "personnel/filters/org_filter_window.h"
#include "personnel/filters/personnel_filter_window.h"
#include "personnel/register/personnel_browser.h"
#include "tests/app/program_root.h"
#include "tests/core/users/user_rows.h"
#include "tests/support/modal_window_guard.h"
#include "tests/support/scripted_message_service.h"

namespace {

using FixtureDatabase::kAdministrator;
using FixtureDatabase::kAdministratorPassword;

// The main window with the real menu actions over the fixture database, the outside
// programs present, and two users: one with every right and one with none.
class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The actions do nothing when their program is missing, so these files have to exist for
        // the items to start anything.
        root.addProgram("yedek/yedekle");
        root.addProgram("Ostrival100/Ostrival");
        root.addProgram("Transfer/Transfer");
        root.write("Data/Izin.inf", "\r\n18\r\n50\r\n26\r\n");
        {
            // The users are written over a connection of their own, which ends with this block
            // before the login connects dmod.
            TDmod setup;
            setup.connect(database, FixtureDatabase::login());
            QStringList all;
            // Taking the columns from userRights() gives HERSEY a right added later without a
            // change here.
            for (const UserRight& r : userRights())
                all << r.column;
            addUser(setup, "HERSEY", "parola1", all);
            addUser(setup, "HICBIR", "parola1");
        }
        registerMenuActions(registry, context, nullptr);
        window = std::make_unique<TfrmMain>(context, session, registry);
        // FormShow calls this runner. The dialog is never shown: its button handler is called
        // directly, and the result is handed back in the form the window expects.
        window->setLoginRunner([this] {
            TPassf login(dmod, messages, root.path(), kAdministrator);
            login.Edit1->setText(kAdministrator);
            login.Edit2->setText(kAdministratorPassword);
            login.dxButton1Click();
            return TfrmMain::LoginOutcome{login.LoginAccepted(), login.acceptedUserName()};
        });
        ASSERT_TRUE(window->FormShow());
    }

    // What running the item did: the class of the window it opened (with the page shown,
    // for the definitions window), the program it started, or nothing.
    QString run(const std::function<void()>& click)
    {
        // Clearing first means that a started program found below can only come from this click.
        messages.clear();
        QString opened;
        // Queued before the click because a modal window keeps click() from returning. Its event
        // loop fires the timer, which notes the class name and closes the window, and only then
        // does click() come back.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                if (auto* definitions = qobject_cast<Ttanimlamalarf*>(modal))
                    opened += u' ' + pageName(definitions->currentPage());
                modal->close();
            }
        });
        click();
        // The timer holds a reference to the local variable "opened", so it must have fired before
        // this method returns, even when the click opened no window.
        QCoreApplication::processEvents(); // the check above, when nothing opened
        // A started program replaces a window name, so the result is its bare file name, such as
        // "yedekle" for "yedek/yedekle".
        if (!messages.started().isEmpty())
            opened = QFileInfo(messages.started().value(0)).fileName();
        return opened;
    }

    static QString pageName(Ttanimlamalarf::Page page)
    {
        // The cast uses the page's value as the index, so the names must stand in the order of the
        // Page values, and a new page needs its name at the matching position.
        const char* const names[] = {"bolum", "gorev", "durum", "servis", "firma", "bordro"};
        return QString::fromLatin1(names[int(page)]);
    }

    bool onlyTheRightsMessage() const
    {
        return messages.shown().size() == 1 && messages.last()->caption == rightsMessageCaption() &&
               messages.last()->text == rightsMessageText();
    }

    // The order of the members matters: the database is made from root, and the session and
    // context refer to members above them. The window comes last, so it is destroyed first, while
    // all it refers to still exists.
    ProgramRoot root;
    QString database = root.addDatabase();
    TDmod dmod;
    ScriptedMessageService messages;
    UserSession session{dmod, messages, kAdministrator};
    AppContext context{dmod, messages, session, root.path()};
    MenuActionRegistry registry;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(MainMenuTest, EachItemOpensItsWindowOrGivesTheRightsMessage)
{
    // Going through the menu's own table means a new item is tested as soon as it is listed there
    // with its caption, right and expected window.
    for (const MainMenuItem& item : mainMenuItems()) {
        if (item.isSeparator())
            continue;
        SCOPED_TRACE(item.component.toStdString());
        const QString component = item.component;
        QAction* action = window->menuItem(component);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), item.caption);
        if (!registry.contains(component)) {
            // Not built yet: shown disabled, and running it does nothing.
            EXPECT_FALSE(action->isEnabled());
            EXPECT_EQ(run([&] { window->MenuItemClick(component); }), QString());
            EXPECT_TRUE(messages.shown().isEmpty());
            continue;
        }

        // With the right (the administrator for his own items) the item opens what it names.
        session.setCurrentUserName(item.administratorOnly ? kAdministrator : QStringLiteral("HERSEY"));
        // The session's name alone decides whose rights count, so no new login is needed to change
        // the user.
        EXPECT_EQ(run([&] { window->MenuItemClick(component); }), item.opens);
        EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
        // Not every item has a button on the bar; where there is one, it must lead to the same
        // window as the menu.
        if (QToolButton* button = window->barButton(component)) {
            EXPECT_EQ(run([&] { button->click(); }), item.opens);
        }

        // Without it: the rights message and nothing opens.
        session.setCurrentUserName(item.administratorOnly ? QStringLiteral("HERSEY")
                                                          : QStringLiteral("HICBIR"));
        const QString opened = run([&] { window->MenuItemClick(component); });
        // An item with neither a right nor the administrator mark is open to everyone, so even
        // HICBIR, who has no rights, gets its window.
        if (item.right.isEmpty() && !item.administratorOnly) {
            EXPECT_EQ(opened, item.opens);
        } else {
            EXPECT_EQ(opened, QString());
            EXPECT_TRUE(onlyTheRightsMessage()) << messages.texts().join('\n').toStdString();
        }
    }
}

TEST_F(MainMenuTest, F4OpensThePersonnelBrowserWhoseFilterReachesItsList)
{
    dmod.RunStatement("insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM) values (1, '1', 'Ali', 'Zeybek', -1)");
    // Only this second person has an ICTARIH. Both are listed at first, and the filter for active
    // staff leaves card number 1.
    dmod.RunStatement(
        "insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM, ICTARIH) values (2, '2', 'Şule', 'Aksoy', -1, ?)",
        {QDate(2025, 12, 31)});
    window->show();
    window->activateWindow();
    // Qt delivers a shortcut only to the active window, so F4 would be lost if it were sent
    // earlier.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    QStringList before;
    QStringList after;
    // Two modal windows are nested here. This timer fires in the browser's event loop, and the one
    // it queues fires in the filter window's loop.
    QTimer::singleShot(0, [&] {
        const ModalWindowGuard browserWindow;
        auto* browser = browserWindow.as<TPersonelF>();
        // A failed ASSERT in a lambda leaves only the lambda. The test goes on, and the
        // comparisons after the key press then fail as well.
        ASSERT_NE(browser, nullptr);
        for (const PersonnelList::Person& p : browser->DBGrid1->rows())
            before << p.cardNo;
        // This has to be queued before the trigger below, which does not return until the filter
        // window has closed.
        QTimer::singleShot(0, [&] {
            const ModalWindowGuard filterWindow;
            auto* filter = filterWindow.as<TFilitreF>();
            ASSERT_NE(filter, nullptr);
            QTest::mouseClick(filter->RadioButton1, Qt::LeftButton); // "Aktif Çalışanlar"
            QTest::mouseClick(filter->dxButton1, Qt::LeftButton);
        });
        browser->PersonelListesiFilitreleme1->trigger();
        // The filter window is closed by now, so the same grid shows the filtered list.
        for (const PersonnelList::Person& p : browser->DBGrid1->rows())
            after << p.cardNo;
    });
    QTest::keyClick(window.get(), Qt::Key_F4);
    EXPECT_EQ(before, (QStringList{"1", "2"}));
    EXPECT_EQ(after, QStringList{"1"});
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

// The minimum living allowance's organisation filter lasts from one opening of the window to the
// next while the program runs, and a choice of nothing leaves it as it was.
TEST_F(MainMenuTest, TheAllowanceKeepsItsOrganisationFilterWhileTheProgramRuns)
{
    dmod.RunStatement("insert into BOLUM (KOD, AD) values (1, 'Üretim')");
    dmod.RunStatement("insert into BOLUM (KOD, AD) values (2, 'Çevre')");
    // Opens the window once through the menu, optionally sets the filter, and returns the
    // department codes in force just before closing.
    const auto open = [&](const QStringList& ticked, bool filter) {
        QVariantList codes;
        QTimer::singleShot(0, [&] {
            auto* allowance = qobject_cast<TfrmAgiHesapla*>(QApplication::activeModalWidget());
            ASSERT_NE(allowance, nullptr);
            if (filter) {
                QTimer::singleShot(0, [&] {
                    // Each entry is set explicitly, ticked or not, so ticks left from an earlier
                    // opening cannot slip into this choice.
                    QListWidget* list = allowance->orgFilterWindow->clbBolum;
                    for (int i = 0; i < list->count(); ++i)
                        list->item(i)->setCheckState(ticked.contains(list->item(i)->text()) ? Qt::Checked
                                                                                            : Qt::Unchecked);
                    allowance->orgFilterWindow->dxButton1Click();
                });
                allowance->bsSkinButton1Click();
            }
            codes = allowance->orgCondition().values;
            allowance->close();
        });
        window->MenuItemClick(QStringLiteral("AsgariGeimndirimiHesaplama1"));
        return codes;
    };
    EXPECT_EQ(open({}, false), QVariantList());
    EXPECT_EQ(open({"Çevre"}, true), QVariantList({2}));
    // The filter window is not touched in this opening, so the 2 can only have been kept from the
    // one before.
    EXPECT_EQ(open({}, false), QVariantList({2}));
    // Here the filter window is confirmed with nothing ticked, and the earlier choice still holds.
    EXPECT_EQ(open({}, true), QVariantList({2}));
    // Çevre has code 2 and sorts before Üretim with code 1, hence {2, 1} although the rows were
    // inserted the other way round.
    EXPECT_EQ(open({"Üretim", "Çevre"}, true), QVariantList({2, 1})); // in list order, by name
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

// A button finds its item by component name, so a misspelled name in the bar's table shows up
// here.
TEST(MainMenu, EveryBarButtonRunsAMenuItem)
{
    for (const ButtonBarSection& section : buttonBarSections())
        for (const ButtonBarButton& b : section.buttons)
            EXPECT_NE(findMainMenuItem(b.component), nullptr) << b.component.toStdString();
}

TEST(MenuRegistration, OutsideProgramsStartOnlyWhenPresentWithTheirArgument)
{
    ProgramRoot root;
    TDmod dmod;
    ScriptedMessageService messages;
    UserSession session(dmod, messages, "KEPLA");
    AppContext context{dmod, messages, session, root.path()};
    MenuActionRegistry registry;
    registerMenuActions(registry, context, nullptr);

    // A missing program does nothing.
    for (const char* component : {"EkstraGirikKontrol1", "Yedekle1", "DaBordroAktar1"})
        (*registry.find(component))(nullptr);
    EXPECT_TRUE(messages.started().isEmpty());
    EXPECT_TRUE(messages.shown().isEmpty());

    // The programs appear only after the actions were registered, so this also shows that their
    // presence is checked at each run, not at registration.
    const QString yedekle = root.addProgram("yedek/yedekle");
    const QString ostrival = root.addProgram("Ostrival100/Ostrival");
    const QString transfer = root.addProgram("Transfer/Transfer");
    root.write("Data/Options.ini", "[Program]\r\nOstrivalArgument=0F8E1C2A-1111-4A2B-9C3D-00AA11BB22CC\r\n");
    for (const char* component : {"EkstraGirikKontrol1", "Yedekle1", "DaBordroAktar1"})
        (*registry.find(component))(nullptr);
    // The order is that of the loop above. Only the first program receives an argument; the other
    // two start with empty lists.
    EXPECT_EQ(messages.started(), QStringList({ostrival, yedekle, transfer}));
    EXPECT_EQ(messages.startArguments(),
              QList<QStringList>({{"0F8E1C2A-1111-4A2B-9C3D-00AA11BB22CC"}, {}, {}}));

    // An argument not in GUID form gives the default one.
    messages.clear();
    // The options are rewritten without registering the actions again, so the argument has to be
    // read at the moment of starting.
    root.write("Data/Options.ini", "[Program]\r\nOstrivalArgument=--sil-hepsini\r\n");
    (*registry.find("EkstraGirikKontrol1"))(nullptr);
    ASSERT_EQ(messages.startArguments().size(), 1);
    // A GUID without braces has 36 characters: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(messages.startArguments()[0].value(0).size(), 36);
    EXPECT_NE(messages.startArguments()[0].value(0), "--sil-hepsini");
}

} // namespace
