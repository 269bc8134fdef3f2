/*
 * Gives a test a database seeded with organisation units, an AppContext tied to a scripted message
 * service and a test session, and helpers that write rows and read them back. The helpers send
 * their SQL through the TDmod that db hands out, the same one the context carries, so the helpers
 * and code run with that context see the same data. addPerson writes the card, addDetailRows the
 * rows that name it, and detailCounts tells what is left of them after an operation. auditTexts,
 * lastText and lastCaption show what the operation recorded and told the user.
 */
#pragma once

#include <QDate>
#include <QDir>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include "core/audit/audit_list.h"
#include "core/audit/audit_log.h"
#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "tests/support/audit_texts.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

// A fresh suite database with the organisation units a card names, and a way to give a
// person rows in every table that names a card.
class RegisterTest : public ::testing::Test {
protected:
    RegisterTest() : session(messages), context{db.dmod(), messages, session, db.folder().path(), {}}
    {
        // addPerson falls back on group 1 and department 1, so code 1 must stay in both tables.
        run("insert into GRUP (KOD, AD, TSAAT) values (1, 'Merkez', 9600)");
        run("insert into GRUP (KOD, AD, TSAAT) values (2, 'Depo', 10800)");
        run("insert into BOLUM (KOD, AD) values (1, 'Üretim')");
        run("insert into BOLUM (KOD, AD) values (2, 'Çevre')");
        run("insert into GOREV (KOD, AD) values (1, 'Operatör')");
        run("insert into SERVIS (KOD, AD) values (1, 'Servis 1')");
        run("insert into DURUM (KOD, AD) values (1, 'Daimi')");
        run("insert into FIRMA (KOD, AD, AKTIF) values (1, 'Kepla Tekstil', '1')");
        QDir(db.folder().path()).mkpath(QStringLiteral("Temp"));
    }

    TDmod& dmod() { return db.dmod(); }
    void run(const QString& sql, const QVariantList& params = {}) { db.dmod().RunStatement(sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {})
    {
        return db.dmod().readValue(sql, params);
    }
    // toLongLong turns a null or a text that is no number into 0, so 0 does not prove that the
    // query counted anything.
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return value(sql, params).toLongLong();
    }

    // Without `left` the date is an invalid QDate, and ICTARIH gets an empty QVariant instead of a
    // date. `ps` is independent of `card`.
    void addPerson(qint64 ps, const QString& card, const QString& name, const QString& surname, int group = 1,
                   int department = 1, const QDate& left = {})
    {
        run("insert into KIMLIK (PS, PKNO, AD, SOYAD, GRUP, BOLUM, IGTARIH, ICTARIH, ESDRM) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, -1)",
            {ps, card, name, surname, group, department, QDate(2020, 1, 6),
             left.isValid() ? QVariant(left) : QVariant()});
    }

    // One row in each of the eight tables that name the card (EXUCRET by its value).
    void addDetailRows(const QString& card, qint64 value, int sequence = 1)
    {
        // Six of the rows lie on this day; those of UCRETLER and ODEME span the whole of January
        // 2026, which contains it.
        const QDate day(2026, 1, 5);
        // The minutes repeat the clock texts, 8 × 60 = 480 and 17 × 60 = 1020, so the two change
        // together.
        run("insert into GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, CDAKIKA) "
            "values (?, ?, ?, '08:00', 480, ?, '17:00', 1020)",
            {sequence, card, day, day});
        run("insert into PUANTAJ (PKNO, TARIH, GIRIS, CIKIS) values (?, ?, '08:00', '17:00')", {card, day});
        run("insert into EXUCRET (PERID, ISTAR, VERTAR, MIKTAR, EXTURID, ACIKLAMA) values (?, ?, ?, 150, 1, "
            "'Yol')",
            {value, day, day});
        run("insert into UCRETLER (PKNO, BASTAR, BITTAR, DONEM) values (?, ?, ?, 1)",
            {card, QDate(2026, 1, 1), QDate(2026, 1, 31)});
        run("insert into OZELIZIN (SIRA, PKNO, TARIH, TIP) values (?, ?, ?, 'Ücretli')",
            {sequence, card, day});
        run("insert into PERPLANMES (TARIH, PKNO, MESAIKOD) values (?, ?, 1)", {day, card});
        run("insert into PERPLANTAT (TARIH, PKNO, TATILKOD) values (?, ?, 1)", {day, card});
        run("insert into ODEME (BASTAR, BITTAR, PKNO, NODENEN) values (?, ?, ?, 1000)",
            {QDate(2026, 1, 1), QDate(2026, 1, 31), card});
    }

    // The number of rows each of the eight tables holds for the card, in their order.
    QList<qint64> detailCounts(const QString& card, qint64 value)
    {
        QList<qint64> counts;
        for (const char* table :
             {"GIRCIK", "PUANTAJ", "EXUCRET", "UCRETLER", "OZELIZIN", "PERPLANMES", "PERPLANTAT", "ODEME"}) {
            // EXUCRET is searched by the number in PERID, the other seven by the card text in
            // PKNO. One addDetailRows call for a new card and value gives eight ones.
            const bool byValue = QLatin1String(table) == QLatin1String("EXUCRET");
            counts << count(
                QStringLiteral("select count(*) from %1 where %2 = ?")
                    .arg(QLatin1String(table), byValue ? QStringLiteral("PERID") : QStringLiteral("PKNO")),
                {byValue ? QVariant(value) : QVariant(card)});
        }
        return counts;
    }

    // The texts of the audit records the test's user wrote.
    QStringList auditTexts() const { return ::auditTexts(db.folder().path(), session.currentUserName()); }

    // An empty text stands for "no message yet", so a test can compare without checking the
    // pointer first.
    QString lastText() const { return messages.last() ? messages.last()->text : QString(); }
    QString lastCaption() const { return messages.last() ? messages.last()->caption : QString(); }

    // Members are built in this order. The session takes messages and the context takes all three,
    // so the context has to stay last.
    FixtureTest db;
    ScriptedMessageService messages;
    TestSession session;
    AppContext context;
};
