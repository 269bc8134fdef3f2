// A 50,000-row personnel list grouped by department, through the report engine: the report
// window until its first page is on screen, preparing alone, the PDF and the spreadsheet
// export. Prints rows and pages per second and the peak memory of each step.
//
//   bench_report [rows] [folder to keep the files in]

#include <malloc.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

#include "core/platform/message_service.h"
#include "core/report/report.h"
#include "core/report/report_dataset.h"
#include "core/report/report_pdf_export.h"
#include "core/report/report_preview.h"
#include "core/report/report_spreadsheet_export.h"
#include "core/report/report_window.h"

namespace {

const char Template[] = R"fr3(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297">
    <TfrxReportTitle Name="ReportTitle1" Top="0" Height="40">
      <TfrxMemoView Name="Baslik" Width="718" Height="26" HAlign="haCenter" Font.Size="14" Font.Style="1"
                    Text="PERSONEL LİSTESİ"/>
    </TfrxReportTitle>
    <TfrxHeader Name="Header1" Top="40" Height="22" ReprintOnNewPage="True">
      <TfrxMemoView Left="0" Width="70" Height="22" Font.Size="9" Font.Style="1" Frame.Typ="15" Text="Kart No"/>
      <TfrxMemoView Left="70" Width="230" Height="22" Font.Size="9" Font.Style="1" Frame.Typ="15" Text="Adı Soyadı"/>
      <TfrxMemoView Left="300" Width="170" Height="22" Font.Size="9" Font.Style="1" Frame.Typ="15" Text="Görevi"/>
      <TfrxMemoView Left="470" Width="100" Height="22" Font.Size="9" Font.Style="1" Frame.Typ="15" Text="İşe Giriş"/>
      <TfrxMemoView Left="570" Width="148" Height="22" HAlign="haRight" Font.Size="9" Font.Style="1" Frame.Typ="15"
                    Text="Maaş (TL)"/>
    </TfrxHeader>
    <TfrxGroupHeader Name="GroupHeader1" Top="80" Height="20" Condition="frxDBDataset1.&quot;BOLUM&quot;">
      <TfrxMemoView Width="718" Height="20" Font.Size="9" Font.Style="1" Fill.BackColor="#F2F2F2"
                    Text="Bölüm: [frxDBDataset1.&quot;BOLUM&quot;]"/>
    </TfrxGroupHeader>
    <TfrxMasterData Name="MasterData1" Top="120" Height="18" DataSet="frxDBDataset1">
      <TfrxMemoView Left="0" Width="70" Height="18" Font.Size="9" Text="[frxDBDataset1.&quot;PKNO&quot;]"/>
      <TfrxMemoView Left="70" Width="230" Height="18" Font.Size="9" WordWrap="False"
                    Text="[frxDBDataset1.&quot;AD&quot;] [frxDBDataset1.&quot;SOYAD&quot;]"/>
      <TfrxMemoView Left="300" Width="170" Height="18" Font.Size="9" Text="[frxDBDataset1.&quot;GOREV&quot;]"/>
      <TfrxMemoView Left="470" Width="100" Height="18" HAlign="haCenter" Font.Size="9"
                    DisplayFormat.Kind="fkDateTime" DisplayFormat.FormatStr="dd.mm.yyyy"
                    Text="[frxDBDataset1.&quot;IGTARIH&quot;]"/>
      <TfrxMemoView Left="570" Width="148" Height="18" HAlign="haRight" Font.Size="9"
                    DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00"
                    Text="[frxDBDataset1.&quot;MAAS&quot;]"/>
    </TfrxMasterData>
    <TfrxGroupFooter Name="GroupFooter1" Top="160" Height="24">
      <TfrxMemoView Width="410" Height="20" Font.Size="9" Font.Style="1"
                    Text="Bölüm Toplamı ([COUNT(MasterData1)] kişi)"/>
      <TfrxMemoView Left="570" Width="148" Height="20" HAlign="haRight" Font.Size="9" Font.Style="1" Frame.Typ="4"
                    DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00"
                    Text="[SUM(&lt;frxDBDataset1.&quot;MAAS&quot;&gt;)]"/>
    </TfrxGroupFooter>
    <TfrxReportSummary Name="ReportSummary1" Top="200" Height="30">
      <TfrxMemoView Top="6" Width="410" Height="20" Font.Style="1" Text="GENEL TOPLAM ([COUNT(MasterData1)] kişi)"/>
      <TfrxMemoView Left="570" Top="6" Width="148" Height="20" HAlign="haRight" Font.Style="1"
                    DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00"
                    Text="[SUM(&lt;frxDBDataset1.&quot;MAAS&quot;&gt;)]"/>
    </TfrxReportSummary>
    <TfrxPageFooter Name="PageFooter1" Top="240" Height="36">
      <TfrxLineView Top="2" Width="718" Height="0"/>
      <TfrxMemoView Left="330" Top="4" Width="388" Height="16" HAlign="haRight" Font.Size="8"
                    DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00"
                    Text="Sayfa Toplamı: [SUM(&lt;frxDBDataset1.&quot;MAAS&quot;&gt;)]"/>
      <TfrxMemoView Left="518" Top="20" Width="200" Height="16" HAlign="haRight" Font.Size="8"
                    Text="Sayfa [Page#] / [TotalPages#]"/>
    </TfrxPageFooter>
  </TfrxReportPage>
</TfrxReport>
)fr3";

