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
    EXPECT_EQ(report.prepared().pages[0].texts(), QStringList({"Başlık"}));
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
    EXPECT_THROW(report.loadText("<TfrxReport><TfrxReportPage><TfrxBilinmeyen/>"), ReportTemplateError);
    EXPECT_EQ(report.text(), QString::fromUtf8(OnePage));
    EXPECT_EQ(report.prepare().pageCount(), 1);
}

TEST(Report, TheGuideInTheTemplateReadmeWorks)
{
    QFile readme(qEnvironmentVariable("TULVANEX_SOURCE") + "/reports/README.md");
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf("```xml\n<?xml", text.indexOf("## Guide"));
    ASSERT_GE(start, 0);
    const qsizetype end = text.indexOf("```", start + 6);
    Report report;
    report.loadText(text.mid(start + 7, end - start - 7));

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
    const QStringList texts = r.pages[0].texts();
    for (const char* expected : {"Bölüm: Muhasebe", "Bölüm Toplamı (2 kişi)", "300,75", "02.01.2020",
                                 "GENEL TOPLAM (3 kişi)", "600,75", "Sayfa Toplamı: 600,75", "Sayfa 1 / 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
}

TEST(ReportDataset, FieldsResolveWithoutCaseAndARepeatedNameKeepsItsFirstColumn)
{
    const ReportDataset data({"AD", "Soyad", "ad"}, {{"Ali", "Kaya", "x"}});
    EXPECT_EQ(data.columnIndex("ad"), 0);
    EXPECT_EQ(data.value(0, "SOYAD").toString(), "Kaya");
    EXPECT_EQ(data.columnIndex("YOK"), -1);
}
