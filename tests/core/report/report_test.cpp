/*
 * Exercises a Report from template text to prepared pages, without any window. A test loads a
 * template by name, file path or text, binds the datasets by address, sets variables where the
 * template uses them and then calls prepare, whose result also carries a list of problems. The
 * guide tests take their XML from the README, so an example there that stops working fails here.
 * One further test checks how ReportDataset finds its columns by name.
 */
#include "core/report/report.h"

#include <QFile>

#include <gtest/gtest.h>

#include "core/report/report_dataset.h"
#include "core/report/report_template_parser.h"
#include "tests/core/report/sample_report_data.h"
#include "tests/support/temp_folder.h"

namespace {

const QByteArray OnePage = R"(<TfrxReport><TfrxReportPage><TfrxReportTitle Height="20">
  <TfrxMemoView Width="100" Height="20" Text="Başlık"/></TfrxReportTitle></TfrxReportPage></TfrxReport>)";

} // namespace

TEST(Report, MissingTemplateGivesAnEmptyReportWithoutError)
{
    TempFolder root;
    Report report;
    EXPECT_NO_THROW(report.loadTemplate(root.path(), "Olmayan"));
    EXPECT_EQ(report.path(), root.path() + "/Report/Olmayan.fr3");
    EXPECT_TRUE(report.text().isEmpty());
    EXPECT_TRUE(report.reportTemplate().isEmpty());
    // One row is bound, so the empty result below comes from the missing template and not from
    // missing data.
    const ReportDataset data({"PKNO"}, {{"1"}});
    report.bindMaster(&data);
    EXPECT_TRUE(report.prepare().isEmpty());
    EXPECT_TRUE(report.prepared().problems.isEmpty());
}

TEST(Report, LoadsTemplatesByNameBelowTheProgramRoot)
{
    TempFolder root;
    root.write("Report/Liste.fr3", OnePage);
    Report report;
    report.loadTemplate(root.path(), "Liste");
    EXPECT_EQ(report.text(), QString::fromUtf8(OnePage));
    ASSERT_EQ(report.prepare().pageCount(), 1);
    EXPECT_EQ(report.prepared().page(0).texts(), QStringList({"Başlık"}));
}

TEST(Report, MalformedTemplateThrowsAndKeepsItsTextForMending)
{
    TempFolder root;
    const QString path = root.write("Bozuk.fr3", "<TfrxReport>\n<TfrxReportPage>\n</TfrxReport>");
    Report report;
    try {
        report.loadFile(path);
        FAIL() << "no error";
    } catch (const ReportTemplateError& e) {
        // The closing tag on the third line meets a page element that is still open, so that is
        // where the error is placed.
        EXPECT_EQ(e.line(), 3);
        EXPECT_TRUE(e.text().startsWith(path)) << e.text().toStdString();
    }
    EXPECT_TRUE(report.reportTemplate().isEmpty());
    EXPECT_TRUE(report.text().startsWith("<TfrxReport>"));
    EXPECT_TRUE(report.prepare().isEmpty());
}

TEST(Report, TextThatDoesNotParseLeavesTheTemplateAsItWas)
{
    Report report;
    report.loadText(QString::fromUtf8(OnePage));
    // Page and report are never closed, so this text fails to parse whatever the element name
    // means. Unlike loadFile, loadText replaces nothing on failure: the earlier text and its one
    // page remain.
    EXPECT_THROW(report.loadText("<TfrxReport><TfrxReportPage><TfrxBilinmeyen/>"), ReportTemplateError);
    EXPECT_EQ(report.text(), QString::fromUtf8(OnePage));
    EXPECT_EQ(report.prepare().pageCount(), 1);
}

