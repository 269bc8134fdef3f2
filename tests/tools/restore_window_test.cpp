#include "tools/yukle/restore_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/db/services.h"
#include "core/platform/scripted_message_service.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/small_database.h"
#include "tools/yukle/restore_run.h"

namespace {

const QString kDone = QStringLiteral("Yükleme işlemi başarıyla tamamlandı...");

class RestoreWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        useEmbeddedEngine();
        makeSmallDatabase(root.file("db/Kaynak.gdb"));
        backupDatabase(ServiceTarget(), root.file("db/Kaynak.gdb"), root.file("db/15122026.Gbk"));
    }
    // A window with the backup chosen and the target folder "hedef".
    std::unique_ptr<TForm1> chosenForm()
    {
        auto form = std::make_unique<TForm1>(messages, root.path());
        QDir(root.path()).mkpath("hedef");
        messages.chooseNext(root.file("db/15122026.Gbk"));
        form->Edit1ButtonClick();
        messages.chooseNext(root.file("hedef"));
        form->Edit2ButtonClick();
        return form;
    }

    TempFolder root;
    ScriptedMessageService messages;
};

TEST_F(RestoreWindow, OpensOnTheProgramRoot)
{
    TForm1 form(messages, root.path() + "/");
    EXPECT_EQ(form.Edit2->text(), root.path());
    EXPECT_EQ(form.Edit3->text(), "Tulvanex");
    EXPECT_EQ(form.ComboBox1->currentText(), "4096");
    EXPECT_EQ(form.Edit1->text(), "");
    form.Edit1ButtonClick(); // cancelled: nothing chosen yet
    EXPECT_EQ(form.Edit1->text(), "");
    form.Edit2ButtonClick(); // cancelled: the folder stays
    EXPECT_EQ(form.Edit2->text(), root.path());
}

TEST_F(RestoreWindow, RestoresIntoANewFileWithThePageSize)
{
    auto form = chosenForm();
    form->ComboBox1->setCurrentText("8192");
    form->Edit3->setText("Yeni");
    form->dxButton1Click();

    ASSERT_EQ(messages.texts(), QStringList{kDone});
    EXPECT_EQ(messages.last()->caption, "Yükleme Sonucu");
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Information);
    EXPECT_TRUE(form->dxButton1->isEnabled());
    EXPECT_EQ(firstName(root.file("hedef/Yeni.gdb")), QStringLiteral("Gülşen"));
    EXPECT_EQ(pageSize(root.file("hedef/Yeni.gdb")), 8192);
}

TEST_F(RestoreWindow, SmallPageSizeShowsTheEngineNote)
{
    auto form = chosenForm();
    form->ComboBox1->setCurrentText("1024");
    form->dxButton1Click();

    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Warning);
    EXPECT_TRUE(messages.shown()[0].text.contains("1024")) << messages.shown()[0].text.toStdString();
    EXPECT_EQ(messages.shown()[1].text, kDone);
    EXPECT_EQ(pageSize(root.file("hedef/Tulvanex.gdb")), 4096);
}

TEST_F(RestoreWindow, ExistingFileIsReplacedOnlyAfterYes)
{
    auto form = chosenForm();
    QFile::copy(root.file("db/Kaynak.gdb"), root.file("hedef/Tulvanex.gdb"));
    const QByteArray before = root.read("hedef/Tulvanex.gdb");
    form->ComboBox1->setCurrentText("8192");

    messages.answerNext(MessageService::Answer::No);
    form->dxButton1Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last()->question);
    EXPECT_EQ(messages.last()->caption, "Vosku Uyarı");
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Question);
    EXPECT_EQ(messages.last()->text,
              "Belirtilen Konumda \"Tulvanex.gdb \" adlı dosya var. Devam ederseniz eski "
              "dosya silinecek ve yerine yenisi eklenecek. Devam etmek istiyormusunuz ?");
    EXPECT_EQ(root.read("hedef/Tulvanex.gdb"), before);
    EXPECT_TRUE(form->dxButton1->isEnabled());

    messages.clear();
    messages.answerNext(MessageService::Answer::Yes);
    form->dxButton1Click();
    EXPECT_EQ(messages.texts().last(), kDone);
    EXPECT_EQ(pageSize(root.file("hedef/Tulvanex.gdb")), 8192);
}

TEST_F(RestoreWindow, EngineRefusalShowsItsText)
{
    TForm1 form(messages, root.path());
    form.dxButton1Click(); // no backup file chosen
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->caption, TForm1::programTitle());
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
    EXPECT_FALSE(messages.last()->text.isEmpty());
    EXPECT_TRUE(form.dxButton1->isEnabled());
    EXPECT_FALSE(QFile::exists(root.file("Tulvanex.gdb")));
}

TEST(RestoreRun, EngineNotes)
{
    const QStringList lines{"gbak:opened file /x.gbk",
                            "gbak: page size specified (1024 bytes) rounded up to 4096 bytes",
                            "gbak:finishing, closing, and going home"};
    EXPECT_EQ(engineNotes(lines), QStringList{lines[1]});
    EXPECT_TRUE(engineNotes({"gbak:restoring table T"}).isEmpty());
}

} // namespace
