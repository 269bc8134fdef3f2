/*
 * Base for the tests of the definition windows, giving each test its own database, message
 * service, session and context. Tests write rows through the add helpers or plain SQL, let the
 * code under test work on the same database, then read the result back with count and value.
 * Messages raised on the way are kept by the scripted service, where lastText and lastCaption find
 * the newest one.
 */
#pragma once

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/data/app_context.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

// A fresh suite database, the context a definition window is given, and the rows the
// windows look up.
class MasterdataTest : public ::testing::Test {
protected:
    MasterdataTest() : session(messages), context{db.dmod(), messages, session, QString(), {}} {}

    TDmod& dmod() { return db.dmod(); }
    void run(const QString& sql, const QVariantList& params = {}) { db.dmod().RunStatement(sql, params); }
    // Reads the first value as a number, so it serves for a single key as well as for a count. A
    // query that finds no row gives 0.
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return db.dmod().readValue(sql, params).toLongLong();
    }
    QVariant value(const QString& sql, const QVariantList& params = {})
    {
        return db.dmod().readValue(sql, params);
    }
    bool hasColumn(const QString& table, const QString& column)
    {
        return db.dmod().runAction([&](Transaction& t) { return columnExists(t, table, column); });
    }

    void addPayrollField(int code, const QString& name)
    {
        run(QStringLiteral("insert into BORDRO (KOD, AD, BKOD) values (?, ?, 'N')"), {code, name});
    }
    // Shift names VAD1.. in order; an empty name leaves that shift unused.
    void addGroup(int code, const QString& name, const QStringList& shifts = {})
    {
        QVariantList values{code, name};
        // Always adds five values to match the five VAD columns: two shifts fill VAD1 and VAD2 and
        // leave VAD3 to VAD5 null. Names past the fifth are ignored.
        for (int i = 0; i < 5; ++i)
            values << (i < shifts.size() ? QVariant(shifts[i]) : QVariant());
        run(QStringLiteral(
                "insert into GRUP (KOD, AD, VAD1, VAD2, VAD3, VAD4, VAD5) values (?, ?, ?, ?, ?, ?, ?)"),
            values);
    }
    void addHolidayKind(int code, const QString& name)
    {
        run(QStringLiteral(
                "insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) values (?, ?, 0, 0, 0, '1')"),
            {code, name});
    }
    void addHourTable(int code, const QString& name)
    {
        run(QStringLiteral("insert into PUANBILGI (KOD, AD) values (?, ?)"), {code, name});
    }
    // Each person gets the same name, so tests tell them apart by PS and card number.
    void addPerson(int ps, const QString& card)
    {
        run(QStringLiteral("insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM) values (?, ?, 'Ada', 'Kaya', 0)"),
            {ps, card});
    }

    // Gives empty text when no message was shown, so a comparison fails cleanly instead of
    // following a null pointer.
    QString lastText() const { return messages.last() ? messages.last()->text : QString(); }
    QString lastCaption() const { return messages.last() ? messages.last()->caption : QString(); }

    // The order of these members matters: session is built from messages, and context from the
    // three before it, so context has to stay last.
    FixtureTest db;
    ScriptedMessageService messages;
    TestSession session;
    AppContext context;
};
