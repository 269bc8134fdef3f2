/*
 * Gives the payroll item tests a filled database and short helpers for writing to it and reading
 * it back. The constructor inserts the groups, persons, fields and kinds through the same helpers
 * the tests use, which works because the data members are ready before its body runs. As
 * googletest builds a new fixture object per test, these inserts run again for each one.
 */
#pragma once

#include <QDate>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "tests/core/report/qt_test_printers.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

// A suite database with three persons ("10" Ali Kaya and "20" Ayşe Demir of group 1, "30"
// Can Ak of group 2 who has left), the payroll fields "Normal" (1) and "İzin" (2), and the
// extra kinds "Avans" (a deduction) and "Prim" (an earning).
class ItemsTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, not as listed here: context is built
    // from db, messages and session, so it must stay declared after them.
    ItemsTest() : session(messages), context{db.dmod(), messages, session, db.folder().path(), {}}
    {
        run("insert into GRUP (KOD, AD) values (1, 'Merkez')");
        run("insert into GRUP (KOD, AD) values (2, 'Depo')");
        addPerson(10, "Ali", "Kaya", 1, 15000);
        addPerson(20, "Ayşe", "Demir", 1, 0);
        addPerson(30, "Can", "Ak", 2, 1234.5, QDate(2025, 12, 31));
        run("insert into BORDRO (KOD, AD, KAD, BKOD) values (1, 'Normal', 'NC', 'N')");
        run("insert into BORDRO (KOD, AD, KAD, BKOD) values (2, 'İzin', 'IZ', 'N')");
        advance = kind("Avans", "-");
        bonus = kind("Prim", "+");
    }

    TDmod& dmod() { return db.dmod(); }
    void run(const QString& sql, const QVariantList& params = {}) { db.dmod().RunStatement(sql, params); }
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return db.dmod().readValue(sql, params).toLongLong();
    }
    // The number serves as PS and, turned into text, as the card number PKNO. An invalid leaving
    // date is stored as null, which marks the person as still employed.
    void addPerson(int ps, const QString& name, const QString& surname, int group, double salary,
                   const QDate& left = {})
    {
        run("insert into KIMLIK (PS, PKNO, AD, SOYAD, GRUP, IGTARIH, ICTARIH, MAAS, ESDRM) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, 0)",
            {ps, QString::number(ps), name, surname, group, QDate(2020, 1, 6),
             left.isValid() ? QVariant(left) : QVariant(), salary});
    }
    qint64 kind(const QString& name, const QString& sign)
    {
        // The database generates the id, and the insert hands it back through its returning
        // clause. The result is 0 when the action yields no value.
        return db.dmod()
            .runAction([&](Transaction& t) {
                Statement insert(t, "insert into EXTUR (AD, TUR) values (?, ?) returning EXTURID");
                insert.setText(0, name).setText(1, sign);
                insert.execute();
                return insert.getInt(0);
            })
            .value_or(0);
    }

    // Every row of the statement, its values joined by "|" ("<null>" for a null, days as
    // "dd.MM.yyyy").
    QStringList lines(const QString& sql, const QVariantList& params = {})
    {
        const ResultSet rows = db.dmod().read(sql, params);
        QStringList out;
        for (const QVariantList& row : rows.rows()) {
            QStringList values;
            // Day columns arrive as date-times; the time is dropped so that the expected text
            // holds the day alone.
            for (const QVariant& v : row)
                values << (v.isNull()                           ? QStringLiteral("<null>")
                           : v.typeId() == QMetaType::QDateTime ? v.toDate().toString("dd.MM.yyyy")
                                                                : v.toString());
            out << values.join(u'|');
        }
        return out;
    }

    FixtureTest db;
    ScriptedMessageService messages;
    TestSession session;
    AppContext context;
    qint64 advance = 0;
    qint64 bonus = 0;
};
