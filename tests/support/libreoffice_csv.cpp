/*
 * Turns a workbook into CSV through a headless soffice run and splits the lines into fields.
 * linesOf writes the bytes to a temporary folder, converts them there and reads the result back;
 * each failure it detects sets the caller's reason and gives an empty list. fieldsOf needs no
 * process and works on the lines alone.
 */
#include "tests/support/libreoffice_csv.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace LibreOfficeCsv {

QString missing()
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        return QStringLiteral("soffice is missing (libreoffice-calc)");
    return {};
}

QStringList linesOf(const QByteArray& workbook, QString* failure)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("aktarim.xml"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(workbook) != workbook.size()) {
        *failure = QStringLiteral("cannot write ") + input;
        return {};
    }
    // Closing writes out what QFile still buffers, so soffice finds the whole workbook.
    file.close();

    // A profile of its own, so that runs side by side do not share one.
    QProcess soffice;
    // Both streams go into one, so readAll below carries the error text too.
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
                  {QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--norestore"),
                   QStringLiteral("--infilter=MS Excel 2003 XML"), QStringLiteral("--convert-to"),
                   QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), QStringLiteral("--outdir"),
                   dir.filePath(QStringLiteral("out")), input});
    if (!soffice.waitForFinished(180000) || soffice.exitCode() != 0) {
        *failure = QStringLiteral("soffice: ") + QString::fromLocal8Bit(soffice.readAll());
        return {};
    }
    // The output is named after the input, aktarim.xml giving aktarim.csv; an exit code of 0 alone
    // does not prove that it was written.
    QFile csv(dir.filePath(QStringLiteral("out/aktarim.csv")));
    if (!csv.open(QIODevice::ReadOnly)) {
        *failure = QStringLiteral("no CSV: ") + QString::fromLocal8Bit(soffice.readAll());
        return {};
    }
    QStringList lines = QString::fromUtf8(csv.readAll()).split(u'\n');
    for (QString& line : lines)
        line.remove(u'\r');
    // The line break after the last row makes split give an empty string at the end; empty lines
    // between rows stay.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QList<QStringList> fieldsOf(const QStringList& lines)
{
    QList<QStringList> rows;
    for (const QString& line : lines) {
        // One field is there from the start, so last() is valid and an empty line gives a row with
        // one empty field.
        QStringList fields{QString()};
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            // Inside quotes a doubled quote is one quote character: "a ""b"", c",d gives the two
            // fields a "b", c and d.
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

} // namespace LibreOfficeCsv
