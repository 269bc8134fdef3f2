/*
 * Feeds template XML and single expressions to the parser and checks both the structure it builds
 * and the errors it throws. parseReportTemplate() turns a whole file into pages, bands and
 * objects, and the text of an object into segments that are either literal or an expression.
 * parseReportExpression() and parseReportText() are also tried on their own, where they fail with
 * ReportExpressionError; the same mistakes inside a template surface as ReportTemplateError with a
 * file name and line. The line numbers expected at the end depend on the line breaks added by the
 * two helpers at the top.
 */
#include "core/report/report_template_parser.h"

#include <QFile>

#include <gtest/gtest.h>

#include "tests/core/report/sample_report_data.h"

namespace {

QByteArray report(const QByteArray& pages)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport>\n" + pages + "\n</TfrxReport>\n";
}

QByteArray page(const QByteArray& bands, const QByteArray& attributes = {})
{
    return "<TfrxReportPage Name=\"P\" " + attributes + ">\n" + bands + "\n</TfrxReportPage>";
}

} // namespace

TEST(ReportTemplateParser, ReadsPagesBandsAndObjects)
{
    // The Datasets and Variables elements beside the page must be passed over without an error,
    // unlike an unknown element inside a page or band. The bands are written out of order, with
    // Top at 300, 200, 100 and 250.
    const ReportTemplate t = parseReportTemplate(report(
        "<Datasets><item DataSet=\"frxDBDataset1\"/></Datasets><Variables><item Name=\"X\"/></Variables>" +
        page(
            R"(
      <TfrxReportSummary Name="Sum" Top="300" Height="30"/>
      <TfrxMasterData Name="MasterData1" Top="200" Height="18" DataSetName="frxDBDataset1">
        <TfrxMemoView Name="M" Left="10" Top="2" Width="100" Height="16" Font.Name="DejaVu Serif"
                      Font.Height="-16" Font.Style="3" Font.Color="255" HAlign="haRight" VAlign="vaCenter"
                      WordWrap="False" GapX="3" Frame.Typ="9" Frame.Width="2" Frame.Color="clNavy"
                      Color="16777215" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00"
                      Text="Maaş:&#13;&#10;[frxDBDataset1.&quot;MAAS&quot;] TL"/>
        <TfrxLineView Name="L" Left="0" Top="18" Width="700" Height="0" Frame.Width="0.5"/>
        <TfrxShapeView Name="R" Left="0" Top="0" Width="50" Height="10" Fill.BackColor="#D9E2F3"/>
        <TfrxPictureView Name="Logo" Left="0" Top="0" Width="50" Height="50" FileLink="yok.png"/>
      </TfrxMasterData>
      <TfrxGroupHeader Name="G" Top="100" Height="20" Condition="frxDBDataset1.&quot;BOLUM&quot;"/>
      <TfrxDetailData Name="DetailData1" Top="250" Height="18" DataSet="frxDBDataset2" MasterFields="PKNO=PKNO; AY = DONEM"/>
    )",
            R"(PaperWidth="210" PaperHeight="297" Orientation="poLandscape" LeftMargin="5" TopMargin="7")")));

    ASSERT_EQ(t.pages.size(), 1);
    const ReportPage& p = t.pages[0];
    EXPECT_EQ(p.paperSize, QSizeF(297, 210)); // landscape is wider than high
    // Left and top come from the attributes; right and bottom are not given and fall back to 10.
    EXPECT_EQ(p.margins, QMarginsF(5, 7, 10, 10));
    ASSERT_EQ(p.bands.size(), 4);
    EXPECT_EQ(p.bands[0].kind, ReportBand::Kind::GroupHeader); // ordered by Top
    EXPECT_EQ(p.bands[0].condition.field, "BOLUM");
    EXPECT_EQ(p.bands[1].kind, ReportBand::Kind::MasterData);
    EXPECT_EQ(p.bands[2].kind, ReportBand::Kind::DetailData);
    // Pairs are split at the semicolon, and the spaces around names and equals signs are dropped.
    EXPECT_EQ(p.bands[2].masterFields, (QList<QPair<QString, QString>>{{"PKNO", "PKNO"}, {"AY", "DONEM"}}));
    EXPECT_EQ(p.bands[3].kind, ReportBand::Kind::ReportSummary);

    const ReportBand& master = p.bands[1];
    ASSERT_EQ(master.objects.size(), 4);
    const ReportObject& memo = master.objects[0];
    EXPECT_EQ(memo.kind, ReportObject::Kind::Text);
    EXPECT_EQ(memo.rect, QRectF(10, 2, 100, 16));
    EXPECT_EQ(memo.style.font.family, "DejaVu Serif");
    // A negative Font.Height is a size in pixels at 96 to the inch: 16 * 72 / 96 = 12 points.
    EXPECT_DOUBLE_EQ(memo.style.font.pointSize, 12.0); // 16 pixels
    EXPECT_TRUE(memo.style.font.bold);
    EXPECT_TRUE(memo.style.font.italic);
    EXPECT_FALSE(memo.style.font.underline);
    EXPECT_EQ(memo.style.font.color, QColor(Qt::red)); // Delphi colours hold blue, green, red
    EXPECT_EQ(memo.style.alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_FALSE(memo.style.wordWrap);
    EXPECT_DOUBLE_EQ(memo.style.gapX, 3.0);
    // Frame.Typ is a sum of side flags: 9 is 1 for the left side plus 8 for the bottom.
    EXPECT_EQ(memo.style.frame.sides, ReportFrame::Left | ReportFrame::Bottom);
    EXPECT_EQ(memo.style.frame.color, QColor(0, 0, 128));
    // 16777215 is 0xFFFFFF, with all three colour parts at 255. Colours may thus come as a number,
    // as a name like clNavy or as #RRGGBB.
    EXPECT_EQ(memo.style.fill, QColor(Qt::white));
    EXPECT_EQ(memo.displayFormat.kind, DisplayFormat::Kind::Numeric);
    EXPECT_EQ(memo.displayFormat.format, "#,##0.00");
    // The text is cut around the bracket into literal, field and literal. The carriage return and
    // line feed of the file become a single \n, and the space before TL is kept.
    ASSERT_EQ(memo.segments.size(), 3);
    EXPECT_EQ(memo.segments[0].literal, "Maaş:\n");
    EXPECT_EQ(memo.segments[1].expression.kind, ReportExpression::Kind::Field);
    EXPECT_EQ(memo.segments[1].expression.field, "MAAS");
    EXPECT_EQ(memo.segments[2].literal, " TL");

    EXPECT_EQ(master.objects[1].kind, ReportObject::Kind::Line);
    EXPECT_EQ(master.objects[2].kind, ReportObject::Kind::Rectangle);
    EXPECT_EQ(master.objects[2].style.fill, QColor("#D9E2F3"));
    // The shape has no Frame.Typ, and a rectangle without one gets all four sides.
    EXPECT_EQ(master.objects[2].style.frame.sides, ReportFrame::All);
    EXPECT_EQ(master.objects[3].kind, ReportObject::Kind::Picture);
    EXPECT_EQ(master.objects[3].pictureFile, "yok.png");
    // A picture file that cannot be found does not stop the parsing: the name is kept and the
    // picture stays null.
    EXPECT_TRUE(master.objects[3].picture.isNull());
}

