// Calculations in templates, durations, the literal "[", and what a template cannot do.
#include <QDateTime>

#include <gtest/gtest.h>

#include "core/report/report_dataset.h"
#include "core/report/report_operators.h"
#include "core/report/report_template_parser.h"
#include "tests/core/report/report_test_templates.h"

namespace {

using namespace ReportTestTemplates;
using Op = ReportExpression::Operator;

// The text goes into the attribute as it is, so the caller has to write <, > and quotes as XML
// entities. All memos lie at the same place in the band; the tests read them by name, not by
// position.
QByteArray memo(const char* name, const QByteArray& text, const QByteArray& attributes = {})
{
    return QByteArray("<TfrxMemoView Name=\"") + name + "\" Width=\"300\" Height=\"20\" " + attributes +
           " Text=\"" + text + "\"/>";
}

QByteArray masterBand(const QByteArray& objects)
{
    return R"(<TfrxMasterData Name="MD" Height="20">)" + objects + "</TfrxMasterData>";
}

} // namespace

TEST(ReportOperators, CalculateOnTypedValues)
{
    struct Case {
        Op op;
        QVariant left;
        QVariant right;
        QVariant expected;
    };
    // An invalid QVariant, which stands for an empty field in the cases.
    const QVariant null;
    const Case cases[] = {
        {Op::Add, 2, qlonglong(3), qlonglong(5)}, // whole numbers stay whole
        {Op::Subtract, 480, 30, qlonglong(450)},
        {Op::Multiply, 1.5, 2, 3.0},
        {Op::Divide, 7, 2, 3.5},
        {Op::Add, null, 1, null}, // an empty value makes the sum empty
        {Op::Less, 2, 10, true},
        {Op::GreaterOrEqual, 2.5, 2, true},
        {Op::Equal, 3, 3.0, true},
        {Op::Less, QString("Çiçek"), QString("Dut"), true}, // Turkish order
        {Op::Less, QString("Işık"), QString("İnce"), true},
        {Op::NotEqual, QString("a"), QString("A"), true},
        {Op::Less, QDate(2026, 1, 1), QDateTime(QDate(2026, 1, 2), QTime(0, 0)), true},
        {Op::Equal, null, QString(""), true},
        {Op::Equal, null, null, true},
        {Op::Equal, null, 0, false},
        {Op::Less, null, 1, false},
        {Op::Equal, QDateTime(QDate(2026, 1, 2), QTime(0, 0)), QString(""), false}, // "= ''": is it empty
        {Op::NotEqual, QDate(2026, 1, 2), QString(""), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left.toString().toStdString() + " ? " + c.right.toString().toStdString());
        const QVariant result = ReportOperators::apply(c.op, c.left, c.right);
        // QVariant's == takes 5 and 5.0 as equal, so the type is checked as well: a sum of whole
        // numbers must stay a qlonglong, while 7 / 2 must give the double 3.5.
        EXPECT_EQ(result.typeId(), c.expected.typeId());
        EXPECT_EQ(result, c.expected);
    }
    // An int comes back as a qlonglong here too, as from the other whole-number operations.
    EXPECT_EQ(ReportOperators::negate(3), QVariant(qlonglong(-3)));
    // An empty value counts as false, but a number is no condition: isTrue(1) throws, as checked
    // at the end.
    EXPECT_FALSE(ReportOperators::isTrue(QVariant()));

    struct Refused {
        Op op;
        QVariant left;
        QVariant right;
        const char* reason;
    };
    const Refused refused[] = {
        {Op::Add, QString("a"), 1, "Yalnız sayılarla hesap yapılır: 'a' + 1"},
        {Op::Divide, 5, 0, "Sıfıra bölme: 5 / 0"},
        {Op::Equal, QString("1"), 1, "Karşılaştırılamayan değerler: '1' = 1"},
        {Op::Less, QDate(2026, 1, 1), 3, "Karşılaştırılamayan değerler: 01.01.2026 < 3"},
    };
    // Each message repeats the operation with its values, texts in quotes and dates as dd.mm.yyyy,
    // so the exact wording is compared.
    for (const Refused& r : refused) {
        try {
            ReportOperators::apply(r.op, r.left, r.right);
            ADD_FAILURE() << r.reason;
        } catch (const ReportExpressionError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.reason));
        }
    }
    EXPECT_THROW(ReportOperators::isTrue(1), ReportExpressionError);
}

