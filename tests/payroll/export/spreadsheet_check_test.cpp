// A spreadsheet program reads the export: LibreOffice, headless, turns it into CSV.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "payroll/export/transfer_sheet.h"
#include "tests/payroll/export/workbook_of.h"

namespace {

// The fields of CSV lines: separated by commas, quoted or not.
QList<QStringList> fieldsOf(const QStringList& lines)
{
    QList<QStringList> rows;
    for (const QString& line : lines) {
        QStringList fields{QString()};
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                fields.last() += c;
                ++i;
            } else if (c == u'"') {
                quoted = !quoted;
            } else if (c == u',' && !quoted) {
                fields << QString();
            } else {
                fields.last() += c;
            }
        }
        rows << fields;
    }
    return rows;
}

// The CSV lines LibreOffice makes of the workbook; empty when it could not.
QStringList csvOf(const QByteArray& workbook, QString* failure)
{
    QTemporaryDir dir;
    const QString input = dir.filePath("aktarim.xml");
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(workbook) != workbook.size()) {
        *failure = "cannot write " + input;
        return {};
    }
    file.close();

    // A profile of its own, so that runs side by side do not share one.
    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(QStandardPaths::findExecutable("soffice"),
                  {"-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
                   "--headless", "--norestore", "--infilter=MS Excel 2003 XML", "--convert-to",
                   "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir", dir.filePath("out"), input});
    if (!soffice.waitForFinished(180000) || soffice.exitCode() != 0) {
        *failure = "soffice: " + QString::fromLocal8Bit(soffice.readAll());
        return {};
    }
    QFile csv(dir.filePath("out/aktarim.csv"));
    if (!csv.open(QIODevice::ReadOnly)) {
        *failure = "no CSV: " + QString::fromLocal8Bit(soffice.readAll());
        return {};
    }
    QStringList lines = QString::fromUtf8(csv.readAll()).split('\n');
    for (QString& line : lines)
        line.remove('\r');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TEST(SpreadsheetCheck, LibreOfficeReadsTheCellsWhereTheyStand)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty()) {
        if (qEnvironmentVariableIsSet("TULVANEX_REQUIRE_LIBREOFFICE"))
            FAIL() << "soffice is missing (libreoffice-calc)";
        GTEST_SKIP() << "soffice is missing (libreoffice-calc)";
    }
    TransferSheet sheet;
    sheet.from = QDate(2026, 1, 5);
    sheet.to = QDate(2026, 1, 6);
    sheet.personnel = {{"PKNO", "Kart No"}, {"AD", "Adı Soyadı"}};
    sheet.timesheet = {{"GIRIS", "Gir St"}, {"SAAT1", "Çalışma"}};
    sheet.wage = {{"NCUCRET", "NÇ Ucr"}};
    const QList<TransferPerson> persons{
        {"4711", {"4711", "Şükrü Öztürk & Oğl."}, {{1, {"08:00", "07:30"}}}, {"30000,5"}},
        {"4712", {"4712", "<Ayşe> Çelik"}, {{0, {"09:00", ""}}}, {"25000"}}};

    QString failure;
    const QStringList lines =
        csvOf(workbookOf(sheet, persons, QDateTime(QDate(2026, 2, 1), QTime(9, 0))), &failure);
    ASSERT_FALSE(lines.isEmpty()) << failure.toStdString();
    EXPECT_EQ(
        fieldsOf(lines),
        (QList<QStringList>{{"", "", "05.01.2026", "", "06.01.2026", "", ""},
                            {"Kart No", "Adı Soyadı", "Gir St", "Calisma", "Gir St", "Calisma", "NC Ucr"},
                            {"4711", "Sukru Ozturk & Ogl.", "", "", "08:00", "07:30", "30000,5"},
                            {"4712", "<Ayse> Celik", "09:00", "", "", "", "25000"}}));
}

} // namespace
