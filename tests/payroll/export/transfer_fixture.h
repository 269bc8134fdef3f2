/*
 * Fills the database with persons, timesheet rows and wage rows that the export tests read back.
 * The payroll field has to be inserted before any timesheet row, because its code is part of the
 * name of the column the hours go into. A test may change the persons with run() after the
 * constructor and before it exports.
 */
#pragma once

#include "masterdata/organisation/payroll_field.h"
#include "tests/personnel/register/register_fixture.h"

// Five days of January 2026 and their wage period: two persons with rows and wage rows,
// one with rows but a wage row of another period only, one hired on the third day.
class TransferTest : public RegisterTest {
protected:
    TransferTest()
    {
        PayrollField field;
        field.name = "Normal Çalışma";
        field.shortName = "NÇ";
        field.kind = "N";
        PayrollFields::insert(dmod(), field);
        // The code is read after the insert; timesheet() builds its column name from it.
        fieldCode = field.code;

        addPerson(4711, "4711", "Şükrü", "Öztürk");
        addPerson(4712, "4712", "Ayşe", "Çelik & Oğl.", 2, 2);
        addPerson(4713, "4713", "İsmail", "Ünal");
        addPerson(4714, "4714", "Can", "Ak");
        run("update KIMLIK set IGTARIH = ? where PS = 4714", {QDate(2026, 1, 7)});
        run("update KIMLIK set MAAS = 30000.5, SICILNO = 'S-1' where PS = 4711");

        for (int d = 5; d <= 9; ++d) {
            timesheet("4711", d, "08:00", "17:00", "08:00");
            timesheet("4713", d, "08:00", "17:00", "08:00");
        }
        timesheet("4712", 5, "07:30", "16:30", "08:00");
        timesheet("4712", 6, "07:30", "16:30", "08:00");
        timesheet("4714", 7, "09:00", "18:00", "08:00");
        timesheet("4714", 8, "09:00", "18:00", "08:00");

        // 4712 has two wage rows and 4713 only the one for the whole month. Matching by overlap
        // instead of by equal dates would bring in 5555 and 7777.
        wageRow("4711", from, to, 1250.75);
        wageRow("4712", from, to, 900);
        wageRow("4712", QDate(2026, 1, 1), QDate(2026, 1, 31), 5555);
        wageRow("4713", QDate(2026, 1, 1), QDate(2026, 1, 31), 7777);
        wageRow("4714", from, to, 400);
    }

    void timesheet(const QString& card, int day, const QString& entry, const QString& exit,
                   const QString& worked)
    {
        // A column name cannot be bound as a parameter, so the code is put into the text.
        // CALSURSAAT is 08:00 here and 45:00 in UCRETLER, which shows which table a value came
        // from.
        run(QString("insert into PUANTAJ (PKNO, TARIH, GIRIS, CIKIS, BOLUM, SAAT%1, CALSURSAAT) "
                    "values (?, ?, ?, ?, 1, ?, '08:00')")
                .arg(fieldCode),
            {card, QDate(2026, 1, day), entry, exit, worked});
    }

    void wageRow(const QString& card, const QDate& start, const QDate& end, double normalWage)
    {
        run("insert into UCRETLER (PKNO, BASTAR, BITTAR, NCUCRET, NCSAAT, CALSURSAAT) "
            "values (?, ?, ?, ?, '40:00', '45:00')",
            {card, start, end, normalWage});
    }

    // Initialised before the constructor's body runs, which already uses both dates for the wage
    // rows.
    const QDate from{2026, 1, 5};
    const QDate to{2026, 1, 9};
    qint64 fieldCode = 0;
};
