/*
 * Fills the test database with one fixed set of persons, extra items and leave records, on which
 * the expected lists of the query and window tests rest. The constructor runs for each test and
 * stores the persons first, then completes them by updates, then adds the kinds and the records
 * that use the kinds' ids. Tests may add further rows through the same helpers. A new row here can
 * change the expected results of many tests at once.
 */
#pragma once

#include "masterdata/organisation/extra_kind.h"
#include "tests/personnel/register/register_fixture.h"

// Persons for the register lists: card 9 sorts before 4711 by value but after it as text;
// 4714 left in December 2025; 4720's department has no row; 4721 works in a second
// department named "Üretim". January 2026 holds extra items of two kinds (one of a card
// without a person) and leave records of every length, pay and reason; February holds one
// of each.
class ReportListsTest : public RegisterTest {
protected:
    ReportListsTest()
    {
        // A second department of the same name under another code: head counts keep the two apart,
        // while the grouped personnel list joins them.
        run("insert into BOLUM (KOD, AD) values (3, 'Üretim')");
        addPerson(4711, "4711", "Şükrü", "Öztürk");
        addPerson(4712, "4712", "Ayşe", "Çelik", 2, 2);
        addPerson(4713, "4713", "İsmail", "Ünal");
        addPerson(4714, "4714", "Can", "Ak", 1, 1, QDate(2025, 12, 31));
        addPerson(9, "9", "Ece", "Ay");
        addPerson(4720, "4720", "Kayıp", "Bölüm", 1, 7);
        addPerson(4721, "4721", "Deniz", "Kaya", 2, 3);
        // This person alone gets the values for military service, blood group, marital status,
        // education and language, so each of those filters must find exactly 4711.
        run("update KIMLIK set SIRKET = 1, GOREV = 1, DURUM = 1, SERVIS = 1, MAAS = 30000, CINSIYET = 'E', "
            "ESINIF = 'B', SICILNO = 'S-1', ASDURUM = 'Yaptı', KGB = 'A Rh(+)', MEDHAL = 'Evli', EGTDURUM = "
            "'Lise', "
            "YDIL = 'İngilizce', DTARIH = ?, ADRES = 'Atatürk Cad. 5' where PS = 4711",
            {QDate(1990, 5, 1)});
        // The empty licence class must count as no licence, just like one that was never stored.
        run("update KIMLIK set CINSIYET = 'K', ESINIF = '', MAAS = 25000.5, IGTARIH = ?, DTARIH = ?, "
            "SICILNO = 'S-2' where PS = 4712",
            {QDate(2026, 1, 15), adultBirthDay()});
        // Born one day after the limit for age 18, to test its edge from the other side.
        run("update KIMLIK set MAAS = 20000, IGTARIH = ?, DTARIH = ?, SICILNO = 'S-0' where PS = 4713",
            {QDate(2021, 6, 1), adultBirthDay().addDays(1)});
        run("update KIMLIK set MAAS = 18000, IGTARIH = ?, SICILNO = 'S-3' where PS = 9", {QDate(2019, 3, 4)});
        run("update KIMLIK set IGTARIH = ?, SICILNO = 'S-5' where PS = 4714", {QDate(2018, 1, 2)});
        run("update KIMLIK set IGTARIH = ?, SICILNO = 'S-4' where PS = 4721", {QDate(2022, 2, 1)});

        for (const char* name : {"Yemek Yardımı", "Avans"}) {
            ExtraKind kind;
            kind.name = QString::fromUtf8(name);
            ExtraKinds::insert(dmod(), kind);
            // Read after the insert, so that the list holds the stored ids.
            kinds << kind.id;
        }
        extraItem(4712, QDate(2026, 1, 5), kinds[0], 500, "Ocak yemek");
        extraItem(4711, QDate(2026, 1, 5), kinds[0], 750.5, "Ocak yemek");
        extraItem(4713, QDate(2026, 1, 5), kinds[1], -1000, "Avans");
        extraItem(9999, QDate(2026, 1, 10), kinds[0], 100, "Kartsız");
        extraItem(4711, QDate(2026, 1, 20), kinds[1], -250.25, "İkinci avans");
        extraItem(4713, QDate(2026, 1, 20), kinds[1], -300, "İkinci avans");
        extraItem(4711, QDate(2026, 2, 3), kinds[0], 300, "Şubat yemek");

        leave("4711", QDate(2026, 1, 12), true, "Ücretli", "Yıllık İzin");
        leave("4711", QDate(2026, 1, 13), true, "Ücretli", "Yıllık İzin");
        leave("9", QDate(2026, 1, 12), false, "Ücretsiz", "Özel");
        // This record and the next spell the same reason in two ways; a search for either must
        // find both.
        leave("4712", QDate(2026, 1, 14), true, "Ücretli", "Raporlu");
        leave("4713", QDate(2026, 1, 15), true, "Ücretli", "Raporu");
        leave("4720", QDate(2026, 1, 12), true, "Ücretli", "Hasta");
        leave("4711", QDate(2026, 2, 2), true, "Ücretli", "Hasta");
    }

    // Born 18 × 365 days before today.
    static QDate adultBirthDay() { return QDate::currentDate().addDays(-6570); }

    // The end date is the day after the start, so a test can tell whether the two columns were
    // swapped.
    void extraItem(qint64 card, const QDate& day, qint64 kind, double amount, const char* note)
    {
        run("insert into EXUCRET (PERID, ISTAR, VERTAR, MIKTAR, EXTURID, ACIKLAMA) values (?, ?, ?, ?, ?, ?)",
            {card, day, day.addDays(1), amount, kind, QString::fromUtf8(note)});
    }

    // A whole-day record carries its duration text; an hourly one its hours.
    void leave(const QString& card, const QDate& day, bool wholeDay, const char* pay, const char* reason)
    {
        // Gives each record its own number, also for those a test adds later: the constructor uses
        // 1 to 7, so the next is 8.
        ++m_leaveSequence;
        run("insert into OZELIZIN (SIRA, PKNO, TARIH, BASSAAT, BITSAAT, SURESAAT, TIP, MAZERET) "
            "values (?, ?, ?, ?, ?, ?, ?, ?)",
            {m_leaveSequence, card, day, wholeDay ? QVariant() : QVariant("10:00"),
             wholeDay ? QVariant() : QVariant("12:00"), wholeDay ? QVariant("08:00") : QVariant(),
             QString::fromUtf8(pay), QString::fromUtf8(reason)});
    }

    // The range most queries use; both ends belong to it.
    const QDate from{2026, 1, 1};
    const QDate to{2026, 1, 31};
    // Ids in order of storing: 0 is "Yemek Yardımı", 1 is "Avans".
    QList<qint64> kinds;

private:
    int m_leaveSequence = 0;
};
