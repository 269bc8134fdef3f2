/*
 * Drives the Tsaatayarf window as a user would, by filling its fields and clicking its buttons,
 * and checks the outcome in the database and in the messages shown. The fixture's scripted message
 * service records the messages and supplies the answers and file choices, so no dialog waits for a
 * person. dxButton5 starts a new type, dxButton6 saves it, dxButton4 saves changes to the type
 * shown and dxButton3 deletes.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "attendance/layouts/terminal_layout.h"
#include "attendance/layouts/terminal_layout_store.h"
#include "attendance/layouts/terminal_layout_window.h"
#include "core/ui/row_grid.h"
#include "core/users/user_rights.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

namespace {

// Lets a test take the administrator's right away by clearing a public flag. The flag starts as
// true so that the other tests are not stopped by the rights check.
class AdministratorSession : public TestSession {
public:
    using TestSession::TestSession;
    bool isAdministrator() const override { return administrator; }
    bool administrator = true;
};

class TerminalLayoutWindowTest : public ::testing::Test {
protected:
    // Types the drivers' layout into the fields.
    static void typeDriverLayout(Tsaatayarf& w, const QString& name)
    {
        w.edtTermAd->setText(name);
        // The fields go in pairs, the start column and then the length: 05 and 10 are the card's
        // ten characters from column 5. The codes and the default mark are not set here, so they
        // stay as the window or the test left them.
        const QList<QPair<QLineEdit*, const char*>> values = {
            {w.Edit1, "05"},     {w.Edit2, "10"},    {w.Edit3, "18"},  {w.Edit4, "4"},
            {w.Edit5, "23"},     {w.Edit6, "2"},     {w.Edit7, "26"},  {w.Edit8, "2"},
            {w.Edit9, "16"},     {w.Edit10, "1"},    {w.Edit11, "29"}, {w.Edit12, "2"},
            {w.MaskEdit1, "32"}, {w.MaskEdit2, "2"}, {w.Edit13, "1"},  {w.Edit14, "3"},
        };
        for (const auto& [field, text] : values)
            field->setText(QString::fromLatin1(text));
        w.Edit17->setText(QStringLiteral("/opt/Pendrake/AccessFile.txt"));
        w.Edit18->setText(QStringLiteral("/opt/Pendrake/Pendrake"));
    }
    QStringList names()
    {
        QStringList out;
        for (const TerminalLayout& l : TerminalLayouts::list(db.dmod()))
            out << l.name + (l.isDefault ? QStringLiteral("*") : QString());
        return out;
    }

    // The order of these members matters: session is built from messages and context from all
    // three before it, and C++ initialises members in the order they are declared.
    FixtureTest db;
    ScriptedMessageService messages;
    AdministratorSession session{messages};
    AppContext context{db.dmod(), messages, session, QString(), {}};
};

TEST_F(TerminalLayoutWindowTest, NewTypeSavedWithTheDriversLayout)
{
    Tsaatayarf w(context);
    w.show();
    EXPECT_FALSE(w.dxButton3->isEnabled());
    EXPECT_FALSE(w.dxButton4->isEnabled());
    EXPECT_FALSE(w.dxButton6->isEnabled());

    QTest::mouseClick(w.dxButton5, Qt::LeftButton);
    EXPECT_EQ(w.dxButton5->text(), QStringLiteral("İptal"));
    EXPECT_TRUE(w.dxButton6->isEnabled());
    // The hour length starts at 5, which checkLayout refuses, so a new type cannot be saved before
    // its layout is filled in.
    EXPECT_EQ(w.Edit12->text(), QStringLiteral("5"));
    EXPECT_EQ(w.Edit15->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Edit16->text(), QStringLiteral("2"));

    // The placeholders fit no transfer line.
    w.edtTermAd->setText(QStringLiteral("PENDRAKE"));
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);
    ASSERT_TRUE(messages.last());
    EXPECT_EQ(messages.last()->caption, QStringLiteral("Geçersiz Bilgi"));
    EXPECT_TRUE(names().isEmpty());

    typeDriverLayout(w, QStringLiteral("PENDRAKE"));
    w.CheckBox1->setChecked(true);
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);
    // The entry code 1 and exit code 2 come from the values the window put in for a new type,
    // since the helper types none; the comparison covers them too.
    TerminalLayout expected = driverLineLayout();
    expected.name = QStringLiteral("PENDRAKE");
    expected.isDefault = true;
    expected.transferFile = QStringLiteral("/opt/Pendrake/AccessFile.txt");
    expected.driverProgram = QStringLiteral("/opt/Pendrake/Pendrake");
    EXPECT_EQ(TerminalLayouts::find(db.dmod(), QStringLiteral("PENDRAKE")), expected); // "05" stored as 5
    EXPECT_EQ(w.dxButton5->text(), QStringLiteral("Yeni"));
    EXPECT_FALSE(w.dxButton6->isEnabled());
    EXPECT_TRUE(w.dxButton3->isEnabled());
    EXPECT_TRUE(w.dxButton4->isEnabled());

    // A second default takes the mark; the name check comes first.
    QTest::mouseClick(w.dxButton5, Qt::LeftButton);
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);
    EXPECT_EQ(messages.last()->caption, QStringLiteral("Eksik Alan Bilgisi"));
    typeDriverLayout(w, QStringLiteral("PENDRAKE"));
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);
    EXPECT_EQ(messages.last()->caption, QStringLiteral("Alan Adı Çakışması"));
    // A refused save leaves the new type still open in the window, so the next try needs no second
    // click on dxButton5.
    typeDriverLayout(w, QStringLiteral("ORVICEL"));
    w.CheckBox1->setChecked(true);
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);
    EXPECT_EQ(names(), (QStringList{"ORVICEL*", "PENDRAKE"}));
}

TEST_F(TerminalLayoutWindowTest, FieldsTakeNoMoreThanTheirColumnsHold)
{
    Tsaatayarf w(context);
    w.show();
    QTest::mouseClick(w.dxButton5, Qt::LeftButton);
    typeDriverLayout(w, QString());
    const QString longPath = QStringLiteral("/opt/") + QString(80, u'a');
    // Typed with key events, so each field's own limit does the cutting: ten characters of a name,
    // one of a code, 75 of the 85 in longPath.
    const struct {
        QLineEdit* field;
        QString typed;
        QString kept;
    } cases[] = {
        {w.edtTermAd, QStringLiteral("MERKEZ-KAPI-01"), QStringLiteral("MERKEZ-KAP")},
        {w.Edit15, QStringLiteral("12"), QStringLiteral("1")},
        {w.cikis3, QStringLiteral("34"), QStringLiteral("3")},
        {w.Edit17, longPath, longPath.left(75)},
        {w.Edit18, longPath, longPath.left(75)},
    };
    for (const auto& c : cases) {
        // A new type starts with some codes filled in; without clearing, the old character would
        // use up a one-character field.
        c.field->clear();
        QTest::keyClicks(c.field, c.typed);
        EXPECT_EQ(c.field->text(), c.kept) << c.typed.toStdString();
    }
    // The values as cut must pass the save without a message, so what these fields accept is also
    // what the save accepts.
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    const std::optional<TerminalLayout> saved =
        TerminalLayouts::find(db.dmod(), QStringLiteral("MERKEZ-KAP"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->entryCodes[0], QStringLiteral("1"));
    EXPECT_EQ(saved->transferFile, longPath.left(75));

    // A chosen file whose path the column cannot hold is refused, not cut.
    messages.chooseNext(longPath);
    w.Edit17ButtonClick();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->text,
              QStringLiteral("Terminal programı ve aktarım dosyası en fazla 75 karakter olabilir."));
    EXPECT_EQ(w.Edit17->text(), longPath.left(75));
}

TEST_F(TerminalLayoutWindowTest, ChangeRenamesAndDeleteAsks)
{
    TerminalLayout l = driverLineLayout();
    l.name = QStringLiteral("A");
    TerminalLayouts::insert(db.dmod(), l);
    l.name = QStringLiteral("B");
    TerminalLayouts::insert(db.dmod(), l);
    Tsaatayarf w(context);
    w.show();
    EXPECT_EQ(w.edtTermAd->text(), QStringLiteral("A"));
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("10"));

    w.edtTermAd->setText(QStringLiteral("B"));
    QTest::mouseClick(w.dxButton4, Qt::LeftButton);
    EXPECT_EQ(messages.last()->caption, QStringLiteral("Alan Adı Çakışması"));
    w.edtTermAd->setText(QStringLiteral("C"));
    QTest::mouseClick(w.dxButton4, Qt::LeftButton);
    EXPECT_EQ(names(), (QStringList{"B", "C"}));

    messages.answerNext(MessageService::Answer::No);
    QTest::mouseClick(w.dxButton3, Qt::LeftButton);
    EXPECT_EQ(names(), (QStringList{"B", "C"}));
    // Yes deletes B, not the type just renamed to C, so after the change the window stands on B.
    // With B gone it shows C.
    messages.answerNext(MessageService::Answer::Yes);
    QTest::mouseClick(w.dxButton3, Qt::LeftButton);
    EXPECT_EQ(names(), QStringList{"C"});
    EXPECT_EQ(w.edtTermAd->text(), QStringLiteral("C"));
}

TEST_F(TerminalLayoutWindowTest, OnlyTheAdministratorWrites)
{
    TerminalLayout l = driverLineLayout();
    l.name = QStringLiteral("A");
    TerminalLayouts::insert(db.dmod(), l);
    session.administrator = false;
    Tsaatayarf w(context);
    w.show();
    // If the window asked before checking rights, the question would be answered Yes and recorded,
    // and the comparison with the single rights message would fail.
    messages.answerUnscriptedQuestionsWith(MessageService::Answer::Yes);
    for (QPushButton* button : {w.dxButton4, w.dxButton3}) {
        messages.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{rightsMessageText()});
    }
    // A new type may be begun without the right; the refusal comes when it is saved.
    QTest::mouseClick(w.dxButton5, Qt::LeftButton);
    typeDriverLayout(w, QStringLiteral("B"));
    messages.clear();
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{rightsMessageText()});
    EXPECT_EQ(names(), QStringList{"A"});
}

TEST_F(TerminalLayoutWindowTest, PathButtonsFillTheFields)
{
    Tsaatayarf w(context);
    w.show();
    // The buttons fill the fields though no type is stored and none was begun.
    messages.chooseNext(QStringLiteral("/opt/Orvicel/Orvicel"));
    w.Edit18ButtonClick();
    EXPECT_EQ(w.Edit18->text(), QStringLiteral("/opt/Orvicel/Orvicel"));
    messages.chooseNext(QStringLiteral("/opt/Orvicel/AccessFile.txt"));
    w.Edit17ButtonClick();
    EXPECT_EQ(w.Edit17->text(), QStringLiteral("/opt/Orvicel/AccessFile.txt"));
}

} // namespace
