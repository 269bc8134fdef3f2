/*
 * Seeds the payroll items, people and PUANTAJ rows whose totals the report tests compare with
 * fixed texts. The constructor writes the items, then the people, then the days through day(),
 * which fills each row in two steps. Tests derived from it query d1 to d3, so a minute changed
 * here moves the totals they expect.
 */
#pragma once

#include "masterdata/organisation/payroll_field.h"
#include "tests/personnel/register/register_fixture.h"

// Timesheet rows of 2 to 5 March 2026 (none on the 4th) and one on each side of that range:
// card 1 Şükrü Öztürk (Merkez, Üretim, the company), 2 Ayşe Çelik (Depo, Çevre), 10 İsmail Ünal
// (Merkez, Çevre), 3 Can Ak (no group, Üretim) and a row of card 99, whom KIMLIK does not know.
// Payroll items: 1 "N", 2 and 3 overtime ("M").
class TimesheetReportsTest : public RegisterTest {
protected:
    TimesheetReportsTest()
    {
        const std::pair<const char*, const char*> items[] = {
            {"Normal Çalışma", "N"}, {"Fazla Mesai", "M"}, {"Gece Mesaisi", "M"}};
        for (const auto& [name, kind] : items) {
            PayrollField field;
            field.name = QString::fromUtf8(name);
            // Gives "Nor", "Faz" and "Gec", the labels the report tests look for before an item's
            // time or count.
            field.shortName = field.name.left(3);
            field.kind = QLatin1String(kind);
            PayrollFields::insert(dmod(), field);
        }
        addPerson(1, "1", "Şükrü", "Öztürk", 1, 1);
        addPerson(2, "2", "Ayşe", "Çelik", 2, 2);
        addPerson(10, "10", "İsmail", "Ünal", 1, 2);
        addPerson(3, "3", "Can", "Ak", 1, 1);
        run("update KIMLIK set GRUP = null where PS = 3");
        run("update KIMLIK set SIRKET = 1, GOREV = 1, SERVIS = 1, DURUM = 1 where PS = 1");

        const QString worked = "GIRIS = '08:00', CIKIS = '17:00', CALSURSAAT = '09:00', CALSURDAK = 540, ";
        // 08:00 to 18:30 is 630 minutes: the required 540 under item 1 and 90 more under item 2.
        day("1", d1,
            "GIRIS = '08:00', CIKIS = '18:30', CALSURSAAT = '09:00', CALSURDAK = 540, TOPSURSAAT = '10:30', "
            "TOPSURDAK = 630, SAAT1 = '09:00', DAKIKA1 = 540, SAAT2 = '01:30', DAKIKA2 = 90, DAKIKA3 = 0");
        // Arriving 20 minutes late leaves 520 of the 540 minutes; the penalty is twice the delay,
        // 40.
        day("2", d1,
            "GIRIS = '08:20', CIKIS = '17:00', CALSURSAAT = '09:00', CALSURDAK = 540, TOPSURSAAT = '08:40', "
            "TOPSURDAK = 520, GECS = '00:20', GECD = 20, GECCEZAS = '00:40', GECCEZAD = 40, DAKIKA2 = 0, "
            "DAKIKA3 = 0");
        day("10", d1,
            "STATUS = 'Devamsız', CALSURSAAT = '09:00', CALSURDAK = 540, TOPSURDAK = 0, DEVAMSIZLIKS = "
            "'09:00', "
            "DEVAMSIZLIKD = 540, DEVCEZAS = '09:00', DEVCEZAD = 540, DAKIKA2 = 0");
        // Without required minutes this row raises the row count but not the hours.
        day("99", d1, "GIRIS = '07:00'");
        day("1", d2,
            "GIRIS = '08:00', CIKIS = '16:00', CALSURSAAT = '09:00', CALSURDAK = 540, TOPSURSAAT = '08:00', "
            "TOPSURDAK = 480, ERKENS = '01:00', ERKEND = 60, EKSIKS = '01:00', EKSIKD = 60, ERCEZAS = "
            "'02:00', "
            "ERCEZAD = 120, DAKIKA2 = 0, DAKIKA3 = 0");
        // Time on item 3 without any presence: an overtime row whose present total is zero.
        day("3", d2,
            "GIRIS = '', CIKIS = '', CALSURSAAT = '09:00', CALSURDAK = 540, TOPSURDAK = 0, SAAT3 = '00:45', "
            "DAKIKA3 = 45, DAKIKA2 = 0");
        day("2", d3, worked + "TOPSURSAAT = '09:00', TOPSURDAK = 540, DAKIKA2 = 0, DAKIKA3 = 0");
        day("1", QDate(2026, 3, 1), worked + "TOPSURDAK = 540");
        day("2", QDate(2026, 3, 6), worked + "TOPSURDAK = 540");
    }

    void day(const QString& card, const QDate& date, const QString& values)
    {
        // The key goes in first and the update then finds the row by it. The values are spliced
        // into the statement, so they must be a list of assignments.
        run("insert into PUANTAJ (PKNO, TARIH, SSKD) values (?, ?, 1)", {card, date});
        run("update PUANTAJ set " + values + " where PKNO = ? and TARIH = ?", {card, date});
    }

    const QDate d1{2026, 3, 2};
    const QDate d2{2026, 3, 3};
    const QDate d3{2026, 3, 5};
};
