/*
 * Runs the user window against a fixture database by filling its fields and calling its button
 * handlers directly. The session's user decides what the window offers: the administrator sees and
 * edits every row, another user only the own details. Current row, fields and right boxes move
 * together, and entering a new user is a separate state that ends with a save or a cancel. Results
 * are read back from the table and from the recorded messages.
 */
#include "core/users/user_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include "core/data/app_context.h"
#include "core/text/password_hash.h"
#include "core/users/user_rights.h"
#include "core/users/user_session.h"
#include "tests/core/users/user_rows.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"

namespace {

using FixtureDatabase::kAdministrator;

// Each right is named by its KULLANICI column, and rightBox finds a check box by the same name.
const QString kAllRights[] = {"SGBA", "PERBILGI", "GIRCIK", "GRUP", "PUANTAJ", "EKKK",
                              "IZIN", "RAPOR",    "YPLAN",  "CS",   "BORDRO",  "TABLO"};

// A user window on a fixture database for one logged-in user.
struct UserWindowTest : ::testing::Test {
    // The order of the members matters: the session is built from the database and the messages,
    // and the context from all of them.
    FixtureTest db;
    ScriptedMessageService messages;
    UserSession session{db.dmod(), messages, kAdministrator};
    AppContext context{db.dmod(), messages, session, db.folder().path()};