TEST(ReportTemplateParser, ReadsTheSampleTemplate)
{
    QFile file(testTemplatePath("PersonelListesi.fr3"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ReportTemplate t = parseReportTemplate(file.readAll());
    ASSERT_EQ(t.pages.size(), 1);
    // band() gives a pointer that is null when the page has no band of that kind.
    EXPECT_NE(t.pages[0].band(ReportBand::Kind::GroupFooter), nullptr);
    EXPECT_EQ(t.pages[0].paperSize, QSizeF(210, 297));
}

TEST(ReportTemplateParser, EmptyReportHasNoPages)
{
    EXPECT_TRUE(parseReportTemplate(report("")).isEmpty());
}

TEST(ReportExpression, ParsesTheExpressionForms)
{
    using K = ReportExpression::Kind;
    // The expected outcome for one expression; an empty field or name means that the parsed node
    // itself must carry none.
    struct Case {
        const char* text;
        K kind;
        bool detail;
        const char* field;
        const char* name;
    };
    // Dataset, function and built-in names match in any case, while a field name keeps the case it
    // was written in. The angle brackets round a field are optional, and spaces round the dot are
    // ignored. SUM holds its field and band directly in its own node, but an operation leaves them
    // in its operands, so field is empty for MAAS * 12. The minus before 1.5 stays a Negate and is
    // not folded into a literal.
    const Case cases[] = {
        {R"(frxDBDataset1."AD")", K::Field, false, "AD", ""},
        {R"(<FRXDBDATASET2."Tutar">)", K::Field, true, "Tutar", ""},
        {R"( frxDBDataset1 . "İŞ YERİ" )", K::Field, false, "İŞ YERİ", ""},
        {"BASTAR", K::Variable, false, "", "BASTAR"},
        {"Şirket_Adı", K::Variable, false, "", "Şirket_Adı"},
        {"Page#", K::PageNumber, false, "", ""},
        {"totalpages#", K::TotalPages, false, "", ""},
        {"Date", K::Date, false, "", ""},
        {R"(SUM(<frxDBDataset1."MAAS">))", K::Sum, false, "MAAS", ""},
        {R"(Sum(<frxDBDataset2."TUTAR">, DetailData1))", K::Sum, true, "TUTAR", "DetailData1"},
        {"COUNT(MasterData1)", K::Count, false, "", "MasterData1"},
        {R"(<frxDBDataset1."MAAS"> * 12)", K::Operation, false, "", ""},
        {"IIF(Page# = 1, 'ilk', 'sonraki')", K::Iif, false, "", ""},
        {"'[metin]'", K::Literal, false, "", ""},
        {"-(1.5)", K::Negate, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ReportExpression e = parseReportExpression(QString::fromUtf8(c.text));
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.detail, c.detail);
        EXPECT_EQ(e.field, QString::fromUtf8(c.field));
        EXPECT_EQ(e.name, QString::fromUtf8(c.name));
    }
}

TEST(ReportExpression, RefusesWhatIsNotInTheLanguage)
{
    const char* const bad[] = {
        R"(frxDBDataset3."AD")",         // unknown dataset
        R"(SUM(frxDBDataset1))",         // not a field
        R"(COUNT(<frxDBDataset1."A">))", // COUNT takes a band
        "FormatFloat('0', 1)",           // no functions beyond SUM, COUNT and IIF
        "1 +",                           // an operand missing
        "(1 + 2",                        // a bracket not closed
        "1 + 2 = 3 = 4",                 // comparisons do not chain
        "'Ali",                          // a text not closed
        "IIF(1 = 1, 2)",                 // IIF takes three
        "Page# + TotalPages#",           // the page count stands alone
        "",
    };
    for (const char* text : bad) {
        // Names the expression in a failure message, since the checks share one line for all the
        // cases.
        SCOPED_TRACE(text);
        EXPECT_THROW(parseReportExpression(QString::fromUtf8(text)), ReportExpressionError);
    }
    EXPECT_THROW(parseReportText("Toplam [Page#"), ReportExpressionError);
    // An opening bracket inside an open one is refused, so brackets do not nest.
    EXPECT_THROW(parseReportText("[a [b]"), ReportExpressionError);
    // A closing bracket with nothing open is ordinary text, so this gives one literal segment and
    // no error.
    const auto literalOnly = parseReportText("a ] b");
    ASSERT_EQ(literalOnly.size(), 1);
    EXPECT_EQ(literalOnly[0].literal, "a ] b");
}

TEST(ReportTemplateParser, MalformedFilesGiveAClearError)
{
    struct Case {
        QByteArray xml;
        const char* reason;
        qint64 line;
    };
    // %1 marks where a case puts its own text. QByteArray::replace() changes the array it is
    // called on, so the cases work on a copy.
    const QByteArray memo =
        R"(<TfrxMasterData Name="MasterData1" Height="18"><TfrxMemoView Text="%1"/></TfrxMasterData>)";
    const Case cases[] = {
        {"<TfrxReport><TfrxReportPage>", "XML hatası", 1},
        {"", "XML hatası", 1},
        {"<Rapor/>", "Kök öğe TfrxReport olmalı", 1},
        {report(page("<TfrxMemoView/>")), "Bilinmeyen öğe: TfrxMemoView", 4},
        {report(page("<TfrxMasterData><TfrxRichView/></TfrxMasterData>")), "Bilinmeyen öğe: TfrxRichView", 4},
        {report(page(R"(<TfrxMasterData Height="on sekiz"/>)")), "Height bir sayı olmalı", 4},
        {report(page("", R"(Orientation="yatay")")), "Orientation poPortrait ya da poLandscape", 3},
        {report(page(QByteArray(memo).replace("%1", "[frxDBDataset9.&quot;AD&quot;]"))),
         "Bilinmeyen veri kümesi: frxDBDataset9", 4},
        {report(page(QByteArray(memo).replace("%1", "Toplam [Page#"))), "Kapanmamış köşeli parantez", 4},
        {report(page(QByteArray(memo).replace("%1", "[COUNT(MasterData2)]"))),
         "Toplamın andığı veri bandı yok: MasterData2", 4},
        {report(page(R"(<TfrxGroupHeader Condition="BOLUM"/><TfrxMasterData/>)")), "Grup koşulu", 4},
        {report(page("<TfrxMasterData/><TfrxMasterData/>")), "aynı türden birden çok bant", 5},
        {report(page("<TfrxDetailData/>")), "ana veri bandı (TfrxMasterData) ister", 5},
        {report(page(R"(<TfrxMasterData DataSet="frxDBDataset2"/>)")), "frxDBDataset1 veri kümesine bağlanır",
         4},
        {report(page(R"(<TfrxMasterData><TfrxShapeView Shape="skEllipse"/></TfrxMasterData>)")),
         "Yalnız dikdörtgen", 4},
        {report(page(R"(<TfrxMasterData><TfrxMemoView Font.Color="mavi"/></TfrxMasterData>)")),
         "Font.Color geçerli bir renk değil", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        try {
            parseReportTemplate(c.xml, "Report/X.fr3");
            // Without this a template that is wrongly accepted would let the case pass, because
            // the checks stand only in the catch block.
            ADD_FAILURE() << "no error";
        } catch (const ReportTemplateError& e) {
            // The reason is compared as a fragment, so wording around it may change without
            // breaking the test.
            EXPECT_TRUE(e.reason().contains(QString::fromUtf8(c.reason))) << e.text().toStdString();
            EXPECT_EQ(e.line(), c.line) << e.text().toStdString();
            // The name given as second argument has to open the message, so that the user can tell
            // which template is at fault.
            EXPECT_TRUE(e.text().startsWith("Report/X.fr3")) << e.text().toStdString();
        }
    }
}
