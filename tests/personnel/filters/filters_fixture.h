/*
 * Gives the filter tests a small personnel register in a test database and a way to run a filter
 * condition against it. The constructor fills the unit tables and KIMLIK with fixed rows; a test
 * then hands an SqlCondition to cards(), which runs it as a real query and returns the matching
 * card numbers in PS order. Because that order is fixed, a test can compare the whole list, with
 * everyone() as the answer for a condition that leaves nobody out.
 */
#pragma once

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/data/app_context.h"
#include "personnel/filters/sql_condition.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

// A register of nine persons over two units of each kind, and the cards a condition selects.
//
//   card  PS   AD      GRUP BOLUM GOREV DURUM SERVIS SIRKET left
//   3     3    Ali     1    1     1     1     1      1
//   9     9    Can     1    2     2     2     2      2
//   10    10   Ece     2    1     1     2     1      1
//   0050  50   Naz     2    2     2     1     2      2
//   100   100  Oya     1    1     2     1     1      2
//   150   150  Ufuk    1    2     1     2     2      1      2025-06-30
//   200   200  Ömer    2    1     2     2     1      1
//   201   201  Şule    2    2     1     1     2      2
//   1000  1000 İpek    (no units)
class FiltersTest : public ::testing::Test {
protected:
    FiltersTest() : session(messages), context{db.dmod(), messages, session, QString(), {}}
    {
        // Each entry is a unit table with the names of its codes 1 and 2. The last table is FIRMA,
        // although the person's column that holds its code is SIRKET.
        const char* units[][3] = {{"GRUP", "Merkez", "Depo"},   {"BOLUM", "Üretim", "Satış"},
                                  {"GOREV", "Usta", "Çırak"},   {"DURUM", "Kadrolu", "Geçici"},
                                  {"SERVIS", "Kuzey", "Güney"}, {"FIRMA", "Tulvan A.Ş.", "Nex Ltd."}};
        for (const auto& unit : units) {
            addUnit(QString::fromLatin1(unit[0]), 1, QString::fromUtf8(unit[1]));
            addUnit(QString::fromLatin1(unit[0]), 2, QString::fromUtf8(unit[2]));
        }
        const struct {
            int ps;
            const char* card;
            const char* name;
            int units[6]; // GRUP BOLUM GOREV DURUM SERVIS SIRKET
            QDate left;
        } persons[] = {
            {3, "3", "Ali", {1, 1, 1, 1, 1, 1}, {}},
            {9, "9", "Can", {1, 2, 2, 2, 2, 2}, {}},
            {10, "10", "Ece", {2, 1, 1, 2, 1, 1}, {}},
            {50, "0050", "Naz", {2, 2, 2, 1, 2, 2}, {}},
            {100, "100", "Oya", {1, 1, 2, 1, 1, 2}, {}},
            {150, "150", "Ufuk", {1, 2, 1, 2, 2, 1}, QDate(2025, 6, 30)},
            {200, "200", "Ömer", {2, 1, 2, 2, 1, 1}, {}},
            {201, "201", "Şule", {2, 2, 1, 1, 2, 2}, {}},
        };
        for (const auto& p : persons) {
            QVariantList values{p.ps, QString::fromUtf8(p.card), QString::fromUtf8(p.name)};
            for (int code : p.units)
                values << code;
            // A default QDate is invalid and is bound as null, so among these rows only card 150
            // gets an ICTARIH.
            values << (p.left.isValid() ? QVariant(p.left) : QVariant());
            run(QStringLiteral("insert into KIMLIK (PS, PKNO, AD, SOYAD, GRUP, BOLUM, GOREV, DURUM, SERVIS, "
                               "SIRKET, ICTARIH, ESDRM) values (?, ?, ?, 'Kaya', ?, ?, ?, ?, ?, ?, ?, 0)"),
                values);
        }
        // The unit columns are left out here, which gives the tests a person whom no unit code
        // matches.
        run(QStringLiteral(
            "insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM) values (1000, '1000', 'İpek', 'Er', 0)"));
    }

    void run(const QString& sql, const QVariantList& params = {}) { db.dmod().RunStatement(sql, params); }
    void addUnit(const QString& table, int code, const QString& name)
    {
        run(QStringLiteral("insert into %1 (KOD, AD) values (?, ?)").arg(table), {code, name});
    }
    // The cards of the persons the condition selects, by card value.
    QStringList cards(const SqlCondition& condition, const QString& qualifier = {})
    {
        const QString from =
            qualifier.isEmpty() ? QStringLiteral("KIMLIK") : QStringLiteral("KIMLIK ") + qualifier;
        // The clause follows the table name with no space between, so a non-empty whereClause()
        // has to bring its own. Both places are filled by one arg() call, so a percent sign with a
        // digit inside the condition is not taken for a placeholder. Sorting by PS puts "0050"
        // between "10" and "100".
        const ResultSet rows = db.dmod().read(
            QStringLiteral("select PKNO from %1%2 order by PS").arg(from, condition.whereClause()),
            condition.values);
        QStringList out;
        for (const QVariantList& row : rows.rows())
            out << row.value(0).toString();
        return out;
    }
    static QStringList everyone() { return {"3", "9", "10", "0050", "100", "150", "200", "201", "1000"}; }

    // Members are built in the order declared: session needs messages, and context needs the three
    // before it, so context stays last.
    FixtureTest db;
    ScriptedMessageService messages;
    TestSession session;
    AppContext context;
};