    // The user is set before the window is built, because the rows and the enabled controls depend
    // on who is logged in.
    std::unique_ptr<TUserF> open(const QString& user)
    {
        session.setCurrentUserName(user);
        return std::make_unique<TUserF>(context);
    }
    // Reads the table itself and not the window's model, so a test sees what was really stored.
    ResultSet row(const QString& name)
    {
        return db.dmod().read("select * from KULLANICI where KAD = ?", {name});
    }
    int userCount() { return db.dmod().readValue("select count(*) from KULLANICI").toInt(); }
    // Sets only the name and the two password fields; the other fields and the right boxes keep
    // what the current row or the test put there.
    void type(TUserF& w, const QString& name, const QString& password, const QString& confirmation)
    {
        w.KAd->setText(name);
        w.Parola->setText(password);
        w.Parolaonay->setText(confirmation);
    }
    // Answers an empty string when nothing was shown, so it can be used in a failure text.
    QString lastText() const { return messages.last() ? messages.last()->text : QString(); }
    QString lastCaption() const { return messages.last() ? messages.last()->caption : QString(); }
};

TEST_F(UserWindowTest, TheAdministratorSeesEveryUserAndTheFieldsOfTheCurrentRow)
{
    addUser(db.dmod(), "AYSE", "x", {"RAPOR", "TABLO"});
    auto w = open(kAdministrator);
    EXPECT_EQ(w->windowTitle(), "Kullanıcı Bilgileri");
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(w->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "Kullanıcı Adı");
    EXPECT_EQ(w->KAd->maxLength(), 10);
    EXPECT_EQ(w->Soyad->maxLength(), 20);
    EXPECT_EQ(w->Parola->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(w->dxButton5->isEnabled());
    EXPECT_TRUE(w->dxButton4->isEnabled());
    EXPECT_TRUE(w->GroupBox1->isEnabled());
    EXPECT_FALSE(w->KAd->isReadOnly());

    // The order of the grid is not assumed: of the two rows, AYSE is the first or else the second.
    const int ayse = w->DBGrid1->model()->index(0, 0).data().toString() == "AYSE" ? 0 : 1;
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(ayse, 0));
    EXPECT_EQ(w->KAd->text(), "AYSE");
    EXPECT_EQ(w->Ad->text(), "Ad");
    // The password is not loaded with the row, so it has to be typed again for a change.
    EXPECT_TRUE(w->Parola->text().isEmpty());
    EXPECT_TRUE(w->rightBox("RAPOR")->isChecked());
    EXPECT_TRUE(w->rightBox("TABLO")->isChecked());
    EXPECT_FALSE(w->rightBox("SGBA")->isChecked());
    EXPECT_EQ(w->rightBox("TABLO")->objectName(), "hesaplamat");
    EXPECT_EQ(w->rightBox("CS")->text(), "Çalışma Sistemleri (Bölüm/Servis/Görev...)");

    // Inverts the boxes: RAPOR was granted and loses its tick, SGBA gains one. The next two
    // handlers tick all and none.
    w->SpeedButton3Click();
    EXPECT_FALSE(w->rightBox("RAPOR")->isChecked());
    EXPECT_TRUE(w->rightBox("SGBA")->isChecked());
    w->SpeedButton1Click();
    for (const QString& r : kAllRights)
        EXPECT_TRUE(w->rightBox(r)->isChecked());
    w->SpeedButton2Click();
    for (const QString& r : kAllRights)
        EXPECT_FALSE(w->rightBox(r)->isChecked());
}

TEST_F(UserWindowTest, NewStartsWithNoRightAndCancelGoesBack)
{
    auto w = open(kAdministrator); // the administrator's row has every right
    EXPECT_TRUE(w->rightBox("SGBA")->isChecked());
    // One button with two roles: it starts a new user and then reads İptal until the entry is
    // saved or cancelled. Meanwhile the grid is disabled, so the current row cannot change under
    // the half filled fields.
    w->dxButton4Click();
    EXPECT_EQ(w->dxButton4->text(), "İptal");
    EXPECT_TRUE(w->dxButton5->isEnabled());
    EXPECT_FALSE(w->dxButton3->isEnabled());
    EXPECT_FALSE(w->dxButton2->isEnabled());
    EXPECT_FALSE(w->DBGrid1->isEnabled());
    EXPECT_TRUE(w->KAd->text().isEmpty());
    for (const QString& r : kAllRights)
        EXPECT_FALSE(w->rightBox(r)->isChecked()) << r.toStdString();

    // The second click cancels, and the fields are filled again from the row that was current
    // before.
    w->dxButton4Click();
    EXPECT_EQ(w->dxButton4->text(), "Yeni");
    EXPECT_FALSE(w->dxButton5->isEnabled());
    EXPECT_TRUE(w->dxButton3->isEnabled());
    EXPECT_TRUE(w->DBGrid1->isEnabled());
    EXPECT_EQ(w->KAd->text(), kAdministrator);
    EXPECT_TRUE(w->rightBox("SGBA")->isChecked());
}

// Each row passes the checks before its own and fails exactly one, so one message is expected per
// save. Names and passwords made of blanks count as empty.
TEST_F(UserWindowTest, SaveChecksTheFieldsAndTheNameInOrder)
{
    addUser(db.dmod(), "AYSE", "x");
    auto w = open(kAdministrator);
    w->dxButton4Click();

    const struct {
        QString name, password, confirmation, caption, text;
    } cases[] = {
        {"  ", "a", "a", "Eksik Alan Bilgisi",
         "Kullanıcı adı alanını boş bırakamazsınız. Lütfen bir kullanıcı adı giriniz..!"},
        {"ALI", " ", " ", "Eksik Alan Bilgisi", "Parolayı boş bırakamazsınız. Lütfen bir parola giriniz..!"},
        {"ALI", "abc", "abd", "Eksik Alan Bilgisi",
         "Girmiş olduğunuz parolayla onay parolası farklı. Lütfen parolayı tekrarlayınız..!"},
        {"AYSE", "abc", "abc", "Alan Çakışması",
         "Girmiş olduğunuz kullanıcı adı daha önce tanımlanmış. Lütfen kullanıcı adını değiştirin..!"},
    };
    for (const auto& c : cases) {
        messages.clear();
        type(*w, c.name, c.password, c.confirmation);
        w->dxButton5Click();
        ASSERT_EQ(messages.shown().size(), 1) << c.text.toStdString();
        EXPECT_EQ(lastCaption(), c.caption);
        EXPECT_EQ(lastText(), c.text);
        EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
    }
    // The administrator and AYSE: none of the refused saves added a row.
    EXPECT_EQ(userCount(), 2);
    EXPECT_EQ(w->dxButton4->text(), "İptal"); // still entering the new user
}

TEST_F(UserWindowTest, SaveStoresTheUserWithAHashAndTheTickedRights)
{
    auto w = open(kAdministrator);
    w->dxButton4Click();
    // The confirmation lacks the outer blanks and still matches, so the two are compared without
    // them.
    type(*w, "ALI", " p w ", "p w");
    w->Ad->setText("Ali");
    w->Soyad->setText("Yılmaz");
    w->rightBox("SGBA")->setChecked(true);
    w->rightBox("TABLO")->setChecked(true);
    w->dxButton5Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << lastText().toStdString();

    const ResultSet ali = row("ALI");
    ASSERT_EQ(ali.rowCount(), 1);
    EXPECT_EQ(ali.value(0, "USERNAME").toString(), "Ali");
    EXPECT_EQ(ali.value(0, "USERSURNAME").toString(), "Yılmaz");
    // Stored as typed, blanks and all.
    EXPECT_TRUE(verifyPassword(ali.value(0, "PASS").toString(), " p w "));
    // A granted right is stored as -1 and a refused one as 0, for every column and not just the
    // ticked ones.
    for (const QString& r : kAllRights)
        EXPECT_EQ(ali.value(0, r).toInt(), (r == "SGBA" || r == "TABLO") ? -1 : 0) << r.toStdString();

    EXPECT_EQ(w->dxButton4->text(), "Yeni");
    EXPECT_FALSE(w->dxButton5->isEnabled());
    EXPECT_TRUE(w->DBGrid1->isEnabled());
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 2);
}

