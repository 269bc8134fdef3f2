/*
 * Drives the report window as a user would, through its click handlers, key presses and child
 * widgets found by name, and checks pages, messages and files. The fixture puts the sample
 * template into a temporary program root and replaces message boxes and file dialogs with a
 * scripted service, so a test queues an answer or file name before the step that asks for it.
 * Preparing and exporting go on after the call that starts them has returned; results are
 * therefore read after waitUntilIdle, and a few tests look at the window on purpose while it is
 * still busy.
 */
#include "core/report/report_window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "core/platform/text_encoding.h"
#include "core/report/report.h"
#include "core/report/report_preview.h"
#include "core/report/report_template_editor.h"
#include "core/report/show_report.h"
#include "tests/core/report/sample_report_data.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/temp_folder.h"

namespace {

// Compared as a whole with the message shown; the two literals join into one line, so the space at
// the end of the first matters.
const QString RightsText =
    "Bu bölüm ile ilgili işlem yapmanız için yetkiniz yok. Lütfen daha fazla bilgi için "
    "sistem yöneticiniz ile görüşünüz.";

class ReportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against an
        // empty template.
        QFile sample(testTemplatePath("PersonelListesi.fr3"));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        m_template = sample.readAll();
        m_root.write("Report/PersonelListesi.fr3", m_template);
    }

    // The caller's protocol, without showing the window.
    std::unique_ptr<TfrmReportView> open(const QString& name, bool administrator = true)
    {
        // bindData is handed the address of m_data, a fixture member, which therefore outlives the
        // windows held in test bodies. Data, template and variables are all set before
        // showPreparedReport, which starts the work.
        auto window = std::make_unique<TfrmReportView>(m_messages, m_root.path(), administrator);
        window->bindData(&m_data);
        window->loadTemplate(name);
        window->setVariables(sampleVariables());
        window->showPreparedReport();
        waitUntilIdle(*window);
        return window;
    }

    // Preparing, exporting and printing run on a thread of their own.
    static void waitUntilIdle(const TfrmReportView& window)
    {
        // Events must be processed while waiting, because the window lives on this thread; a plain
        // sleep would hold up its updates. Each round takes about 20 ms at most, and after 60
        // seconds the wait gives up instead of hanging.
        QDeadlineTimer deadline(60000);
        while (window.isBusy() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // ASSERT macros need a void function and only leave that function: after a timeout the
        // calling test still runs on, with a recorded failure.
        ASSERT_FALSE(window.isBusy());
    }

    static void pressKey(QWidget* target, int key)
    {
        // sendEvent delivers at once and does not take ownership, so the event may live on the
        // stack and its effect can be checked right after the call.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    TempFolder m_root;
    QByteArray m_template;
    ReportDataset m_data = samplePersonnel();
    ScriptedMessageService m_messages;
};

} // namespace

TEST_F(ReportWindow, OpensMaximisedOnThePreparedReport)
{
    const auto window = open("PersonelListesi");
    EXPECT_EQ(window->windowTitle(), "Rapor Önizleme");
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(m_messages.shown().isEmpty()) << m_messages.texts().join("\n").toStdString();
    EXPECT_EQ(window->pageCount(), 3);
    EXPECT_EQ(window->preview()->pageCount(), 3);
    EXPECT_EQ(window->currentPage(), 1);
    // Quotes and square brackets also mark fields in templates; in the firm name they have to come
    // through as plain text.
    EXPECT_EQ(window->prepared().page(0).textsOf("Firma"), QStringList({"Öz \"Çağ\" [Tekstil] Ltd. Şti."}));
    for (const char* name :
         {"bsSkinSpeedButton4", "bsSkinSpeedButton5", "bsSkinSpeedButton6", "bsSkinSpeedButton7",
          "bsSkinSpeedButton8", "bsSkinSpeedButton9", "bsSkinSpeedButton10", "bsSkinSpeedButton12",
          "bsSkinSpeedButton13", "bsSkinSpeedButton14"}) {
        const auto* button = window->findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->text().isEmpty() && !button->icon().isNull()) << name;
    }
    // isHidden tells a button hidden by itself from one whose window is merely not shown yet,
    // which isVisible could not.
    EXPECT_TRUE(window->findChild<QToolButton*>("bsSkinSpeedButton1")->isHidden());
}

