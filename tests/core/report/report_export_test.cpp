/*
 * Writes prepared reports out as PDF and as XML spreadsheets, then reads the files back to check
 * them. The fixture prepares one personnel report of three pages, while the tests of joined
 * letters and of durations prepare small reports of their own. PDFs are checked through their
 * extracted text; workbooks through a small cell reader, byte for byte, or by letting LibreOffice
 * read them. Further tests stop an export through its progress callback and look at the folder and
 * the file permissions afterwards. Expected texts, rows and totals rest on the sample data, so a
 * change there moves them too.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/platform/turkish_format.h"
#include "core/report/report.h"
#include "core/report/report_dataset.h"
#include "core/report/report_pdf_export.h"
#include "core/report/report_spreadsheet_export.h"
#include "tests/core/report/report_test_templates.h"
#include "tests/core/report/sample_report_data.h"
#include "tests/support/libreoffice_csv.h"
#include "tests/support/temp_folder.h"

namespace {

using ReportTestTemplates::pdfText;

// Prepares the sample report anew for each test, so that no test sees the files or pages of
// another. The report has to be prepared before an export, since the exports take the prepared
// pages and not the template.
class ReportExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_report.loadFile(testTemplatePath("PersonelListesi.fr3"));
        m_report.bindMaster(&m_data);
        m_report.setVariables(sampleVariables());
        // The data and the variables are set before the pages are laid out from them. The fixed
        // date keeps the output the same on whatever day the tests run.
        m_report.prepare(QDate(2026, 4, 15));
        // Later checks count on three pages: "Sayfa 3 / 3", three form feeds, three sets of
        // headings and a progress total of 3. A failure here ends the test before its body runs.
        ASSERT_EQ(m_report.prepared().pageCount(), 3);
    }

    // Adds up the salaries of persons 1 to 120 apart from the report's own sum, so the exported
    // total is compared with a figure that the report did not compute.
    static double grandTotal()
    {
        double total = 0;
        for (int n = 1; n <= 120; ++n)
            total += sampleSalary(n);
        return total;
    }

    // Declared before the report, which is given its address: members are destroyed in reverse
    // order, so the data outlives the report.
    ReportDataset m_data = samplePersonnel();
    Report m_report;
    TempFolder m_folder;
};

// A cell as a spreadsheet program would place it, with rows and columns counted from 1. Row 0
// therefore can stand for "not found".
struct SheetCell {
    int row;
    int column;
    QString type;
    QString data;
};

// Walks the XML once and keeps a running row and column, because a cell's place follows from its
// order in the file and is written out only where cells are skipped. The row is the count of Row
// elements met so far.
QList<SheetCell> readCells(const QByteArray& xml)
{
    // Attributes are looked up by namespace and not by prefix, so the check does not depend on the
    // prefix the writer chose.
    const QString ss = "urn:schemas-microsoft-com:office:spreadsheet";
    QList<SheetCell> cells;
    QXmlStreamReader r(xml);
    int row = 0;
    int column = 0;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == u"Row") {
            ++row;
            column = 0;
        } else if (r.name() == u"Cell") {
            const auto index = r.attributes().value(ss, "Index");
            // A cell without an index follows its neighbour; one with an index jumps there. Cells
            // written as plain, Index 5, plain land in columns 1, 5 and 6.
            column = index.isEmpty() ? column + 1 : index.toInt();
            // Type and text belong to the element inside the cell, so the reader steps into it
            // before asking for either.
            r.readNextStartElement();
            const QString type = r.attributes().value(ss, "Type").toString();
            cells.append({row, column, type, r.readElementText()});
        }
    }
    // The loop also ends at malformed XML, so without this check a broken file would pass for a
    // short one.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return cells;
}

} // namespace

// Looks for texts from different parts of the report: title, company name with quotes and
// brackets, departments, names, the page count and the grand total. The Turkish letters must come
// back as the same characters, not merely look right when printed.
TEST_F(ReportExport, PdfHoldsTurkishLettersAndTheTotals)
{
    const QString path = m_folder.file("liste.pdf");
    QString error;
    ASSERT_TRUE(exportReportToPdf(m_report.prepared(), path, "PersonelListesi", &error))
        << error.toStdString();
    const QString text = pdfText(path);
    ASSERT_FALSE(text.isEmpty());
    for (const QString& expected :
         {QString("PERSONEL LİSTESİ"), QString("Öz \"Çağ\" [Tekstil] Ltd. Şti."), QString("İdari İşler"),
          QString("Üretim"), QString("Şükrü"), QString("Çiğdem"), QString("Işıkçı"), QString("Ağaoğlu"),
          QString("Müdür Yardımcısı"), QString("Sayfa 3 / 3"), QString("GENEL TOPLAM (120 kişi)"),
          TurkishFormat::moneyWithZero(grandTotal())}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    }
    EXPECT_EQ(text.count(QChar('\f')), 3); // pdftotext ends every page with a form feed
}

// Letters that a font joins into one glyph ("fi", "fl", "ffi") come out of the PDF as the
// letters printed, so that a search for them finds them.
TEST(ReportPdfText, KeepsLettersThatFontsJoinAsLetters)
{
    // The words cover "fi" in Ofis, "fl" in Vafli and "ffi" in Affix and Office.
    const ReportDataset rows({"AD"}, {{"Merkez Ofis"}, {"Vafli Fişi"}, {"Affix Office"}});
    const QString text = ReportTestTemplates::pdfTextOf(
        ReportTestTemplates::prepare(ReportTestTemplates::a4Page(ReportTestTemplates::band(
                                         "TfrxMasterData", "MD", ReportTestTemplates::field("AD"))),
                                     &rows));
    for (const char* word : {"Merkez Ofis", "Vafli Fişi", "Affix Office"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
}

// Covers both ends: a prepared report without pages still gives a readable PDF, and a file that
// cannot be created gives false with a reason.
TEST_F(ReportExport, PdfOfAnEmptyReportIsOneBlankPageAndABadPathFails)
{
    const QString path = m_folder.file("bos.pdf");
    ASSERT_TRUE(exportReportToPdf(PreparedReport(), path, "Bos"));
    EXPECT_EQ(pdfText(path).count(QChar('\f')), 1);

    QString error;
    // The folder "yok" was not made inside the temporary folder, so the file cannot be created
    // there.
    EXPECT_FALSE(exportReportToPdf(m_report.prepared(), m_folder.file("yok/liste.pdf"), "x", &error));
    EXPECT_TRUE(error.startsWith("Dosya yazılamadı")) << error.toStdString();
}

// Reads the workbook back as cells and checks their places and types, since a value stored as text
// could not be added up or sorted as a number.
TEST_F(ReportExport, SpreadsheetHoldsTheValuesInRowsAndColumns)
{
    const QString path = m_folder.file("liste.xml");
    ASSERT_TRUE(exportReportToSpreadsheet(m_report.prepared(), path, "PersonelListesi"));
    const QByteArray xml = m_folder.read("liste.xml");
    ASSERT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const QList<SheetCell> cells = readCells(xml);

    // Gives the first cell in file order with exactly this text, which matters for headings that
    // come once per page. A missing text gives row 0, which readCells never produces.
    auto find = [&](const QString& data) {
        for (const SheetCell& c : cells)
            if (c.data == data)
                return c;
        return SheetCell{0, 0, QString(), QString()};
    };
    // Headings and values share their columns; a person's values share a row.
    const SheetCell heading = find("Kart No");
    const SheetCell card = find("1001");
    ASSERT_GT(card.row, 0);
    EXPECT_EQ(card.column, heading.column);
    // A card number stays text although it is made of digits.
    EXPECT_EQ(card.type, "String");
    EXPECT_EQ(find("Maaş (TL)").column, find("20250.5").column);

    QList<SheetCell> firstPerson;
    for (const SheetCell& c : cells)
        if (c.row == card.row)
            firstPerson << c;
    // Five cells in order of column; index 0 is the card number, 1 the name, 3 a date and 4 the
    // salary.
    ASSERT_EQ(firstPerson.size(), 5);
    EXPECT_EQ(firstPerson[1].data, "Ayşe Öztürk");
    EXPECT_EQ(firstPerson[3].type, "DateTime");
    // The date is 25 days after 1 January 2015, so the cell holds 2015-01-26T00:00:00.000: ISO
    // form with a time of midnight.
    EXPECT_EQ(firstPerson[3].data, QDate(2015, 1, 1).addDays(25).toString(Qt::ISODate) + "T00:00:00.000");
    EXPECT_EQ(firstPerson[4].type, "Number");
    EXPECT_EQ(firstPerson[4].data, "20250.5");

    // Cells are found by their text, so the sum must be printed just as the workbook holds it.
    // Fifteen significant digits leave out the rounding noise that adding 120 doubles may bring.
    const SheetCell total = find(QString::number(grandTotal(), 'g', 15));
    EXPECT_EQ(total.type, "Number");
    EXPECT_EQ(total.column, find("Maaş (TL)").column);
    EXPECT_EQ(find("GENEL TOPLAM (120 kişi)").type, "String");
    // Every page's headings are kept, pages one below the other.
    EXPECT_EQ(
        std::count_if(cells.cbegin(), cells.cend(), [](const SheetCell& c) { return c.data == "Kart No"; }),
        3);
}

// The callback is told how far the export is and ends it by returning false. The PDF counts pages;
// the spreadsheet counts on a fixed scale of 1000.
TEST_F(ReportExport, ExportsTellTheirProgressAndStopWhenAsked)
{
    QList<qint64> pages;
    ASSERT_TRUE(exportReportToPdf(m_report.prepared(), m_folder.file("liste.pdf"), "Liste", nullptr,
                                  [&](qint64 done, qint64 total) {
                                      EXPECT_EQ(total, 3);
                                      pages << done;
                                      return true;
                                  }));
    EXPECT_EQ(pages, QList<qint64>({1, 2, 3}));

    // Stopped: nothing written, an existing file kept as it was.
    m_folder.write("eski.pdf", "eski");
    m_folder.write("eski.xml", "eski");
    // Filled beforehand, so that finding it empty shows the export cleared it. A false result with
    // an empty error is how a caller tells a stop from a failure.
    QString error = "x";
    // Of the three pages the first is let through and the second, with done at 2, stops the
    // export.
    EXPECT_FALSE(exportReportToPdf(m_report.prepared(), m_folder.file("eski.pdf"), "Liste", &error,
                                   [](qint64 done, qint64) { return done < 2; }));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(m_folder.read("eski.pdf"), "eski");
    qint64 last = 0;
    error = "x";
    EXPECT_FALSE(exportReportToSpreadsheet(m_report.prepared(), m_folder.file("eski.xml"), "Liste", &error,
                                           [&](qint64 done, qint64 total) {
                                               EXPECT_EQ(total, 1000);
                                               // Progress may stand still but must not go back.
                                               EXPECT_GE(done, last);
                                               last = done;
                                               return done < 700; // while writing
                                           }));
    EXPECT_TRUE(error.isEmpty());
    // Shows that the export got as far as the stopping point and did not end earlier for another
    // reason.
    EXPECT_GE(last, 700);
    EXPECT_EQ(m_folder.read("eski.xml"), "eski");
    // Hidden files are listed too, so a leftover whose name starts with a dot would show.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"eski.pdf", "eski.xml", "liste.pdf"})); // no temporary file left
}

// Written page by page, the workbook is the one held whole: styles first, then every page's rows.
TEST_F(ReportExport, SpreadsheetWrittenPageByPageIsTheWorkbookHeldWhole)
{
    // The sheet name holds a slash, which spreadsheet programs do not accept in one, so both ways
    // of writing must also treat such a name alike.
    ASSERT_TRUE(
        exportReportToSpreadsheet(m_report.prepared(), m_folder.file("liste.xml"), "Personel/Listesi"));
    const QByteArray whole = reportToSpreadsheet(m_report.prepared(), "Personel/Listesi").toXml();
    // Makes sure the workbook has numbered styles, as otherwise the comparison would say nothing
    // about them.
    EXPECT_TRUE(whole.contains("<Style ss:ID=\"s2\">")) << whole.left(2000).toStdString();
    EXPECT_EQ(m_folder.read("liste.xml"), whole);
}

// A report of persons written to a file is for the owner and group at most, also over a file
// that every account could read.
TEST_F(ReportExport, FilesWrittenAreForTheOwnerAndGroupOnly)
{
    // The three ways to a file: the PDF, the workbook page by page, and the workbook held whole
    // and then written.
    const struct {
        const char* name;
        std::function<bool(const QString&)> write;
    } exports[] = {
        {"liste.pdf",
         [&](const QString& path) { return exportReportToPdf(m_report.prepared(), path, "Liste"); }},
        {"liste.xml",
         [&](const QString& path) { return exportReportToSpreadsheet(m_report.prepared(), path, "Liste"); }},
        {"tum.xml",
         [&](const QString& path) { return reportToSpreadsheet(m_report.prepared(), "Liste").write(path); }},
    };
    // With a mask of 0 the system takes no permission away, so the modes found below come from the
    // exports. The mask belongs to the whole process, hence the saved value.
    const mode_t umaskBefore = ::umask(0);
    for (const auto& e : exports) {
        ASSERT_TRUE(e.write(m_folder.file(e.name))) << e.name;
        // Turns the file into one with mode 0604, then writes over it; the name with "yeni-" is
        // written where no file was.
        QFile::setPermissions(m_folder.file(e.name), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        ASSERT_TRUE(e.write(m_folder.file(e.name))) << e.name;
        ASSERT_TRUE(e.write(m_folder.file(QStringLiteral("yeni-") + e.name))) << e.name;
    }
    ::umask(umaskBefore);
    // Qt reports the rights of the current user beside those of the owner, so both pairs belong to
    // the expected set.
    const auto rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    for (const auto& e : exports) {
        // The file written over goes from 0604 to 0600: others lose their right, and the group,
        // which had none, gains none. A new file gets 0660.
        EXPECT_EQ(QFileInfo(m_folder.file(e.name)).permissions(), rw) << e.name;
        EXPECT_EQ(QFileInfo(m_folder.file(QStringLiteral("yeni-") + e.name)).permissions(),
                  rw | QFile::ReadGroup | QFile::WriteGroup)
            << e.name;
    }
}

// Stopped while finding the columns, while writing the rows or while putting the workbook
// together: an existing file stays and nothing is left beside it.
TEST_F(ReportExport, SpreadsheetStoppedAtAnyStepKeepsAnExistingFile)
{
    // Points on the export's scale of 1000, one for each of the steps named above.
    for (const qint64 stopAt : {100, 500, 950}) {
        SCOPED_TRACE(stopAt);
        // Written again in each round, so that a round does not depend on what the one before
        // left.
        m_folder.write("eski.xml", "eski");
        QString error = "x";
        qint64 last = 0;
        EXPECT_FALSE(exportReportToSpreadsheet(m_report.prepared(), m_folder.file("eski.xml"), "Liste",
                                               &error, [&](qint64 done, qint64) {
                                                   last = done;
                                                   return done < stopAt;
                                               }));
        EXPECT_TRUE(error.isEmpty());
        EXPECT_GE(last, stopAt - 100);
        EXPECT_EQ(m_folder.read("eski.xml"), "eski");
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"eski.xml"}));
    }
}

// A spreadsheet keeps a time as a fraction of a day, so minutes are divided by 1440: 425 becomes
// about 0.295 and 9600 about 6.667, to be shown as 7:05 and 160:00.
TEST_F(ReportExport, SpreadsheetWritesDurationsAsTimeCells)
{
    const ReportDataset data({"DAKIKA"}, {{425}, {9600}});
    Report report;
    report.loadText(R"(<TfrxReport><TfrxReportPage><TfrxMasterData Height="20">
        <TfrxMemoView Width="100" Height="20" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="[hh]:mm"
                      Text="[frxDBDataset1.&quot;DAKIKA&quot;]"/></TfrxMasterData></TfrxReportPage></TfrxReport>)");
    report.bindMaster(&data);
    report.prepare();
    ASSERT_TRUE(exportReportToSpreadsheet(report.prepared(), m_folder.file("sure.xml"), "Sure"));
    const QByteArray xml = m_folder.read("sure.xml");
    const QList<SheetCell> cells = readCells(xml);
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[0].type, "Number");
    EXPECT_DOUBLE_EQ(cells[0].data.toDouble(), 425.0 / 1440);
    EXPECT_DOUBLE_EQ(cells[1].data.toDouble(), 9600.0 / 1440);
    // The brackets make the hours run on past 24 instead of starting again at 0. The template's
    // "[hh]" comes out as "[h]".
    EXPECT_TRUE(xml.contains(R"(<NumberFormat ss:Format="[h]:mm"/>)")) << xml.toStdString();
}

// Durations and their total beyond a day read as whole hours in a spreadsheet program, not as
// the hours past the last midnight.
TEST_F(ReportExport, SpreadsheetHoursBeyondADayReadWholeInLibreOffice)
{
    TULVANEX_NEED_LIBREOFFICE();
    // By hand: 425 is 7:05, 10080 is 168:00, 12704 is 211:44 and 404471 is 6741:11. Together they
    // make 427680 minutes, or 7128:00. Both 168 and 7128 hours are whole days, so a format that
    // wraps at midnight would show 0:00 for them.
    const ReportDataset data({"DAKIKA"}, {{425}, {10080}, {12704}, {404471}});
    Report report;
    report.loadText(R"(<TfrxReport><TfrxReportPage>
      <TfrxMasterData Height="20">
        <TfrxMemoView Width="100" Height="20" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="[hh]:mm"
                      Text="[frxDBDataset1.&quot;DAKIKA&quot;]"/></TfrxMasterData>
      <TfrxReportSummary Height="20">
        <TfrxMemoView Width="100" Height="20" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="[hh]:mm"
                      Text="[SUM(&lt;frxDBDataset1.&quot;DAKIKA&quot;&gt;)]"/></TfrxReportSummary>
    </TfrxReportPage></TfrxReport>)");
    report.bindMaster(&data);
    report.prepare();
    ASSERT_TRUE(exportReportToSpreadsheet(report.prepared(), m_folder.file("sure.xml"), "Sure"));

    QString failure;
    const QStringList lines = LibreOfficeCsv::linesOf(m_folder.read("sure.xml"), &failure);
    ASSERT_FALSE(lines.isEmpty()) << failure.toStdString();
    // One line for each row and then the summary, as the program itself displays them.
    EXPECT_EQ(LibreOfficeCsv::fieldsOf(lines),
              (QList<QStringList>{{"7:05"}, {"168:00"}, {"211:44"}, {"6741:11"}, {"7128:00"}}));
}
