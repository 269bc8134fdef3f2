#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include "core/data/data_module.h"
#include "masterdata/organisation/extra_kind.h"
#include "masterdata/organisation/payroll_field.h"
#include "tests/core/report/qt_test_printers.h"
#include "tests/support/fixture_database.h"

// A suite database with what a wage run reads for March 2024: payroll fields 1 "N" (normal
// work), 2 "M" (overtime at the hourly wage, CARPAN 50) and 3 "B" (absence, where GCEZA
// puts the absence minutes); group 1 with a period working time of 12000 minutes and a DONEM
// row for March (a shortage of 480 minutes and 1 day on field 1), group 2 with 0; the extra
// kinds "Avans" and "Prim".
class WageDatabaseTest : public ::testing::Test {
protected:
    static inline const QDate kFirst{2024, 3, 1};
    static inline const QDate kLast{2024, 3, 31};

    WageDatabaseTest()
    {
        addField("Normal", "N", 0, 0);
        addField("Fazla Mesai", "M", 50, 1);
        addField("Devamsızlık", "B", 0, 0);
        run("insert into GCEZA (KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL) values (0, 0, 0, 0, 3)");
        run("insert into GRUP (KOD, AD, TSAAT) values (1, 'Merkez', 12000)");
        run("insert into GRUP (KOD, AD, TSAAT) values (2, 'Şube', 0)");
        run("insert into DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, EBALAN, ACFSAAT, SSKACF, CBALAN, "
            "GRUP) "
            "values (7, 'Mart', ?, ?, 480, 1, 1, 0, 0, 0, 1)",
            {kFirst, kLast});
        advance = addKind("Avans", true);
        bonus = addKind("Prim", false);
    }

    TDmod& dmod() { return m_db.dmod(); }
    const TempFolder& folder() const { return m_db.folder(); }
    void run(const QString& sql, const QVariantList& params = {}) { dmod().RunStatement(sql, params); }

    void addPerson(int ps, const QString& card, QVariant group, const QDate& hired, double salary,
                   QVariant department = {})
    {
        run(QStringLiteral(
                "insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM, GRUP, BOLUM, IGTARIH, MAAS, MSUCRET, "
                "GYUCRET, GYEMUCRET) values (?, ?, 'Ada', 'Kaya', 0, ?, ?, ?, ?, 90, 10, 20)"),
            {ps, card, group, department, hired, salary});
    }
    // A timesheet row of the day: the named columns, the rest null.
    void addDay(const QString& card, const QDate& day, const QMap<QString, int>& columns)
    {
        QString names = QStringLiteral("PKNO, TARIH");
        QString marks = QStringLiteral("?, ?");
        QVariantList values{card, day};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names += QStringLiteral(", ") + it.key();
            marks += QStringLiteral(", ?");
            values << it.value();
        }
        run(QStringLiteral("insert into PUANTAJ (%1) values (%2)").arg(names, marks), values);
    }
    void addItem(int card, const QDate& day, qint64 kind, double amount)
    {
        run(QStringLiteral("insert into EXUCRET (PERID, ISTAR, MIKTAR, EXTURID) values (?, ?, ?, ?)"),
            {card, day, amount, kind});
    }
    // A wage row of an earlier run, told apart by its NCUcret.
    void addOldRow(const QString& card, const QDate& first, const QDate& last, double normalWage)
    {
        run(QStringLiteral("insert into UCRETLER (Pkno, BasTar, BitTar, NCUcret) values (?, ?, ?, ?)"),
            {card, first, last, normalWage});
    }

    // The card's row of the period, every column as a text ("<null>" for a null); empty
    // when there is none.
    QMap<QString, QString> wageRow(const QString& card, const QDate& first = kFirst,
                                   const QDate& last = kLast)
    {
        const ResultSet rows =
            dmod().read(QStringLiteral("select * from UCRETLER where PKNO = ? and BASTAR = ? and BITTAR = ?"),
                        {card, first, last});
        QMap<QString, QString> out;
        if (rows.rowCount() == 0)
            return out;
        for (int c = 0; c < rows.columnCount(); ++c) {
            const QVariant v = rows.value(0, c);
            out.insert(rows.columns()[c].toUpper(), v.isNull() ? QStringLiteral("<null>")
                                                    : v.typeId() == QMetaType::QDateTime
                                                        ? v.toDate().toString(Qt::ISODate)
                                                        : v.toString());
        }
        return out;
    }
    QStringList wageRowKeys()
    {
        const ResultSet rows =
            dmod().read(QStringLiteral("select PKNO, BASTAR, NCUCRET from UCRETLER order by PKNO, BASTAR"));
        QStringList out;
        for (const QVariantList& r : rows.rows())
            out << r[0].toString() + u' ' + r[1].toDate().toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                       (r[2].isNull() ? QStringLiteral("<null>") : r[2].toString());
        return out;
    }

    QString ex(qint64 kind) const { return ExtraKinds::columnName(kind).toUpper(); }

    qint64 advance = 0;
    qint64 bonus = 0;

private:
    void addField(const char* name, const char* kind, int factor, int area)
    {
        PayrollField field;
        field.name = QString::fromUtf8(name);
        field.kind = QString::fromLatin1(kind);
        field.factor = factor;
        field.area = area;
        PayrollFields::insert(dmod(), field);
    }
    qint64 addKind(const char* name, bool deduction)
    {
        ExtraKind kind;
        kind.name = QString::fromUtf8(name);
        kind.deduction = deduction;
        ExtraKinds::insert(dmod(), kind);
        return kind.id;
    }

    FixtureTest m_db;
};