// Where nothing maximises it (no window manager), the window still opens as large as the screen
// lets it, not at the size of its toolbar.
TEST_F(ReportWindow, WithoutMaximisingItOpensAsLargeAsTheScreen)
{
    const auto window = open("PersonelListesi");
    // Taking the maximised state away stands in for a system that does not apply it, so the
    // window's own size shows.
    window->setWindowState(Qt::WindowNoState);
    window->show();
    const QRect available = window->screen()->availableGeometry();
    EXPECT_EQ(window->width(), available.width());
    EXPECT_EQ(window->height(), available.height());
    EXPECT_GE(window->preview()->height(), available.height() / 2);
}

TEST_F(ReportWindow, PagingStopsAtTheEndsAndZoomStaysAtAQuarter)
{
    const auto window = open("PersonelListesi");
    window->bsSkinSpeedButton7Click(); // back from the first page
    EXPECT_EQ(window->currentPage(), 1);
    window->bsSkinSpeedButton8Click();
    EXPECT_EQ(window->currentPage(), 2);
    EXPECT_EQ(window->preview()->currentPage(), 2);
    // Button 9 goes to the last page, so the following step forward has nowhere to go.
    window->bsSkinSpeedButton9Click();
    window->bsSkinSpeedButton8Click(); // on from the last page
    EXPECT_EQ(window->currentPage(), 3);
    EXPECT_EQ(window->preview()->currentPage(), 3);
    window->bsSkinSpeedButton6Click();
    EXPECT_EQ(window->currentPage(), 1);

    window->bsSkinSpeedButton4Click();
    EXPECT_DOUBLE_EQ(window->zoom(), 1.25);
    EXPECT_DOUBLE_EQ(window->preview()->zoomFactor(), 1.25);
    // With steps of a quarter, four clicks bring 1.25 down to 0.25; the last two try to go lower
    // and must change nothing.
    for (int i = 0; i < 6; ++i)
        window->bsSkinSpeedButton5Click();
    EXPECT_DOUBLE_EQ(window->zoom(), 0.25);
    EXPECT_DOUBLE_EQ(window->preview()->zoomFactor(), 0.25);
    window->bsSkinSpeedButton4Click();
    window->bsSkinSpeedButton1Click(); // zoom 0 stays at the smallest zoom
    EXPECT_DOUBLE_EQ(window->zoom(), 0.25);
    // With every page in view, paging still counts from the page asked for.
    window->bsSkinSpeedButton9Click();
    window->bsSkinSpeedButton7Click();
    EXPECT_EQ(window->currentPage(), 2);
}

TEST_F(ReportWindow, MissingTemplateOpensAnEmptyPreviewWithoutAMessage)
{
    const auto window = open("Olmayan");
    EXPECT_TRUE(m_messages.shown().isEmpty());
    EXPECT_EQ(window->pageCount(), 0);
    // Without pages the current page is 0, and neither next nor last may move it to 1.
    window->bsSkinSpeedButton8Click();
    window->bsSkinSpeedButton9Click();
    EXPECT_EQ(window->currentPage(), 0);
}