// Follows one row through a refused change, a rename and a change under the same name.
TEST_F(UserWindowTest, ChangeRewritesTheCurrentRow)
{
    addUser(db.dmod(), "AYSE", "eski", {"RAPOR"});
    auto w = open(kAdministrator);
    const int ayse = w->DBGrid1->model()->index(0, 0).data().toString() == "AYSE" ? 0 : 1;
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(ayse, 0));

    // The password must be typed for any change; another row's name clashes.
    w->dxButton3Click();
    EXPECT_EQ(lastText(), "Parolayı boş bırakamazsınız. Lütfen bir parola giriniz..!");
    // The administrator's name belongs to another row, so the save is refused although the
    // passwords match.
    type(*w, kAdministrator, "yeni", "yeni");
    w->dxButton3Click();
    EXPECT_EQ(lastCaption(), "Alan Çakışması");

    messages.clear();
    type(*w, "AYSE2", "yeni", "yeni");
    w->rightBox("RAPOR")->setChecked(false);
    w->rightBox("IZIN")->setChecked(true);
    w->dxButton3Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << lastText().toStdString();
    // The old name is gone and the new one is there once, so the row was updated and not copied.
    EXPECT_TRUE(row("AYSE").isEmpty());
    const ResultSet changed = row("AYSE2");
    ASSERT_EQ(changed.rowCount(), 1);
    EXPECT_TRUE(verifyPassword(changed.value(0, "PASS").toString(), "yeni"));
    EXPECT_EQ(changed.value(0, "RAPOR").toInt(), 0);
    EXPECT_EQ(changed.value(0, "IZIN").toInt(), -1);
    // Renaming somebody else must not change who is logged in.
    EXPECT_EQ(session.currentUserName(), kAdministrator);

    // Keeping the own name is no clash.
    const int row2 = w->DBGrid1->model()->index(0, 0).data().toString() == "AYSE2" ? 0 : 1;
    // Selected again by name, since the change may have moved the row or the selection.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(row2, 0));
    type(*w, "AYSE2", "yeni2", "yeni2");
    w->dxButton3Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << lastText().toStdString();
}

