// A spreadsheet program reads the export: LibreOffice, headless, turns it into CSV.
#include <gtest/gtest.h>

#include "payroll/export/transfer_sheet.h"
#include "tests/payroll/export/workbook_of.h"
#include "tests/support/libreoffice_csv.h"

namespace {

// Sends a workbook of two days and two persons through LibreOffice and compares the CSV fields it
// gives back. The positions are thus judged by a real spreadsheet reader and not by the tests' own
// readSheetCells.
TEST(SpreadsheetCheck, LibreOfficeReadsTheCellsWhereTheyStand)
{
    TULVANEX_NEED_LIBREOFFICE();
    TransferSheet sheet;
    sheet.from = QDate(2026, 1, 5);
    sheet.to = QDate(2026, 1, 6);
    sheet.personnel = {{"PKNO", "Kart No"}, {"AD", "Adı Soyadı"}};
    sheet.timesheet = {{"GIRIS", "Gir St"}, {"SAAT1", "Çalışma"}};
    sheet.wage = {{"NCUCRET", "NÇ Ucr"}};
    // The day keys count from sheet.from: 4711 has a row on day 1 (6 January) alone and 4712 on
    // day 0 alone, so each leaves a different group empty.
    const QList<TransferPerson> persons{
        {"4711", {"4711", "Şükrü Öztürk & Oğl."}, {{1, {"08:00", "07:30"}}}, {"30000,5"}},
        {"4712", {"4712", "<Ayşe> Çelik"}, {{0, {"09:00", ""}}}, {"25000"}}};

    QString failure;
    const QStringList lines = LibreOfficeCsv::linesOf(
        workbookOf(sheet, persons, QDateTime(QDate(2026, 2, 1), QTime(9, 0))), &failure);
    ASSERT_FALSE(lines.isEmpty()) << failure.toStdString();
    // Seven fields a line: 2 personnel, 2 days of 2, 1 wage. In CSV an empty text and an absent
    // cell look the same.
    EXPECT_EQ(
        LibreOfficeCsv::fieldsOf(lines),
        (QList<QStringList>{{"", "", "05.01.2026", "", "06.01.2026", "", ""},
                            {"Kart No", "Adı Soyadı", "Gir St", "Calisma", "Gir St", "Calisma", "NC Ucr"},
                            {"4711", "Sukru Ozturk & Ogl.", "", "", "08:00", "07:30", "30000,5"},
                            {"4712", "<Ayse> Celik", "09:00", "", "", "", "25000"}}));
}

} // namespace