TEST_F(ReportWindow, ProblemsAreReportedAndTheWindowStillOpens)
{
    m_root.write("Report/Bozuk.fr3", "<TfrxReport>\n<TfrxReportPage>\n<TfrxMemo/>");
    QByteArray missingField = m_template;
    missingField.replace("&quot;GOREV&quot;", "&quot;UNVAN&quot;");
    m_root.write("Report/EksikAlan.fr3", missingField);

    const auto broken = open("Bozuk");
    ASSERT_EQ(m_messages.shown().size(), 1);
    EXPECT_EQ(m_messages.last()->caption, "Rapor Hatası");
    EXPECT_TRUE(m_messages.last()->text.contains("Bozuk.fr3, satır 3"))
        << m_messages.last()->text.toStdString();
    EXPECT_EQ(broken->pageCount(), 0);

    m_messages.clear();
    const auto missing = open("EksikAlan");
    ASSERT_EQ(m_messages.shown().size(), 1);
    EXPECT_EQ(m_messages.last()->icon, MessageService::Icon::Error);
    EXPECT_TRUE(
        m_messages.last()->text.contains("Veri kümesinde olmayan alan: frxDBDataset1.\"UNVAN\" (Gorev)"))
        << m_messages.last()->text.toStdString();
    // The missing field is reported once for the whole report, and the layout keeps its three
    // pages.
    EXPECT_EQ(missing->pageCount(), 3);
}

TEST_F(ReportWindow, F10OpensTheTemplateEditorForTheAdministratorOnly)
{
    const auto clerk = open("PersonelListesi", false);
    pressKey(clerk->preview(), Qt::Key_F10);
    EXPECT_EQ(clerk->templateEditor(), nullptr);
    ASSERT_EQ(m_messages.shown().size(), 1);
    EXPECT_EQ(m_messages.last()->caption, "Yetki Kısıtlaması");
    EXPECT_EQ(m_messages.last()->text, RightsText);
    clerk->designReport(); // the handler checks as well
    EXPECT_EQ(clerk->templateEditor(), nullptr);

    m_messages.clear();
    const auto admin = open("PersonelListesi", true);
    pressKey(admin->preview(), Qt::Key_F10); // seen before the focused preview
    // Getting here shows that the editor, though modal, is opened without waiting for it to close.
    ReportTemplateEditor* editor = admin->templateEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->isModal());
    EXPECT_EQ(editor->text(), QString::fromUtf8(m_template));
    EXPECT_EQ(editor->path(), m_root.path() + "/Report/PersonelListesi.fr3");
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

TEST_F(ReportWindow, EditorPreviewsAndSavesTheTemplate)
{
    const auto window = open("PersonelListesi");
    window->designReport();
    ReportTemplateEditor* editor = window->templateEditor();
    ASSERT_NE(editor, nullptr);

    // A text that is not a template: reported, the preview stays.
    editor->textEdit()->setPlainText(editor->text().replace("<TfrxMasterData", "<TfrxMasterDat"));
    editor->btnPreviewClick();
    waitUntilIdle(*window);
    ASSERT_EQ(m_messages.shown().size(), 1);
    EXPECT_TRUE(m_messages.last()->text.contains("Bilinmeyen öğe: TfrxMasterDat"));
    EXPECT_EQ(window->pageCount(), 3);

    // Starts again from m_template because the editor still holds the broken text.
    editor->textEdit()->setPlainText(
        QString::fromUtf8(m_template).replace("PERSONEL LİSTESİ", "PERSONEL LİSTESİ (DENEME)"));
    editor->btnPreviewClick();
    waitUntilIdle(*window);
    EXPECT_EQ(window->prepared().page(0).textsOf("Baslik"), QStringList({"PERSONEL LİSTESİ (DENEME)"}));
    EXPECT_EQ(m_root.read("Report/PersonelListesi.fr3"), m_template); // not saved yet

    ASSERT_TRUE(editor->btnSaveClick());
    waitUntilIdle(*window);
    EXPECT_TRUE(QString::fromUtf8(m_root.read("Report/PersonelListesi.fr3")).contains("(DENEME)"));
    EXPECT_FALSE(editor->isModified());

    // Closing with changes asks; Cancel keeps the editor open, No drops the changes.
    editor->textEdit()->appendPlainText("<!-- not -->");
    m_messages.clear();
    // No answer is queued for this question, and the editor then behaves as for Cancel.
    editor->reject();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(m_messages.last()->text, "Şablondaki değişiklikler kaydedilsin mi?");
    m_messages.answerNext(MessageService::Answer::No);
    editor->reject();
    EXPECT_FALSE(editor->isVisible());
    // The search is for the bare letters in lower case, so the sample template must not contain
    // them inside another word either.
    EXPECT_FALSE(QString::fromUtf8(m_root.read("Report/PersonelListesi.fr3")).contains("not"));
}