TEST_F(UserWindowTest, DeleteAsksFirst)
{
    addUser(db.dmod(), "AYSE", "x");
    auto w = open(kAdministrator);
    const int ayse = w->DBGrid1->model()->index(0, 0).data().toString() == "AYSE" ? 0 : 1;
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(ayse, 0));

    // With No the row stays, so the count is still the administrator and AYSE.
    w->dxButton2Click(); // unscripted: No
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].question);
    EXPECT_EQ(messages.shown()[0].caption, "Kullanıcı Silme Onay");
    EXPECT_EQ(messages.shown()[0].text,
              "Seçili olan kullanıcıyı silmek üzeresiniz. Bu kullanıcı artık programa giremeyecek.\n"
              "Silme işlemine yinede devam etmek istiyor musunuz ?");
    EXPECT_EQ(userCount(), 2);

    // The answer is lined up before the click, because the handler asks its question while it
    // runs.
    messages.answerNext(MessageService::Answer::Yes);
    w->dxButton2Click();
    EXPECT_TRUE(row("AYSE").isEmpty());
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 1);
    // With AYSE gone the administrator's row becomes current, and the fields follow it.
    EXPECT_EQ(w->KAd->text(), kAdministrator);
}

// Covers both barriers for a user who is not the administrator: the controls are disabled, and the
// handlers refuse on their own when they are called anyway.
TEST_F(UserWindowTest, AnotherUserSeesAndChangesOnlyTheOwnDetails)
{
    addUser(db.dmod(), "AYSE", "eski", {"RAPOR"});
    addUser(db.dmod(), "MEHMET", "m");
    auto w = open("AYSE");
    ASSERT_EQ(w->DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(w->KAd->text(), "AYSE");
    EXPECT_TRUE(w->KAd->isReadOnly());
    for (QWidget* c : std::initializer_list<QWidget*>{w->dxButton4, w->dxButton2, w->SpeedButton1,
                                                      w->SpeedButton2, w->SpeedButton3, w->GroupBox1})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(w->dxButton3->isEnabled());

    // The handlers refuse what the disabled controls would not offer.
    w->dxButton4Click();
    EXPECT_EQ(lastCaption(), "Yetki Kısıtlaması");
    type(*w, "YENI", "p", "p");
    w->dxButton5Click();
    EXPECT_EQ(lastCaption(), "Yetki Kısıtlaması");
    w->dxButton2Click();
    EXPECT_EQ(lastCaption(), "Yetki Kısıtlaması");
    // The administrator, AYSE and MEHMET: nothing was added or deleted.
    EXPECT_EQ(userCount(), 3);

    // A change keeps the name and the rights whatever the fields say.
    messages.clear();
    // The name of another existing user is typed on purpose. It is ignored rather than reported as
    // a clash, and the change goes to AYSE's row.
    type(*w, "MEHMET", "yeni", "yeni");
    w->Ad->setText("Ayşe");
    w->Soyad->setText("Kaya");
    w->rightBox("SGBA")->setChecked(true);
    w->rightBox("RAPOR")->setChecked(false);
    w->dxButton3Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << lastText().toStdString();
    const ResultSet ayse = row("AYSE");
    ASSERT_EQ(ayse.rowCount(), 1);
    EXPECT_EQ(ayse.value(0, "USERNAME").toString(), "Ayşe");
    EXPECT_EQ(ayse.value(0, "USERSURNAME").toString(), "Kaya");
    EXPECT_TRUE(verifyPassword(ayse.value(0, "PASS").toString(), "yeni"));
    // The boxes were switched the other way round, yet SGBA stays 0 and RAPOR stays -1.
    EXPECT_EQ(ayse.value(0, "SGBA").toInt(), 0);
    EXPECT_EQ(ayse.value(0, "RAPOR").toInt(), -1);
    // MEHMET's old password still verifies, so the typed name did not lead the change to that row.
    EXPECT_TRUE(verifyPassword(row("MEHMET").value(0, "PASS").toString(), "m"));
    EXPECT_EQ(session.currentUserName(), "AYSE");
}

// The window does not open the details itself but hands the current row's name to the opener,
// which must be set before the click.
TEST_F(UserWindowTest, UserInfoOpensForTheCurrentRow)
{
    auto w = open(kAdministrator);
    QString opened;
    w->setUserInfoOpener([&](const QString& user) { opened = user; });
    w->dxButton6Click();
    EXPECT_EQ(opened, kAdministrator);
}

} // namespace
