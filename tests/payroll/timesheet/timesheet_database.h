#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include "core/data/data_module.h"
#include "masterdata/organisation/payroll_field.h"
#include "tests/support/fixture_database.h"

// A suite database with what a daily run reads: payroll fields 1 "N" (work), 2 "M"
// (overtime, rounded up to 15 minutes), 3 "N" (leave) and 4 "N" (holiday); the day table 1
// (shift 08:00-17:00, tolerances 07:30-08:10 and 16:50-17:30, band 1 to field 1 from 08:00
// to 17:00 up to 600 minutes, band 2 to field 2 from 17:00 to 22:00 from 30 to 240, a break
// 12:00-12:30, 510 minutes required, absence penalty 60, lateness penalty 50 %, the day from
// 06:00 to 06:00); group 1 "Merkez" (one shift) planned with table 1 from 04.03.2024 to
// 24.03.2024 and with the holiday "Bayram" (kind "2", 480 minutes to field 4) on
// 15.03.2024; departments 2 "Üretim" and 5 "Depo".
class TimesheetDatabaseTest : public ::testing::Test {
protected:
    TimesheetDatabaseTest()
    {
        const char* const fields[][2] = {
            {"Normal", "N"}, {"Fazla Mesai", "M"}, {"İzin", "N"}, {"Tatil", "N"}};
        for (const auto& [name, kind] : fields) {
            PayrollField field;
            field.name = QString::fromUtf8(name);
            field.kind = QString::fromLatin1(kind);
            PayrollFields::insert(dmod(), field);
        }
        run("update YUVARLA set SAAT = 15, SYON = '+'");
        run("insert into PUANBILGI (KOD, AD, GDSAAT, GUNBIT, IGIRISS, GGTOL, EGTOL, DCIKISS, ECTOL, GCTOL, "
            "CSEBA1, BASLAMAS1, BITISS1, MINSURE1, MAKSURE1, CSEBA2, BASLAMAS2, BITISS2, MINSURE2, MAKSURE2, "
            "MAD1, MBAS1, MBIT1, DEVAMSIZLIK, DEVCEZA, GECCEZA, EKSIKCEZA, ERCEZA, HESTUR, GUNKAY, SSKBA, "
            "SSKSURE) values (1, 'Gündüz', 360, 1800, 480, 490, 450, 1020, 1010, 1050, 1, 480, 1020, 0, 600, "
            "2, 1020, 1320, 30, 240, 'Öğle', 720, 750, 510, 60, 50, 0, 0, '0', '0', 0, 0)");
        run("insert into GRUP (KOD, AD, VAD1, BASSAAT1, BITSAAT1, TSAAT, GSAAT) "
            "values (1, 'Merkez', 'Gündüz', 0, 1439, 10800, 510)");
        run("insert into GRUP (KOD, AD, VAD1, BASSAAT1, BITSAAT1, TSAAT, GSAAT) "
            "values (2, 'Şube', 'Gündüz', 0, 1439, 10800, 510)");
        for (QDate d(2024, 3, 4); d <= QDate(2024, 3, 24); d = d.addDays(1)) {
            run("insert into PLANA (TARIH, GKOD, AGKOD, MTKOD) values (?, 1, 1, 1)", {d});
            run("insert into PLANA (TARIH, GKOD, AGKOD, MTKOD) values (?, 2, 1, 1)", {d});
        }
        run("insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) values (1, 'Bayram', 480, 4, 0, "
            "'2')");
        run("insert into PLANG (TARIH, GKOD, TTKOD) values (?, 1, 1)", {QDate(2024, 3, 15)});
        run("insert into BOLUM (KOD, AD) values (2, 'Üretim')");
        run("insert into BOLUM (KOD, AD) values (5, 'Depo')");
    }

    TDmod& dmod() { return m_db.dmod(); }
    const QString& path() const { return m_db.path(); }
    const TempFolder& folder() const { return m_db.folder(); }
    void run(const QString& sql, const QVariantList& params = {}) { dmod().RunStatement(sql, params); }