const char16_t* const FirstNames[] = {u"Ahmet", u"Ayşe", u"Çiğdem", u"Şükrü", u"İbrahim", u"Gülşen", u"Ömer"};
const char16_t* const LastNames[] = {u"Yılmaz", u"Öztürk", u"Çelik", u"Şahin", u"Ağaoğlu", u"Işıkçı"};
const char16_t* const Duties[] = {u"Uzman", u"Şef", u"Operatör", u"Müdür Yardımcısı"};

// Rows sorted by department, 2,000 to a department.
ReportDataset personnel(int rows)
{
    QList<QVariantList> out;
    out.reserve(rows);
    for (int n = 0; n < rows; ++n)
        out.append(QVariantList{QString::number(100000 + n), QString::fromUtf16(FirstNames[n % 7]),
                                QString::fromUtf16(LastNames[n % 6]),
                                QStringLiteral("Bölüm %1").arg(n / 2000 + 1, 3, 10, QChar(u'0')),
                                QString::fromUtf16(Duties[n % 4]),
                                QDateTime(QDate(2010, 1, 1).addDays(n % 5000), QTime(0, 0)),
                                20000.0 + 250.5 * (n % 7)});
    return ReportDataset({"PKNO", "AD", "SOYAD", "BOLUM", "GOREV", "IGTARIH", "MAAS"}, out);
}

// A figure of /proc/self/status in MB: VmHWM is the peak resident memory since the last
// reset, VmRSS what is resident now.
double statusMegabytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

double peakMegabytes()
{
    return statusMegabytes("VmHWM");
}

// Gives freed memory back and starts the peak anew from what is resident now.
void resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Messages are printed, never shown; no file is chosen.
class PrintedMessages : public MessageService {
public:
    void message(const QString&, const QString& text, Icon) override
    {
        std::printf("  message: %s\n", qPrintable(text.left(300)));
    }
    Answer question(const QString&, const QString&, Buttons, Icon) override { return Answer::Yes; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openDocument(const QString&) override { return false; }
};

// Time until the preview has painted a page.
class FirstPaint : public QObject {
public:
    FirstPaint(ReportPreview* preview) : m_preview(preview) { preview->viewport()->installEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_preview->pageCount() > 0)
            m_painted = true;
        return false;
    }

private:
    ReportPreview* m_preview;
    bool m_painted = false;
};

// Wall and processor seconds of one step.
class Stopwatch {
public:
    Stopwatch() { restart(); }
    void restart()
    {
        m_wall.start();
        m_cpu = std::clock();
    }
    double wall() const { return m_wall.nsecsElapsed() / 1e9; }
    double cpu() const { return double(std::clock() - m_cpu) / CLOCKS_PER_SEC; }

private:
    QElapsedTimer m_wall;
    std::clock_t m_cpu = 0;
};

void printStep(const char* step, const Stopwatch& watch, int rows, int pages, const QString& file = {})
{
    const double seconds = watch.wall();
    std::printf("%-12s %6.2f s (cpu %5.2f s) %8.0f rows/s %6.0f pages/s", step, seconds, watch.cpu(),
                rows / seconds, pages / seconds);
    if (!file.isEmpty())
        std::printf("  %5.1f MB file", QFileInfo(file).size() / 1048576.0);
    std::printf("  peak %4.0f MB\n", peakMegabytes());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;
    QTemporaryDir temporary;
    const QDir folder(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path());
    const QString templatePath = folder.filePath(QStringLiteral("Liste.fr3"));
    {
        QFile file(templatePath);
        file.open(QIODevice::WriteOnly);
        file.write(Template);
    }

    const ReportDataset data = personnel(rows);
    malloc_trim(0);
    std::printf("%d rows, grouped by department; %.0f MB resident with the rows\n", rows,
                statusMegabytes("VmRSS"));

    // The window: from its creation until the first page is painted, and until the whole
    // report is prepared.
    resetPeak();
    {
        PrintedMessages messages;
        Stopwatch watch;
        TfrmReportView window(messages, folder.path(), false);
        FirstPaint firstPaint(window.preview());
        window.bindData(&data);
        window.report().loadFile(templatePath);
        window.showPreparedReport();
        window.setWindowState(Qt::WindowNoState);
        window.resize(1280, 900);
        window.show();
        while (!firstPaint.painted())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        std::printf("window       first page on screen after %.2f s\n", watch.wall());
        while (window.isBusy())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        printStep("window", watch, rows, window.pageCount());
    }

    resetPeak();
    Report report;
    report.loadFile(templatePath);
    report.bindMaster(&data);
    Stopwatch watch;
    const PreparedReport& prepared = report.prepare(QDate(2026, 4, 15));
    const int pages = prepared.pageCount();
    printStep("prepare", watch, rows, pages);

    resetPeak();
    const QString pdf = folder.filePath(QStringLiteral("liste.pdf"));
    watch.restart();
    QString error;
    if (!exportReportToPdf(prepared, pdf, QStringLiteral("Liste"), &error))
        std::printf("PDF failed: %s\n", qPrintable(error));
    printStep("pdf", watch, rows, pages, pdf);

    resetPeak();
    const QString xml = folder.filePath(QStringLiteral("liste.xml"));
    watch.restart();
    if (!exportReportToSpreadsheet(prepared, xml, QStringLiteral("Liste"), &error))
        std::printf("spreadsheet failed: %s\n", qPrintable(error));
    printStep("spreadsheet", watch, rows, pages, xml);
    return 0;
}