TEST_F(ReportWindow, EditorKeepsTheEncodingTheTemplateDeclares)
{
    const QString text =
        QString::fromUtf8(m_template).replace("encoding=\"utf-8\"", "encoding=\"windows-1254\"");
    // This expects bare line feeds in the sample: a CR LF there would become CR CR LF. The editor
    // shows line feeds alone, and saving has to put the pairs back.
    const QByteArray bytes = encodeWindows1254(text).replace("\n", "\r\n");
    m_root.write("Report/Turkce.fr3", bytes);
    const auto window = open("Turkce");
    EXPECT_TRUE(m_messages.shown().isEmpty());
    window->designReport();
    ReportTemplateEditor* editor = window->templateEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), text);

    // Saved unchanged, the file keeps its bytes.
    ASSERT_TRUE(editor->btnSaveClick());
    waitUntilIdle(*window);
    EXPECT_EQ(m_root.read("Report/Turkce.fr3"), bytes);

    // Holds a no-break space, which QPlainTextEdit::toPlainText turns into an ordinary one; the
    // preview and the saved bytes must both still have it.
    const QString changed = QString(text).replace("PERSONEL LİSTESİ", "ÇALIŞAN LİSTESİ\u00A0Ğ Ş İ ı Ö Ü");
    editor->textEdit()->setPlainText(changed);
    editor->btnPreviewClick();
    waitUntilIdle(*window);
    EXPECT_EQ(window->prepared().page(0).textsOf("Baslik"),
              QStringList({"ÇALIŞAN LİSTESİ\u00A0Ğ Ş İ ı Ö Ü"}));
    ASSERT_TRUE(editor->btnSaveClick());
    waitUntilIdle(*window);
    EXPECT_EQ(m_root.read("Report/Turkce.fr3"), encodeWindows1254(changed).replace("\n", "\r\n"));

    // A letter Windows-1254 lacks is not saved at all.
    editor->textEdit()->setPlainText(QString(changed).replace("ÇALIŞAN", "ĀLIŞAN"));
    // One letter without a Windows-1254 code refuses the whole save, rather than writing a
    // substitute in its place.
    EXPECT_FALSE(editor->btnSaveClick());
    EXPECT_EQ(m_messages.last()->caption, "Rapor Tasarımı");
    EXPECT_TRUE(m_messages.last()->text.startsWith("Şablon kaydedilmedi.\n" +
                                                   m_root.file("Report/Turkce.fr3") + ", satır 16, sütun "))
        << m_messages.last()->text.toStdString();
    EXPECT_EQ(m_root.read("Report/Turkce.fr3"), encodeWindows1254(changed).replace("\n", "\r\n"));
    EXPECT_TRUE(QDir(m_root.file("Report")).entryList(QDir::Files | QDir::Hidden) ==
                QStringList({"PersonelListesi.fr3", "Turkce.fr3"})); // no temporary file left

    // Closed after a further edit and "Hayır" to saving it: the file stays as it was.
    editor->textEdit()->insertPlainText("x");
    m_messages.answerNext(MessageService::Answer::No);
    editor->reject();
    EXPECT_EQ(m_messages.last()->text, "Şablondaki değişiklikler kaydedilsin mi?");
    EXPECT_EQ(m_root.read("Report/Turkce.fr3"), encodeWindows1254(changed).replace("\n", "\r\n"));
}

