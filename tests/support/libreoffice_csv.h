#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A workbook as a spreadsheet program reads it: LibreOffice, headless, turns it into CSV
// (comma-separated, UTF-8, the cells as they are shown).
namespace LibreOfficeCsv {

// Empty when soffice is there; otherwise why a check cannot run.
QString missing();

// The CSV lines LibreOffice makes of a SpreadsheetML 2003 workbook; empty with the reason in
// `failure` when it could not.
QStringList linesOf(const QByteArray& workbook, QString* failure);

// The fields of CSV lines: separated by commas, quoted or not.
QList<QStringList> fieldsOf(const QStringList& lines);

} // namespace LibreOfficeCsv

// Skips the test when LibreOffice is missing, fails it when TULVANEX_REQUIRE_LIBREOFFICE is set.
#define TULVANEX_NEED_LIBREOFFICE()                                                                          \
    do {                                                                                                     \
        if (const QString why = LibreOfficeCsv::missing(); !why.isEmpty()) {                                 \
            if (qEnvironmentVariableIsSet("TULVANEX_REQUIRE_LIBREOFFICE"))                                   \
                FAIL() << why.toStdString();                                                                 \
            GTEST_SKIP() << why.toStdString();                                                               \
        }                                                                                                    \
    } while (false)
