// The export window: its start state, the field choice, the settings and "Aktar".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/platform/text_encoding.h"
#include "core/ui/date_field.h"
#include "payroll/export/transfer_settings.h"
#include "payroll/export/xml_transfer_window.h"
#include "personnel/filters/org_filter_window.h"
#include "personnel/filters/report_filter_panel.h"
#include "tests/payroll/export/sheet_cells.h"
#include "tests/payroll/export/transfer_fixture.h"
#include "tests/support/modal_window_guard.h"

namespace {

using Page = TXmlTransferF::FieldPage;

// Drives the window through its public slots, and through real mouse events where the wiring of a
// grid or button is itself under test. The database folder, session, messages and context come
// from TransferTest; the helpers here keep no state.
class XmlTransferWindowTest : public TransferTest {
protected:
    static QStringList texts(const QTableWidget* grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << (grid->item(r, 0) ? grid->item(r, 0)->text() : QString());
        return out;
    }

    static QStringList names(const QList<BordroField>& fields)
    {
        QStringList out;
        for (const BordroField& f : fields)
            out << f.name;
        return out;
    }

    // Double-clicks the grid's row as the user does.
    static void doubleClick(QTableWidget* grid, int row)
    {
        // visualRect answers in viewport coordinates, so the clicks go to the viewport and not to
        // the grid. The grid must be shown and on the current tab first, or the rectangle doesn't
        // match what a user would hit.
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // An item view accepts a double click only on the index it last saw pressed, which is why
        // the plain click comes first.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Call it before the window is constructed, since the saved choice is expected right after the
    // constructor. It takes bytes so that the caller settles the encoding.
    void writeSettings(const QByteArray& text) { db.folder().write("Transfer/xml.ini", text); }

    // The window with five January days and one field of each kind chosen.
    void prepare(TXmlTransferF& w, const QString& file)
    {
        w.BaslaT->setDate(from);
        w.BitisT->setDate(to);
        w.edTransferFileName->setText(file);
        for (Page page : {Page::Personnel, Page::Timesheet, Page::Wage}) {
            w.fieldList(page)->setCurrentCell(0, 0);
            addCurrent(w, page);
        }
    }

    // Slots 1, 3 and 5 add the current row of their page; 2, 4 and 6 remove it. Calling them
    // directly works without showing the window or switching tabs.
    static void addCurrent(TXmlTransferF& w, Page page)
    {
        switch (page) {
        case Page::Personnel:
            return w.bsSkinSpeedButton1Click();
        case Page::Timesheet:
            return w.bsSkinSpeedButton3Click();
        case Page::Wage:
            return w.bsSkinSpeedButton5Click();
        }
    }

    static void removeCurrent(TXmlTransferF& w, Page page)
    {
        switch (page) {
        case Page::Personnel:
            return w.bsSkinSpeedButton2Click();
        case Page::Timesheet:
            return w.bsSkinSpeedButton4Click();
        case Page::Wage:
            return w.bsSkinSpeedButton6Click();
        }
    }

    // Gives the card numbers in the order the file has them, so a caller checks the sort order as
    // well as the selection. The open check is an EXPECT because the ASSERT macros can't be used
    // in a function that returns a value.
    QStringList exportedCards(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const SheetCells cells = readSheetCells(file.readAll());
        QStringList out;
        // The cards stand in column 1 from row 2 on, so the two rows above are skipped.
        for (int r = 2; r < cells.rows.size(); ++r)
            out << cells.at(r, 1);
        return out;
    }
};

TEST_F(XmlTransferWindowTest, OpensWithTheCurrentMonthTheCataloguesAndTheSavedChoice)
{
    // The counts in the file are the highest index, not the number of fields: KimlikCount=1 goes
    // with FieldName0 and FieldName1, and Ucretcount=0 with a single field. The timesheet has no
    // count, which must leave its list empty. The Turkish letters go in as Windows-1254 and are
    // expected back intact.
    writeSettings(encodeWindows1254("[xml]\r\nFileName=ocak.xml\r\nKimlikCount=1\r\nUcretcount=0\r\n"
                                    "[Kimlik]\r\nFieldName0=AD\r\nFieldDefination0=Adı\r\n"
                                    "FieldName1=PKNO\r\nFieldDefination1=Kart No\r\n"
                                    "[Ucret]\r\nFieldName0=NCGUN\r\nFieldDefination0=NÇ Gn\r\n"));
    TXmlTransferF w(context);
    EXPECT_EQ(w.windowTitle(), "XML İçin Transfer Modülü");
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w.BaslaT->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(w.BitisT->date(), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_TRUE(w.spkno->isChecked());
    EXPECT_EQ(w.edTransferFileName->text(), "ocak.xml");

    // The catalogue says "Adi" where the saved choice says "Adı". The two grids are expected to
    // differ, since a chosen field keeps the caption from the settings.
    EXPECT_EQ(texts(w.sgPKBFieldList), QStringList({"Kart No", "Sicil No", "Adi", "Soyadi",
                                                    "Ise Giris Tarihi", "Isten Cikis Tarihi", "Net Maas"}));
    EXPECT_EQ(texts(w.sgPBFieldList), QStringList({"Gir St", "Cik St", "NÇ", "Cal.Sur", "Top St"}));
    // The third timesheet entry belongs to a payroll field of the database, so its name is made
    // from the code: "SAAT" followed by fieldCode. If the entry is absent, value(2) gives an empty
    // string and the check fails without reading past the end.
    EXPECT_EQ(names(w.catalogue(Page::Timesheet)).value(2), QString("SAAT%1").arg(fieldCode));
    EXPECT_EQ(texts(w.sgUBFieldList),
              QStringList({"NC St", "NC Gn", "NC Ucr", "FM St", "FM Ucr", "Cal Sur", "Top Sur"}));
    // The wage grid shows "NC Gn" for the field whose catalogue caption is "NÇ Gn", so the change
    // of letter belongs to the display and must not reach the stored caption.
    EXPECT_EQ(w.catalogue(Page::Wage).value(1).caption, "NÇ Gn"); // kept with its letter
    EXPECT_EQ(w.sgUBFieldList->horizontalHeaderItem(0)->text(), "Dönem Bilgileri");

    EXPECT_EQ(texts(w.sgPKBSelectField), QStringList({"Adı", "Kart No"}));
    EXPECT_TRUE(w.chosen(Page::Timesheet).isEmpty());
    EXPECT_EQ(w.chosen(Page::Wage), (QList<BordroField>{{"NCGUN", "NÇ Gn"}}));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(XmlTransferWindowTest, DoubleClicksAddAndRemoveFields)
{
    TXmlTransferF w(context);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.PageControl1->setCurrentIndex(1);
    doubleClick(w.sgPBFieldList, 1); // "Cik St"
    doubleClick(w.sgPBFieldList, 0); // "Gir St"
    doubleClick(w.sgPBFieldList, 1); // "Cik St" again: a field can be chosen twice
    EXPECT_EQ(names(w.chosen(Page::Timesheet)), QStringList({"CIKIS", "GIRIS", "CIKIS"}));
    EXPECT_EQ(texts(w.sgPBSelectField), QStringList({"Cik St", "Gir St", "Cik St"}));

    doubleClick(w.sgPBSelectField, 1); // the later ones move up
    EXPECT_EQ(names(w.chosen(Page::Timesheet)), QStringList({"CIKIS", "CIKIS"}));
    EXPECT_EQ(texts(w.sgPBSelectField), QStringList({"Cik St", "Cik St"}));
    doubleClick(w.sgPBSelectField, 0);
    doubleClick(w.sgPBSelectField, 0);
    EXPECT_TRUE(w.chosen(Page::Timesheet).isEmpty());
    EXPECT_EQ(w.sgPBSelectField->rowCount(), 0);
}

TEST_F(XmlTransferWindowTest, TheButtonsWorkOnTheirOwnPage)
{
    TXmlTransferF w(context);
    // Picks row 1 and then row 0, so the chosen list must follow the order of the choice and not
    // the catalogue. Removing its row 0 then takes out catalogue entry 1 and leaves entry 0. The
    // three rounds share one window, so an add that landed on a later page would show up there as
    // an extra field.
    for (Page page : {Page::Personnel, Page::Timesheet, Page::Wage}) {
        SCOPED_TRACE(int(page));
        w.fieldList(page)->setCurrentCell(1, 0);
        addCurrent(w, page);
        w.fieldList(page)->setCurrentCell(0, 0);
        addCurrent(w, page);
        EXPECT_EQ(w.chosen(page), (QList<BordroField>{w.catalogue(page)[1], w.catalogue(page)[0]}));
        w.selectField(page)->setCurrentCell(0, 0);
        removeCurrent(w, page);
        EXPECT_EQ(w.chosen(page), (QList<BordroField>{w.catalogue(page)[0]}));
    }
    // The wage grid shows the caption as its catalogue does.
    EXPECT_EQ(texts(w.sgUBSelectField), QStringList({"NC St"}));
}

TEST_F(XmlTransferWindowTest, AFullListTakesNoMoreFields)
{
    TXmlTransferF w(context);
    w.fieldList(Page::Personnel)->setCurrentCell(0, 0);
    // Adds the same field again and again, which works because duplicates are allowed. The last
    // add of the loop fills the list to kMaxChosenFields without a message; the one after it is
    // refused with exactly one.
    for (int i = 0; i < kMaxChosenFields; ++i)
        w.bsSkinSpeedButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty());
    w.bsSkinSpeedButton1Click();
    EXPECT_EQ(w.chosen(Page::Personnel).size(), kMaxChosenFields);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->caption, "Uyarı");
}

TEST_F(XmlTransferWindowTest, SavedSettingsComeBackInTheNextWindow)
{
    // Declared outside the block so that it survives the first window. That window is destroyed
    // before the second is built, so the choice has to travel through what was saved.
    XmlTransferSettings saved;
    {
        TXmlTransferF w(context);
        prepare(w, "aktarim.xml");
        w.fieldList(Page::Timesheet)->setCurrentCell(2, 0);
        w.bsSkinSpeedButton3Click();
        QTest::mouseClick(w.dxButton1, Qt::LeftButton);
        saved = {"aktarim.xml", w.chosen(Page::Personnel), w.chosen(Page::Timesheet), w.chosen(Page::Wage)};
    }
    // Row 0 from prepare plus row 2 added above. Without this check, two empty lists would compare
    // equal and prove nothing.
    ASSERT_EQ(saved.puantaj.size(), 2);
    TXmlTransferF again(context);
    EXPECT_EQ(again.edTransferFileName->text(), "aktarim.xml");
    EXPECT_EQ(again.chosen(Page::Personnel), saved.kimlik);
    EXPECT_EQ(again.chosen(Page::Timesheet), saved.puantaj);
    EXPECT_EQ(again.chosen(Page::Wage), saved.ucret);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(XmlTransferWindowTest, AktarWritesTheFileQuietly)
{
    QDir(db.folder().path()).mkpath("Transfer"); // as the installation has it
    TXmlTransferF w(context);
    prepare(w, "Transfer\\ocak.xml"); // below the program root
    // Switches the order away from the card number: the export lists 4714, 4712, 4711 here,
    // against 4711, 4712, 4714 with the default choice.
    QTest::mouseClick(w.ssad, Qt::LeftButton);
    QTest::mouseClick(w.dxButton2, Qt::LeftButton);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(exportedCards(db.folder().file("Transfer/ocak.xml")), QStringList({"4714", "4712", "4711"}));
    EXPECT_EQ(w.Gauge1->value(), w.Gauge1->maximum());
    EXPECT_EQ(session.checked(), QStringList({"RAPOR"}));
}

TEST_F(XmlTransferWindowTest, TheEndOfTheProgramStopsTheExportAndKeepsTheEarlierFile)
{
    const QString path = db.folder().write("aktarim.xml", "eski aktarim");
    TXmlTransferF w(context);
    prepare(w, path);
    w.stopForTermination();
    w.dxButton2Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(db.folder().read("aktarim.xml"), "eski aktarim");
    // The pattern would also catch a partly written file left beside the target under a longer
    // name.
    EXPECT_EQ(QDir(db.folder().path()).entryList({"aktarim*"}, QDir::Files), QStringList({"aktarim.xml"}));
    EXPECT_FALSE(w.isExporting());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(XmlTransferWindowTest, AktarRefusesBeforeWritingAnything)
{
    // Each case spoils, in one respect, a window that prepare has made ready, and names the
    // caption of the message expected. The export must show one message and leave no file.
    const struct {
        const char* name;
        std::function<void(TXmlTransferF&)> spoil;
        const char* caption;
    } cases[] = {
        {"no wage field",
         [](TXmlTransferF& w) {
             w.selectField(Page::Wage)->setCurrentCell(0, 0);
             w.bsSkinSpeedButton6Click();
         },
         "Eksik Alan Bilgisi"},
        {"a card that is not a number", [](TXmlTransferF& w) { w.filter->MaskEdit1->setText("47x"); },
         "Geçersiz Bilgi"},
        {"no file name", [](TXmlTransferF& w) { w.edTransferFileName->clear(); }, "XML İçin Transfer Modülü"},
        {"a missing payroll field",
         [this](TXmlTransferF& w) {
             // Row 2 is the timesheet field backed by the database. It is chosen first and its
             // record removed afterwards, so the window's choice names a field that no longer
             // exists when the export starts.
             w.fieldList(Page::Timesheet)->setCurrentCell(2, 0);
             w.bsSkinSpeedButton3Click();
             PayrollFields::remove(dmod(), fieldCode); // since the window opened
         },
         "XML İçin Transfer Modülü"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        TXmlTransferF w(context);
        prepare(w, db.folder().file("aktarim.xml"));
        c.spoil(w);
        w.dxButton2Click();
        ASSERT_EQ(messages.shown().size(), 1) << messages.texts().join('\n').toStdString();
        EXPECT_EQ(messages.last()->caption, QString::fromUtf8(c.caption));
        EXPECT_FALSE(QFile::exists(db.folder().file("aktarim.xml")));
    }
}

TEST_F(XmlTransferWindowTest, AktarNeedsTheReportRight)
{
    session.deny("RAPOR");
    TXmlTransferF w(context);
    prepare(w, db.folder().file("aktarim.xml"));
    w.dxButton2Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->caption, "Yetki Kısıtlaması");
    EXPECT_FALSE(QFile::exists(db.folder().file("aktarim.xml")));
}

TEST_F(XmlTransferWindowTest, TheOrganisationFilterNarrowsTheExportAndCanBeCleared)
{
    TXmlTransferF w(context);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    prepare(w, db.folder().file("aktarim.xml"));
    // Ticks "Çevre" (department 2) or unticks it, then "Tamam".
    const auto filterOnDepartmentTwo = [&] {
        // The dialog runs modally inside the click further down, so its handling is queued first
        // and runs from the dialog's own event loop. Queued after the click, it would come too
        // late.
        QTimer::singleShot(0, [&] {
            const ModalWindowGuard modal;
            auto* dialog = modal.as<TfOrganizasyonFilitre>();
            ASSERT_NE(dialog, nullptr);
            dialog->PageControl1->setCurrentWidget(dialog->clbBolum);
            const QList<QListWidgetItem*> found = dialog->clbBolum->findItems("Çevre", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            dialog->clbBolum->setCurrentItem(found.first());
            // Space toggles the check mark of the current item. The same lambda therefore ticks
            // the department on the first call and unticks it on the second, provided the dialog
            // remembers the earlier choice.
            QTest::keyClick(dialog->clbBolum, Qt::Key_Space);
            QTest::mouseClick(dialog->dxButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w.dxButton3, Qt::LeftButton);
    };
    filterOnDepartmentTwo();
    w.dxButton2Click();
    EXPECT_EQ(exportedCards(db.folder().file("aktarim.xml")), QStringList({"4712"}));

    filterOnDepartmentTwo(); // unticked: no filter
    w.dxButton2Click();
    EXPECT_EQ(exportedCards(db.folder().file("aktarim.xml")), QStringList({"4711", "4712", "4714"}));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(XmlTransferWindowTest, TheFileButtonTakesTheChosenName)
{
    TXmlTransferF w(context);
    w.edTransferFileName->setText("eski.xml");
    messages.chooseNext("/home/ik/yeni.xml");
    w.edTransferFileNameButtonClick();
    EXPECT_EQ(w.edTransferFileName->text(), "/home/ik/yeni.xml");
    w.edTransferFileNameButtonClick(); // cancelled
    EXPECT_EQ(w.edTransferFileName->text(), "/home/ik/yeni.xml");
}

} // namespace