TEST_F(ReportWindow, ATemplateThatCouldNotBeKeptIsNotEdited)
{
    // Windows-1254 letters in a file that declares UTF-8: reported in Turkish, and not
    // opened in the editor, whose saving would spoil them.
    m_root.write("Report/Bozuk.fr3", encodeWindows1254(QString::fromUtf8(m_template)));
    // In Windows-1254 İ is the single byte DD, which UTF-8 allows only as the first of two. In
    // LİSTESİ an S follows it, so the bytes do not fit the declared encoding.
    const auto window = open("Bozuk");
    ASSERT_EQ(m_messages.shown().size(), 1);
    EXPECT_EQ(m_messages.last()->caption, "Rapor Hatası");
    EXPECT_TRUE(
        m_messages.last()->text.contains("XML hatası: Dosyada bildirilen kodlamaya uymayan baytlar var."))
        << m_messages.last()->text.toStdString();
    EXPECT_EQ(window->pageCount(), 0);

    // Loading and editing report under the same caption; clearing makes sure that the message
    // below comes from designReport.
    m_messages.clear();
    window->designReport();
    EXPECT_EQ(window->templateEditor(), nullptr);
    ASSERT_EQ(m_messages.shown().size(), 1);
    EXPECT_EQ(m_messages.last()->caption, "Rapor Hatası");
    EXPECT_TRUE(m_messages.last()->text.startsWith("Rapor şablonu düzenlenemez.\n"));
    EXPECT_TRUE(m_messages.last()->text.contains("utf-8 kodlamasına uymayan baytlar"))
        << m_messages.last()->text.toStdString();
}

TEST_F(ReportWindow, EditorStartsANewTemplateForAMissingOne)
{
    const auto window = open("YeniRapor");
    window->designReport();
    ASSERT_NE(window->templateEditor(), nullptr);
    EXPECT_EQ(window->templateEditor()->text(), Report::blankTemplateText());
    // The file does not exist yet, but the window knows the path it would have, so saving creates
    // it.
    ASSERT_TRUE(window->templateEditor()->btnSaveClick());
    waitUntilIdle(*window);
    EXPECT_EQ(m_root.read("Report/YeniRapor.fr3"), Report::blankTemplateText().toUtf8());
    EXPECT_EQ(window->pageCount(), 1); // the saved template is shown: one empty page
}

TEST_F(ReportWindow, ExportsAskForAFileAndWriteNothingWhenCancelled)
{
    const auto window = open("PersonelListesi");
    window->bsSkinSpeedButton12Click(); // cancelled
    window->bsSkinSpeedButton13Click();
    EXPECT_TRUE(QDir(m_root.path()).entryList({"*.pdf", "*.xml"}, QDir::Files).isEmpty());
    EXPECT_TRUE(m_messages.shown().isEmpty());

    m_messages.chooseNext(m_root.file("liste.pdf"));
    window->bsSkinSpeedButton12Click();
    waitUntilIdle(*window);
    EXPECT_TRUE(m_root.read("liste.pdf").startsWith("%PDF"));

    m_messages.chooseNext(m_root.file("liste")); // the suffix is added
    window->bsSkinSpeedButton13Click();
    waitUntilIdle(*window);
    // The literal is UTF-8, so this also checks the encoding of the XML file.
    EXPECT_TRUE(m_root.read("liste.xml").contains("Ayşe Öztürk"));

    // Adding the suffix names an existing file: asked again, and No keeps it.
    m_root.write("eski.xml", "eski");
    m_messages.chooseNext(m_root.file("eski"));
    // No answer is queued, so the question counts as refused and the file is left alone; that is
    // why nothing waits here.
    window->bsSkinSpeedButton13Click();
    EXPECT_EQ(m_messages.last()->text, m_root.file("eski.xml") + " zaten var. Üzerine yazılsın mı?");
    EXPECT_EQ(m_root.read("eski.xml"), "eski");

    m_messages.clear();
    // The folder yok was never created, so the file cannot be opened for writing.
    m_messages.chooseNext(m_root.file("yok/liste.pdf"));
    window->bsSkinSpeedButton12Click();
    waitUntilIdle(*window);
    ASSERT_EQ(m_messages.shown().size(), 1);
    EXPECT_TRUE(m_messages.last()->text.startsWith("Dosya yazılamadı"));
}