TEST(ReportCalculation, TemplatesCalculateCompareAndChoose)
{
    // Ali has all but a leaving date, Ayşe has a zero divisor, and Can has neither salary nor date
    // and a zero divisor, so each expression meets a normal and an awkward row.
    const ReportDataset data({"AD", "MAAS", "ICTARIH", "A", "B"},
                             {{"Ali", 1000.5, QVariant(), 5, 2},
                              {"Ayşe", 2000, QDateTime(QDate(2025, 6, 30), QTime(0, 0)), 5, 0},
                              {"Can", QVariant(), QVariant(), 7, 0}});
    // These are field references in angle brackets, escaped for the XML attribute they are put
    // into.
    const QByteArray maas = "&lt;frxDBDataset1.&quot;MAAS&quot;&gt;";
    const QByteArray a = "&lt;frxDBDataset1.&quot;A&quot;&gt;";
    const QByteArray b = "&lt;frxDBDataset1.&quot;B&quot;&gt;";
    const PreparedReport r = prepare(
        a4Page(
            masterBand(memo("Yillik", "[" + maas + " * 12]",
                            R"(DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00")") +
                       memo("Durum",
                            "[IIF(&lt;frxDBDataset1.&quot;ICTARIH&quot;&gt; = '', 'Çalışıyor', 'Ayrıldı')]") +
                       memo("Oran", "[" + a + " / " + b + "]") +
                       memo("Ortalama", "[(" + a + " + " + b + ") / 2]") +
                       memo("Not", "[[Not] [Page#]: [IIF(" + a + " &gt; 6, 'çok', 'az')] 'x' [[")) +
            R"(<TfrxReportSummary Name="S" Height="20">)" +
            memo("Fark",
                 "[SUM(&lt;frxDBDataset1.&quot;A&quot;&gt;) - SUM(&lt;frxDBDataset1.&quot;B&quot;&gt;)]") +
            "</TfrxReportSummary>"),
        &data);

    ASSERT_EQ(r.pageCount(), 1);
    const PreparedPage page = r.page(0);
    // 1000.5 * 12 is 12006, printed with Turkish separators. Can's empty salary makes the product
    // empty rather than 0,00.
    EXPECT_EQ(page.textsOf("Yillik"), QStringList({"12.006,00", "24.000,00", ""}));
    // An empty date equals '', so Ali and Can count as employed; a real date does not, and the
    // comparison raises no error.
    EXPECT_EQ(page.textsOf("Durum"), QStringList({"Çalışıyor", "Ayrıldı", "Çalışıyor"}));
    // 5 / 2 for the first row; the other two divide by zero and leave their cells empty, while the
    // rest of the row prints.
    EXPECT_EQ(page.textsOf("Oran"), QStringList({"2,5", "", ""}));
    // The brackets are worked out first: (5 + 2) / 2 is 3,5 where 5 + 2 / 2 would give 6.
    EXPECT_EQ(page.textsOf("Ortalama"), QStringList({"3,5", "2,5", "3,5"}));
    // "[[" prints one "[", and the single "]" after Not stays as text. Real expressions in the
    // same memo are still worked out: only the row with A = 7 is above 6.
    EXPECT_EQ(page.textsOf("Not"),
              QStringList({"[Not] 1: az 'x' [", "[Not] 1: az 'x' [", "[Not] 1: çok 'x' ["}));
    // 5 + 5 + 7 less 2 + 0 + 0: two sums can be used inside one expression.
    EXPECT_EQ(page.textsOf("Fark"), QStringList({"15"}));
    // A division by zero prints empty and is reported once, not once a row.
    EXPECT_EQ(
        r.problems,
        QStringList({"Hesaplanamayan ifade [<frxDBDataset1.\"A\"> / <frxDBDataset1.\"B\">] (Oran): Sıfıra "
                     "bölme: 5 / 0"}));

    // The same texts must reach the PDF with their Turkish letters, not just the prepared page.
    const QString pdf = pdfTextOf(r);
    for (const char* text : {"12.006,00", "Ayrıldı", "[Not] 1: çok 'x' ["})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(text))) << text;
}

TEST(ReportCalculation, DurationsPrintHoursAndMinutesAlsoSummed)
{
    // The values are minutes. Group A adds up to 9600, which is 160:00, so hours run past 24.
    // Group B holds an empty value, 90 and -30: SUM passes over the empty one and gives 60,
    // whereas + would make the result empty.
    const ReportDataset data({"BOLUM", "DAKIKA"},
                             {{"A", 425}, {"A", 9175}, {"B", QVariant()}, {"B", 90}, {"B", -30}});
    const QByteArray duration = R"(DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="[hh]:mm")";
    const PreparedReport r = prepare(
        a4Page(R"(<TfrxGroupHeader Name="GH" Height="20" Condition="frxDBDataset1.&quot;BOLUM&quot;"/>)" +
               masterBand(memo("Sure", field("DAKIKA"), duration)) +
               R"(<TfrxGroupFooter Name="GF" Height="20">)" +
               memo("Toplam", "Toplam [SUM(&lt;frxDBDataset1.&quot;DAKIKA&quot;&gt;)]", duration) +
               "</TfrxGroupFooter>"),
        &data);
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    ASSERT_EQ(r.pageCount(), 1);
    // 425 is 7 hours 5 minutes and 9175 is 152 hours 55 minutes. The sign stands before the hours,
    // and an empty value prints nothing rather than 00:00.
    EXPECT_EQ(r.page(0).textsOf("Sure"), QStringList({"07:05", "152:55", "", "01:30", "-00:30"}));
    EXPECT_EQ(r.page(0).textsOf("Toplam"), QStringList({"Toplam 160:00", "Toplam 01:00"}));
    const QString pdf = pdfTextOf(r);
    EXPECT_TRUE(pdf.contains("Toplam 160:00") && pdf.contains("152:55")) << pdf.toStdString();
}

