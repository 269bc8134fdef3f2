/*
 * Base class for tests that need persons and entry and exit records in a database. The database is
 * a member, and gtest builds a new fixture object for each test, so SIRA numbers start again at 1
 * each time. Tests put rows in with addPerson and addRecord, run the code under test through
 * dmod(), and compare the table with records(), which turns each row into one line of text.
 */
#pragma once

#include <QDate>
#include <QStringList>
#include <optional>

#include <gtest/gtest.h>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "tests/support/fixture_database.h"

// A suite database with persons and GIRCIK rows written as the import and the hand-typed
// windows write them.
class RecordsTest : public ::testing::Test {
protected:
    // Printed as 02.03 by records(); three days earlier is already 27.02, in another month.
    static inline const QDate kDay{2026, 3, 2};

    TDmod& dmod() { return db.dmod(); }
    QString root() const { return db.folder().path(); }
    void run(const QString& sql, const QVariantList& params = {}) { dmod().RunStatement(sql, params); }
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return dmod().readValue(sql, params).toLongLong();
    }

    // Code tables: each unit gets "<TABLE>1" with code 1 and "<TABLE>2" with code 2.
    void addCodeTables()
    {
        // A table name cannot be a bound parameter, so it is put into the SQL text; the values are
        // bound.
        for (const char* table : {"GRUP", "BOLUM", "GOREV", "DURUM", "SERVIS", "FIRMA"})
            for (int code : {1, 2})
                run(QStringLiteral("insert into %1 (KOD, AD) values (?, ?)").arg(QLatin1String(table)),
                    {code, QLatin1String(table) + QString::number(code)});
    }
    // A person whose six codes are all `code`.
    void addPerson(int ps, const QString& name, const QString& surname, int code = 1)
    {
        // PS and PKNO get the same number, once as a number and once as text, so person 10 has the
        // card "10".
        run(QStringLiteral(
                "insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM, GRUP, BOLUM, GOREV, DURUM, SERVIS, "
                "SIRKET) values (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
            {ps, QString::number(ps), name, surname, code, code, code, code, code, code});
    }
    // A record; a side without a day is left empty. Answers its SIRA.
    qint64 addRecord(const QString& card, std::optional<QDate> entryDay, int entryMinute,
                     std::optional<QDate> exitDay = std::nullopt, int exitMinute = -1,
                     const QString& entryKind = {}, const QString& exitKind = {})
    {
        // Counts only the rows added here, so tests can name a record by its place in the order of
        // the calls. Rows that the code under test inserts do not move this counter.
        const qint64 sira = ++m_sira;
        // Minute 485 becomes "08:05".
        const auto clock = [](int m) {
            return QStringLiteral("%1:%2")
                .arg(m / 60, 2, 10, QLatin1Char('0'))
                .arg(m % 60, 2, 10, QLatin1Char('0'));
        };
        // Clock text and minute come from the same number and so cannot disagree. The day decides
        // about its whole side: without it the minute passed in is ignored and all five columns
        // are NULL. The keys are "1" for an entry and "2" for an exit, and a kind is NULL unless
        // the test gives one.
        run(QStringLiteral(
                "insert into GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, GTUR, TUS1, CTARIH, CSAAT, "
                "CDAKIKA, CTUR, TUS2, MKOD) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '001')"),
            {sira, card, entryDay ? QVariant(*entryDay) : QVariant(),
             entryDay ? QVariant(clock(entryMinute)) : QVariant(),
             entryDay ? QVariant(entryMinute) : QVariant(),
             entryDay && !entryKind.isEmpty() ? QVariant(entryKind) : QVariant(),
             entryDay ? QVariant(QStringLiteral("1")) : QVariant(), exitDay ? QVariant(*exitDay) : QVariant(),
             exitDay ? QVariant(clock(exitMinute)) : QVariant(), exitDay ? QVariant(exitMinute) : QVariant(),
             exitDay && !exitKind.isEmpty() ? QVariant(exitKind) : QVariant(),
             exitDay ? QVariant(QStringLiteral("2")) : QVariant()});
        return sira;
    }
    // "card entry-day entry-time kind key > exit-day exit-time kind key MKOD" by SIRA.
    QStringList records()
    {
        // The order of the columns matters: side() reads five in a row, from 1 for the entry and
        // from 6 for the exit, and MKOD is column 11.
        const ResultSet rows = dmod().read(QStringLiteral(
            "select PKNO, GTARIH, GSAAT, GDAKIKA, GTUR, TUS1, CTARIH, CSAAT, CDAKIKA, CTUR, TUS2, MKOD "
            "from GIRCIK order by SIRA"));
        QStringList out;
        for (const QVariantList& r : rows.rows()) {
            const auto side = [&](int first) {
                // Looks at the day alone, so a time left behind without a day would not show.
                if (r[first].isNull())
                    return QStringLiteral("-");
                // A null kind is spelled out to tell it from empty text; a null key prints as
                // nothing.
                return r[first].toDate().toString(QStringLiteral("dd.MM")) + u' ' + r[first + 1].toString() +
                       u'/' + r[first + 2].toString() + u' ' +
                       (r[first + 3].isNull() ? QStringLiteral("null") : r[first + 3].toString()) + u' ' +
                       r[first + 4].toString();
            };
            out << r[0].toString() + u' ' + side(1) + QStringLiteral(" > ") + side(6) + u' ' +
                       r[11].toString();
        }
        return out;
    }

    FixtureTest db;

private:
    qint64 m_sira = 0;
};