TEST_F(ReportWindow, PrintingGoesThroughThePrintDialog)
{
    const auto window = open("PersonelListesi");
    int asked = 0;
    // The function given here takes the place of the dialog; its false stands for Cancel, which
    // keeps the test from printing.
    window->setPrintDialog([&](QPrinter&, QWidget* parent) {
        ++asked;
        EXPECT_EQ(parent, window.get());
        return false; // cancelled
    });
    window->bsSkinSpeedButton10Click();
    EXPECT_EQ(asked, 1);
}

TEST_F(ReportWindow, ShowReportRunsTheWholeProtocolModally)
{
    // Stays -1 if the timer does not find the window, a value no real page count can equal.
    int pages = -1;
    QString firstTitle;
    // Closes the window once its modal loop runs and the report is prepared.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* view = qobject_cast<TfrmReportView*>(w); view && view->isVisible()) {
                waitUntilIdle(*view);
                pages = view->pageCount();
                // value(0) gives an empty string when the list is empty, where indexing would be
                // out of range.
                firstTitle = view->prepared().page(0).textsOf("Baslik").value(0);
                view->bsSkinSpeedButton14Click();
            }
        }
    });
    // Blocks until the window is closed, so the timer is set up before this call and fires inside
    // the modal loop.
    showReport(nullptr, m_messages, m_root.path(), "PersonelListesi", &m_data, nullptr, sampleVariables(),
               false);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(firstTitle, "PERSONEL LİSTESİ");
}