TEST(ReportCalculation, ASumOverTextsIsReportedAndPrintsEmpty)
{
    // SAAT1 is empty in the first row and a text in the second, so the field shows itself as no
    // number only at the second row.
    const ReportDataset data({"AD", "SAAT1", "MAAS"}, {{"Ali", QVariant(), 10}, {"Ayşe", "08:30", 20}});
    const PreparedReport r = prepare(
        a4Page(masterBand(memo("Ad", field("AD"))) + R"(<TfrxReportSummary Name="S" Height="20">)" +
               memo("Toplam", "[SUM(&lt;frxDBDataset1.&quot;SAAT1&quot;&gt;)]") +
               memo("Maas", "[SUM(&lt;frxDBDataset1.&quot;MAAS&quot;&gt;)]") + "</TfrxReportSummary>"),
        &data);
    EXPECT_EQ(r.problems,
              QStringList({"SUM yalnız sayıları toplar; frxDBDataset1.\"SAAT1\" alanı sayı değil (Toplam)"}));
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.page(0).textsOf("Toplam"), QStringList({""}));
    // The failed sum does not spoil the one beside it: 10 + 20 is still added up.
    EXPECT_EQ(r.page(0).textsOf("Maas"), QStringList({"30"}));
}

TEST(ReportCalculation, UnknownAttributesAndElementsAreReported)
{
    // Each element has a line of its own because the expected messages give line numbers; a line
    // added or joined here moves them.
    const QByteArray xml = "<TfrxReport Version=\"4.0\">\n"
                           "<TfrxReportPage Name=\"P\" PaperSize=\"9\">\n"
                           "<TfrxMasterData Name=\"MD\" Height=\"20\" RowCount=\"0\">\n"
                           "<TfrxMemoView Name=\"Ad\" Width=\"300\" Height=\"20\" Font.Charset=\"162\" "
                           "Text=\"[frxDBDataset1.&quot;AD&quot;]\">\n"
                           "<Highlight Font.Color=\"255\"/>\n"
                           "</TfrxMemoView>\n"
                           "<TfrxLineView Name=\"Cizgi\" Width=\"300\" Font.Size=\"9\"/>\n"
                           "</TfrxMasterData>\n"
                           "</TfrxReportPage>\n"
                           "</TfrxReport>\n";
    // In the order of the document. Highlight has no name, so its message gives that of the memo
    // around it.
    const QStringList expected{
        "Bilinmeyen nitelik: PaperSize (P, satır 2)", "Bilinmeyen nitelik: RowCount (MD, satır 3)",
        "Bilinmeyen nitelik: Font.Charset (Ad, satır 4)", "Bilinmeyen öğe: Highlight (Ad, satır 5)",
        "Bilinmeyen nitelik: Font.Size (Cizgi, satır 7)"};
    EXPECT_EQ(parseReportTemplate(xml).problems, expected);
    // They reach the user with the report, which prepares all the same.
    const ReportDataset data({"AD"}, {{"Ali"}});
    const PreparedReport r = prepare(xml, &data);
    EXPECT_EQ(r.problems, expected);
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.page(0).textsOf("Ad"), QStringList({"Ali"}));
}

TEST(ReportCalculation, TheDurationPatternIsReadAsADuration)
{
    // Both memos have the same Kind, so the pattern alone decides: "[hh]:mm" makes a duration,
    // "#,##0.00" stays a number format.
    const ReportTemplate t = parseReportTemplate(a4Page(
        masterBand(memo("A", "x", R"(DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="[hh]:mm")") +
                   memo("B", "x", R"(DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00")"))));
    const QList<ReportObject>& objects = t.pages[0].bands[0].objects;
    EXPECT_EQ(objects[0].displayFormat.kind, DisplayFormat::Kind::Duration);
    EXPECT_EQ(objects[1].displayFormat.kind, DisplayFormat::Kind::Numeric);
}