namespace {

// The template of a guide in reports/README.md, by the guide's heading.
QString guideTemplate(const QString& heading)
{
    // With the variable unset the path begins at /reports and the file is not found there; the
    // tests then stop at their check for an empty guide.
    QFile readme(qEnvironmentVariable("TULVANEX_SOURCE") + "/reports/README.md");
    if (!readme.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype guide = text.indexOf("## Guide: " + heading);
    const qsizetype start = text.indexOf("```xml\n<?xml", guide);
    if (guide < 0 || start < 0)
        return QString();
    // The opening fence with its language and line feed is 7 characters long. Searching from start
    // + 6 passes over its backticks; for a start of 100 the XML begins at 107, and an end at 400
    // gives 293 characters.
    const qsizetype end = text.indexOf("```", start + 6);
    return text.mid(start + 7, end - start - 7);
}

} // namespace

TEST(Report, TheGuideInTheTemplateReadmeWorks)
{
    const QString guide = guideTemplate("a list with a group and totals");
    ASSERT_FALSE(guide.isEmpty());
    Report report;
    report.loadText(guide);

    // The two Muhasebe persons stand together and form one group: 100.25 + 200.5 = 300.75. Adding
    // 300.0 gives 600.75, which is both the page total and the grand total because the whole list
    // fits on one page.
    const ReportDataset data({"PKNO", "AD", "SOYAD", "BOLUM", "IGTARIH", "MAAS"},
                             {{"1", "Ayşe", "Öztürk", "Muhasebe", QDate(2020, 1, 2), 100.25},
                              {"2", "Şükrü", "Çelik", "Muhasebe", QDate(2021, 3, 4), 200.5},
                              {"3", "İbrahim", "Güneş", "Üretim", QDate(2022, 5, 6), 300.0}});
    ReportVariables vars;
    vars.set("FIRMA", "Örnek A.Ş.");
    report.bindMaster(&data);
    report.setVariables(vars);
    const PreparedReport& r = report.prepare();
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    ASSERT_EQ(r.pageCount(), 1);
    const QStringList texts = r.page(0).texts();
    for (const char* expected : {"Bölüm: Muhasebe", "Bölüm Toplamı (2 kişi)", "300,75", "02.01.2020",
                                 "GENEL TOPLAM (3 kişi)", "600,75", "Sayfa Toplamı: 600,75", "Sayfa 1 / 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
}

TEST(ReportDataset, FieldsResolveWithoutCaseAndARepeatedNameKeepsItsFirstColumn)
{
    // The third name equals the first but for case. Looking up ad therefore gives column 0 and not
    // column 2; an unknown name gives -1.
    const ReportDataset data({"AD", "Soyad", "ad"}, {{"Ali", "Kaya", "x"}});
    EXPECT_EQ(data.columnIndex("ad"), 0);
    EXPECT_EQ(data.value(0, "SOYAD").toString(), "Kaya");
    EXPECT_EQ(data.columnIndex("YOK"), -1);
}

TEST(Report, ThePaySlipGuideInTheTemplateReadmeWorks)
{
    const QString guide = guideTemplate("one pay slip per page, the payroll fields across");
    ASSERT_FALSE(guide.isEmpty());
    Report report;
    report.loadText(guide);
    const ReportDataset persons(
        {"PKNO", "AD", "SOYAD", "AD1", "NET"},
        {{"1", "Ayşe", "Öztürk", "Muhasebe", 12345.67}, {"2", "Şükrü", "Çelik", "Üretim", 500.0}});
    // The first person's minutes are 30, 60 and so on up to 240, in all 30 * 36 = 1080, which the
    // slip prints as 18:00.
    QList<QVariantList> fields;
    for (int k = 1; k <= 8; ++k)
        fields.append({"1", QString("Kalem %1").arg(k), 30 * k, 10.0 * k});
    // The second person has a single item of 9600 minutes, or 160:00. Finding only that one on
    // page 2 shows that items go to the person they belong to.
    fields.append({"2", "Normal Mesai", 9600, 30000.0});
    const ReportDataset items({"PKNO", "KAD", "SAAT", "UCRET"}, fields);
    ReportVariables vars;
    vars.set("BASTAR", QDate(2026, 3, 1));
    vars.set("BITTAR", QDate(2026, 3, 31));
    report.bindMaster(&persons);
    report.bindDetail(&items);
    report.setVariables(vars);
    const PreparedReport& r = report.prepare();
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    ASSERT_EQ(r.pageCount(), 2);
    const PreparedPage ayse = r.page(0);
    EXPECT_EQ(ayse.textsOf("Baslik"), QStringList({"MAAŞ PUSULASI 01.03.2026 - 31.03.2026"}));
    EXPECT_EQ(ayse.textsOf("KalemAdi").size(), 8);
    EXPECT_GT(ayse.objectsOf("KalemAdi")[6]->rect.top(),
              ayse.objectsOf("KalemAdi")[5]->rect.top()); // a second line
    EXPECT_EQ(ayse.textsOf("ToplamSure"), QStringList({"Toplam süre: 18:00"}));
    EXPECT_EQ(ayse.textsOf("Net"), QStringList({"Net ödenecek: 12.345,67"}));
    EXPECT_EQ(r.page(1).textsOf("Sure"), QStringList({"160:00"}));
    EXPECT_EQ(r.page(1).textsOf("Kisi"), QStringList({"2 Şükrü Çelik"}));
}

TEST(Report, TheKeptTogetherGuideInTheTemplateReadmeWorks)
{
    const QString guide = guideTemplate("a department kept together, a growing address and a calculation");
    ASSERT_FALSE(guide.isEmpty());
    Report report;
    report.loadText(guide);
    // ICTARIH decides the status: the two rows without a date print Çalışıyor, the row with one
    // prints Ayrıldı.
    const ReportDataset data(
        {"PKNO", "AD", "SOYAD", "BOLUM", "ADRES", "ICTARIH"},
        {{"1", "Ayşe", "Öztürk", "Muhasebe", "Kısa Sokak 1", QVariant()},
         {"2", "Şükrü", "Çelik", "Muhasebe",
          "Atatürk Mahallesi Şehit Öğretmen Çiğdem Işıklı Sokağı No 17 Daire 4 Kuştepe Şişli İstanbul",
          QDateTime(QDate(2025, 1, 31), QTime(0, 0))},
         {"3", "Ömer", "Koç", "Üretim", "Uzun Yol 5", QVariant()}});
    report.bindMaster(&data);
    const PreparedReport& r = report.prepare();
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    ASSERT_EQ(r.pageCount(), 1);
    const PreparedPage page = r.page(0);
    EXPECT_EQ(page.textsOf("Durum"), QStringList({"Çalışıyor", "Ayrıldı", "Çalışıyor"}));
    EXPECT_EQ(page.textsOf("Not").first(), "[Adres] Kart 1");
    EXPECT_EQ(page.textsOf("Sayi"), QStringList({"2 kişi", "1 kişi"}));
    // Şükrü's long address grows his row; the frames grow with it.
    const PreparedObject* address = page.objectsOf("Adres")[1];
    EXPECT_GT(address->rect.height(), 18);
    // The name frame starts from 36 and takes on whatever the address gains over its 18: an
    // address of 54 would give 36 + 54 - 18 = 72.
    EXPECT_DOUBLE_EQ(page.objectsOf("Ad")[1]->rect.height(), 36 + address->rect.height() - 18);
    EXPECT_DOUBLE_EQ(page.objectsOf("Not")[1]->rect.top(), address->rect.bottom());
}