TEST_F(ReportWindow, EveryPageIsPreviewedOnItsOwnPaper)
{
    // A portrait page, a landscape one with a black box near its right edge, a portrait one.
    m_root.write("Report/Karisik.fr3", R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport>
  <TfrxReportPage Name="Page1">
    <TfrxReportTitle Name="T1" Height="40"><TfrxMemoView Width="300" Height="20" Text="Dikey"/></TfrxReportTitle>
  </TfrxReportPage>
  <TfrxReportPage Name="Page2" Orientation="poLandscape">
    <TfrxReportTitle Name="T2" Height="40">
      <TfrxShapeView Left="1000" Width="40" Height="30" Fill.BackColor="#000000"/>
    </TfrxReportTitle>
  </TfrxReportPage>
  <TfrxReportPage Name="Page3" PaperWidth="148" PaperHeight="210"/>
</TfrxReport>
)");
    const auto window = open("Karisik");
    ASSERT_EQ(window->pageCount(), 3);
    ReportPreview* preview = window->preview();
    ASSERT_EQ(preview->pageCount(), 3);
    // Pages are measured at 96 pixels per inch: 210 mm gives 793.7 pixels and 297 mm gives 1122.5.
    const double mm = 96 / 25.4;
    const QSizeF sizes[] = {{210 * mm, 297 * mm}, {297 * mm, 210 * mm}, {148 * mm, 210 * mm}};
    for (int page = 1; page <= 3; ++page) {
        EXPECT_NEAR(preview->pageRect(page).width(), sizes[page - 1].width(), 0.5) << page;
        EXPECT_NEAR(preview->pageRect(page).height(), sizes[page - 1].height(), 0.5) << page;
    }
    // Pages stand one below the other.
    EXPECT_LT(preview->pageRect(1).bottom(), preview->pageRect(2).top());
    EXPECT_LT(preview->pageRect(2).bottom(), preview->pageRect(3).top());

    // The box beyond a portrait page's width is drawn, not cut off.
    const QRectF landscape = preview->pageRect(2);
    // Red is neither paper nor box, so a part left undrawn shows in the two colour checks.
    QImage image(landscape.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::red);
    {
        QPainter painter(&image);
        // Source and target have the same size, so one scene unit is one pixel and page
        // coordinates can be used in the image as they are.
        preview->scene()->render(&painter, QRectF(QPointF(), landscape.size()), landscape);
    }
    // 10 mm are 37.8 pixels, so the point is about (1058, 53): beyond a portrait page, 793.7 wide,
    // but within the landscape one.
    const QPointF box(1000 + 10 * mm + 20, 10 * mm + 15); // inside the box: margins of 10 mm
    EXPECT_EQ(image.pixelColor(box.toPoint()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(QPoint(int(landscape.width()) - 40, int(landscape.height()) - 40)),
              QColor(Qt::white));

    // Paging shows the top of the page asked for, whatever the zoom.
    window->setWindowState(Qt::WindowNoState);
    window->resize(1000, 700);
    window->show();
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i)
        window->bsSkinSpeedButton5Click();
    // With quarter steps from 1.0, three clicks down and one up end at 0.5, so paging is tried
    // away from the opening zoom.
    window->bsSkinSpeedButton4Click();
    for (const int page : {2, 3, 2}) {
        if (page > window->currentPage())
            window->bsSkinSpeedButton8Click();
        else
            window->bsSkinSpeedButton7Click();
        ASSERT_EQ(preview->currentPage(), page);
        // The last page may stand lower when the view cannot scroll further.
        const int top = preview->mapFromScene(preview->pageRect(page).topLeft()).y();
        const bool atEnd = preview->verticalScrollBar()->value() == preview->verticalScrollBar()->maximum();
        // In viewport pixels, the top of the page may lie up to 19 below the upper edge, but not
        // above it.
        EXPECT_TRUE(top >= 0 && (top < 20 || atEnd)) << page << ": " << top;
    }
    // Zooming in twice must keep the page and its place at the top.
    window->bsSkinSpeedButton4Click();
    window->bsSkinSpeedButton4Click();
    EXPECT_EQ(preview->currentPage(), 2);
    const int top = preview->mapFromScene(preview->pageRect(2).topLeft()).y();
    EXPECT_TRUE(top >= 0 && top < 30) << top;
}