    // A person; an empty group, department or date is null.
    void addPerson(int ps, const QString& card, QVariant group, QVariant department = {}, QVariant hired = {},
                   QVariant left = {})
    {
        run(QStringLiteral("insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM, GRUP, BOLUM, IGTARIH, ICTARIH) "
                           "values (?, ?, 'Ada', 'Kaya', 0, ?, ?, ?, ?)"),
            {ps, card, group, department, hired, left});
    }
    // An entry/exit record; a null clock text leaves that side missing.
    void addRecord(const QString& card, const QDate& entryDate, const char* entry, const QDate& exitDate,
                   const char* exit, QVariant department = {})
    {
        const auto minutes = [](const char* clock) {
            return clock ? QVariant(QString::fromLatin1(clock).left(2).toInt() * 60 +
                                    QString::fromLatin1(clock).mid(3).toInt())
                         : QVariant();
        };
        const auto text = [](const char* clock) {
            return clock ? QVariant(QString::fromLatin1(clock)) : QVariant();
        };
        run(QStringLiteral(
                "insert into GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, CDAKIKA, BOLUM) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {++m_sira, card, entry ? QVariant(entryDate) : QVariant(), text(entry), minutes(entry),
             exit ? QVariant(exitDate) : QVariant(), text(exit), minutes(exit), department});
    }
    void addWholeDayLeave(const QString& card, const QDate& day, int minutes, int field,
                          const QString& reason)
    {
        run(QStringLiteral("insert into OZELIZIN (SIRA, PKNO, TARIH, SURESAAT, SUREDAKIKA, EBALAN, MAZERET) "
                           "values (?, ?, ?, '08:00', ?, ?, ?)"),
            {++m_sira, card, day, minutes, field, reason});
    }
    // A row of an earlier run, told apart by its status.
    void addOldRow(const QString& card, const QDate& day, const QString& status)
    {
        run(QStringLiteral("insert into PUANTAJ (PKNO, TARIH, STATUS) values (?, ?, ?)"),
            {card, day, status});
    }

    // Every PUANTAJ row as "card date status", in card and date order.
    QStringList rowKeys()
    {
        const ResultSet rows =
            dmod().read(QStringLiteral("select PKNO, TARIH, STATUS from PUANTAJ order by PKNO, TARIH"));
        QStringList out;
        for (const QVariantList& r : rows.rows())
            out << r[0].toString() + u' ' + r[1].toDate().toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                       r[2].toString();
        return out;
    }

    // The card's row of the day, every column as a text ("<null>" for a null).
    QMap<QString, QString> row(const QString& card, const QDate& day)
    {
        const ResultSet rows =
            dmod().read(QStringLiteral("select * from PUANTAJ where PKNO = ? and TARIH = ?"), {card, day});
        EXPECT_EQ(rows.rowCount(), 1) << card.toStdString();
        QMap<QString, QString> out;
        for (int c = 0; c < rows.columnCount(); ++c) {
            const QVariant v = rows.value(0, c);
            out.insert(rows.columns()[c], v.isNull() ? QStringLiteral("<null>")
                                          : v.typeId() == QMetaType::QDateTime
                                              ? v.toDate().toString(Qt::ISODate)
                                              : v.toString());
        }
        return out;
    }

private:
    FixtureTest m_db;
    int m_sira = 0;
};

// What an absent day's row holds in every column; a case changes the columns it differs in.
inline QMap<QString, QString> emptyDayRow(const QString& card, const QDate& day)
{
    QMap<QString, QString> r;
    const QString null = QStringLiteral("<null>");
    r["PKNO"] = card;
    r["TARIH"] = day.toString(Qt::ISODate);
    r["GIRIS"] = r["CIKIS"] = r["STATUS"] = QString();
    r["SSKD"] = "0";
    r["BOLUM"] = "0";
    for (const char* pair : {"DEVAMSIZLIK", "GEC", "EKSIK", "ERKEN"}) {
        r[QString::fromLatin1(pair) + "S"] = null;
        r[QString::fromLatin1(pair) + "D"] = "0";
        r[QString::fromLatin1(pair) + "G"] = "0";
    }
    for (const char* pair : {"DEVCEZA", "GECCEZA", "EKCEZA", "ERCEZA"}) {
        r[QString::fromLatin1(pair) + "S"] = null;
        r[QString::fromLatin1(pair) + "D"] = "0";
    }
    r["GIRCIK"] = null;
    r["TOPSURSAAT"] = null;
    r["TOPSURDAK"] = "0";
    r["CALSURSAAT"] = null;
    r["CALSURDAK"] = "0";
    for (int k = 1; k <= 4; ++k) {
        r[QStringLiteral("SAAT%1").arg(k)] = null;
        r[QStringLiteral("DAKIKA%1").arg(k)] = "0";
        r[QStringLiteral("GUN%1").arg(k)] = k == 2 ? null : QStringLiteral("0");
    }
    return r;
}
