/*
 * Fills the test database with a small payroll whose figures can be checked by hand, for the list,
 * template and window tests. The payroll fields and the extra kind are inserted first, because the
 * wage columns that hold their values are named by their codes; then come the persons, and last
 * their wage rows. Tests add further rows through wageRow and query with from and to.
 */
#pragma once

#include "masterdata/organisation/extra_kind.h"
#include "masterdata/organisation/payroll_field.h"
#include "tests/personnel/register/register_fixture.h"

// Three persons with a wage row of January 2026 (two payroll fields, one extra kind), one
// who left before it and one hired after it (with wage rows too), and one wage row of another
// period.
class PayrollReportsTest : public RegisterTest {
protected:
    PayrollReportsTest()
    {
        for (const char* name : {"Normal Çalışma", "Hafta Tatili"}) {
            PayrollField field;
            field.name = QString::fromUtf8(name);
            field.kind = "N";
            PayrollFields::insert(dmod(), field);
            fieldCodes << field.code;
        }
        // Only the first field gets a KAD, so that reports show both kinds of heading.
        run("update BORDRO set KAD = 'NÇ' where KOD = ?", {fieldCodes[0]});
        ExtraKind kind;
        kind.name = "Yemek Yardımı";
        ExtraKinds::insert(dmod(), kind);
        extraKind = kind.id;

        addPerson(4711, "4711", "Şükrü", "Öztürk");
        addPerson(4712, "4712", "Ayşe", "Çelik", 2, 2);
        addPerson(4713, "4713", "İsmail", "Ünal");
        addPerson(4714, "4714", "Can", "Ak", 1, 1, QDate(2025, 12, 31));
        addPerson(4715, "4715", "Ece", "Ay");
        // Hired the day after the period ends, just as 4714 left the day before it starts.
        run("update KIMLIK set IGTARIH = ? where PS = 4715", {QDate(2026, 2, 1)});
        run("update KIMLIK set MAAS = 30000, MSUCRET = 250.5, SSKNO = 'SSK-1' where PS = 4711");
        // NCUCRET differs from the MAAS of 30000 by 0.5, so a report that prints the wrong one is
        // noticed.
        wageRow("4711",
                "NCSAAT = '165:00', NCGUN = 22, NCUCRET = 30000.5, FMSAAT = '06:00', FMUCRET = 1500.25, "
                "EKKAZ = 1250.5, EKKES = -200, YOLU = 500, YEMEKU = 400, NCODENEN = 10000, FMODENEN = 500");
        wageRow("4712", "NCUCRET = 25000, FMUCRET = 2000");
        wageRow("4713", "NCUCRET = 20000.25, YOLU = 300, NCODENEN = 5000");
        wageRow("4714", "NCUCRET = 99999");
        wageRow("4715", "NCUCRET = 77777");
        run("insert into UCRETLER (PKNO, BASTAR, BITTAR, NCUCRET) values ('4712', ?, ?, 88888)",
            {QDate(2026, 2, 1), QDate(2026, 2, 28)});
        // The code and the id complete the column names: with code 7, SAAT%1 becomes SAAT7.
        run(QString("update UCRETLER set SAAT%1 = '150:30', GUN%1 = 20, UCRET%1 = 28000.75, EX%2 = 1250.5 "
                    "where PKNO = '4711'")
                .arg(fieldCodes[0])
                .arg(extraKind));
    }

    void wageRow(const QString& card, const QString& values)
    {
        run("insert into UCRETLER (PKNO, BASTAR, BITTAR, DONEM) values (?, ?, ?, 1)", {card, from, to});
        // The values are pasted in as SQL assignments. The start date in the condition keeps a row
        // of another period unchanged.
        run("update UCRETLER set " + values + " where PKNO = ? and BASTAR = ?", {card, from});
    }

    // Initialised before the constructor body runs, which already needs both dates in wageRow.
    const QDate from{2026, 1, 1};
    const QDate to{2026, 1, 31};
    QList<qint64> fieldCodes;
    qint64 extraKind = 0;
};