TEST_F(ReportWindow, ALargeReportShowsItsProgressStaysUsableAndCanBeCancelled)
{
    // 100,000 persons in the sample list's columns, sorted by department.
    QList<QVariantList> rows;
    rows.reserve(100000);
    // n / 5000 gives 20 departments, 0 to 19, of 5000 persons each. The number is padded with a
    // space to two places, so department 9 sorts before department 10.
    for (int n = 0; n < 100000; ++n)
        rows.append(QVariantList{QString::number(100000 + n), "Ayşe", "Öztürk",
                                 QString("Bölüm %1").arg(n / 5000, 2), "Uzman",
                                 QDateTime(QDate(2015, 1, 1), QTime(0, 0)), 20000.5});
    const ReportDataset large = ReportDataset(m_data.columns(), rows);
    // Made by hand because open would wait until the work is done.
    auto window = std::make_unique<TfrmReportView>(m_messages, m_root.path(), true);
    window->bindData(&large);
    window->loadTemplate("PersonelListesi");
    window->setVariables(sampleVariables());
    auto* pdf = window->findChild<QToolButton*>("bsSkinSpeedButton12");
    auto* cancel = window->findChild<QPushButton*>("btnCancel");
    auto* progress = window->findChild<QWidget*>("pnlProgress");
    ASSERT_TRUE(pdf && cancel && progress);

    // The window is back at once, the work going on with its progress shown; nothing is
    // printed or exported before the report is whole.
    window->showPreparedReport();
    EXPECT_TRUE(window->isBusy());
    // isVisibleTo asks whether the panel would show along with its window; isVisible is false
    // here, as this test does not show the window.
    EXPECT_TRUE(progress->isVisibleTo(window.get()));
    EXPECT_TRUE(window->findChild<QLabel*>("lblProgress")->text().startsWith("Rapor hazırlanıyor"));
    EXPECT_FALSE(pdf->isEnabled());
    cancel->click();
    waitUntilIdle(*window);
    EXPECT_FALSE(progress->isVisibleTo(window.get()));
    const int stoppedAt = window->pageCount();
    EXPECT_TRUE(window->findChild<QLabel*>("lblPage")->text().endsWith("(hazırlama durduruldu)"));
    EXPECT_FALSE(pdf->isEnabled());

    // Paging works while the pages come.
    window->showPreparedReport();
    QDeadlineTimer deadline(60000);
    while (window->pageCount() < 3 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    window->bsSkinSpeedButton8Click();
    EXPECT_EQ(window->currentPage(), 2);
    EXPECT_EQ(window->preview()->currentPage(), 2);
    waitUntilIdle(*window);
    // 100,000 rows on more than 1800 pages means fewer than 56 rows a page on average.
    EXPECT_GT(window->pageCount(), 1800);
    EXPECT_LT(stoppedAt, window->pageCount());
    EXPECT_TRUE(pdf->isEnabled());
    // arg replaces both %1 with the same number. The total is known only once the last page is
    // laid out, so this needs the finished report.
    EXPECT_EQ(window->prepared().lastPage().textsOf("Sayfa"),
              QStringList({QString("Sayfa %1 / %1").arg(window->pageCount())}));

    // An export cancelled writes nothing.
    m_messages.chooseNext(m_root.file("buyuk.pdf"));
    window->bsSkinSpeedButton12Click();
    EXPECT_TRUE(progress->isVisibleTo(window.get()));
    EXPECT_TRUE(window->findChild<QLabel*>("lblProgress")->text().startsWith("PDF dosyası yazılıyor"));
    cancel->click();
    waitUntilIdle(*window);
    EXPECT_FALSE(QFile::exists(m_root.file("buyuk.pdf")));
    EXPECT_TRUE(m_messages.shown().isEmpty()) << m_messages.texts().join("\n").toStdString();

    // Closed while preparing: the work stops with the window.
    window->showPreparedReport();
    // large was declared before window and is still alive here, so the work can be stopped without
    // its rows going away first.
    window.reset();
}

TEST_F(ReportWindow, RowsNotCountedBeforehandShowHowManyAreLaidOut)
{
    // Rows read from a source as the report reaches them, their number not given.
    const QVariantList row{
        "1001", "Ayşe", "Öztürk", "Muhasebe", "Uzman", QDateTime(QDate(2015, 1, 1), QTime(0, 0)), 20000.5};
    int left = 200000;
    // The source fills out and returns true 200,000 times, then false for the end. It refers to
    // row and left, so both have to outlive the dataset.
    const ReportDataset rows = ReportDataset::fromSource(m_data.columns(), [&](QVariantList& out) {
        out = row;
        return left-- > 0;
    });
    auto window = std::make_unique<TfrmReportView>(m_messages, m_root.path(), true);
    window->bindData(&rows);
    window->loadTemplate("PersonelListesi");
    window->setVariables(sampleVariables());
    window->showPreparedReport();
    auto* label = window->findChild<QLabel*>("lblProgress");
    QDeadlineTimer deadline(60000);
    // Waits for a digit before the word, since the label may first appear without a count.
    while (window->isBusy() && !label->text().contains(QRegularExpression("\\d satır")) &&
           !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // If the work had already finished, the label would not have to show a running count, so this
    // is checked first.
    ASSERT_TRUE(window->isBusy()) << "prepared before showing its progress";
    // The pattern allows points as thousands separators, as in 12.000, and leaves no room for a
    // total or a percentage.
    EXPECT_TRUE(QRegularExpression("^Rapor hazırlanıyor: [\\d.]+ satır$").match(label->text()).hasMatch())
        << label->text().toStdString();
    window->cancelWork();
    waitUntilIdle(*window);
}
