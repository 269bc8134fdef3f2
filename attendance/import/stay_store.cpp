/*
 * Reads the stored stays around a punch and writes the punch into GIRCIK. The rows from around are
 * what the pairing judges; its result then calls for insert when a new row is needed, or for
 * complete to fill the missing side of a found one. All statements run in the one transaction
 * given to the constructor, so a later around also sees the punches written before it.
 */
#include "attendance/import/stay_store.h"

#include "core/data/data_module.h"
#include "core/db/index_plan.h"
#include "core/text/time_text.h"

namespace {

std::optional<int> minuteOf(const std::optional<qint64>& value)
{
    // An empty minute must stay empty, as 0 would read as midnight.
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

} // namespace

StayStore::StayStore(Transaction& t)
    : m_around(t,
               QStringLiteral("select SIRA, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, CDAKIKA from GIRCIK "
                              "where (PKNO = ? and GTARIH between ? and ?) "
                              "or (PKNO = ? and CTARIH between ? and ?)") +
                   indexPlan(t, QStringLiteral("GIRCIK"),
                             {QStringLiteral("GIRCIK_PKNO_GTARIH"), QStringLiteral("GIRCIK_PKNO_CTARIH")})),
      m_insertEntry(t, QStringLiteral("insert into GIRCIK (SIRA, PKNO, GTARIH, GDAKIKA, GSAAT, MKOD) "
                                      "values (?, ?, ?, ?, ?, ?)")),
      m_insertExit(t, QStringLiteral("insert into GIRCIK (SIRA, PKNO, CTARIH, CDAKIKA, CSAAT, MKOD) "
                                     "values (?, ?, ?, ?, ?, ?)")),
      m_completeEntry(t,
                      QStringLiteral("update GIRCIK set GTARIH = ?, GDAKIKA = ?, GSAAT = ? where SIRA = ?")),
      m_completeExit(t,
                     QStringLiteral("update GIRCIK set CTARIH = ?, CDAKIKA = ?, CSAAT = ? where SIRA = ?")),
      m_department(t,
                   QStringLiteral("update GIRCIK set BOLUM = ? where SIRA = ? and PKNO = ? returning SIRA")),
      m_nextSira(NextKeyValue(t, QStringLiteral("GIRCIK"), QStringLiteral("SIRA")))
{
}

QList<StayRow> StayStore::around(const QString& card, const QDate& day)
{
    const QDate first = day.addDays(-1);
    const QDate last = day.addDays(1);
    // Each half of the "or" has its own placeholders, so the same card and days are bound twice.
    m_around.setText(0, card).setDay(1, first).setDay(2, last);
    m_around.setText(3, card).setDay(4, first).setDay(5, last);
    m_around.execute();
    QList<StayRow> rows;
    while (m_around.fetch()) {
        StayRow r;
        r.sira = m_around.getInt(0).value_or(0);
        r.entryDay = m_around.getDate(1);
        // A null clock becomes an empty text, which the pairing takes as blank.
        r.entryClock = m_around.getText(2).value_or(QString());
        r.entryMinute = minuteOf(m_around.getInt(3));
        r.exitDay = m_around.getDate(4);
        r.exitClock = m_around.getText(5).value_or(QString());
        r.exitMinute = minuteOf(m_around.getInt(6));
        rows.append(r);
    }
    return rows;
}

qint64 StayStore::insert(const QString& card, PunchSide side, const QDate& day, int minute,
                         const QString& terminal)
{
    Statement& insert = side == PunchSide::Entry ? m_insertEntry : m_insertExit;
    const qint64 sira = m_nextSira;
    // Both insert statements list their placeholders in the same order, so one binding serves
    // either side.
    insert.setInt(0, sira).setText(1, card).setDay(2, day).setInt(3, minute);
    insert.setText(4, MinutesToClockText(minute)).setText(5, terminal);
    insert.execute();
    // Counted on only after execute has returned, so the next row gets a key of its own without
    // another look at the table.
    ++m_nextSira;
    return sira;
}

void StayStore::complete(qint64 sira, PunchSide side, const QDate& day, int minute)
{
    Statement& update = side == PunchSide::Entry ? m_completeEntry : m_completeExit;
    // MKOD is left alone, so the row keeps the terminal given at its insert.
    update.setDay(0, day).setInt(1, minute).setText(2, MinutesToClockText(minute)).setInt(3, sira);
    update.execute();
}

bool StayStore::setDepartment(qint64 sira, const QString& card, std::optional<qint64> department)
{
    m_department.setInt(0, department).setInt(1, sira).setText(2, card);
    m_department.execute();
    // The update matches SIRA and PKNO together, so another person's row gives no SIRA back and
    // the answer is false.
    return m_department.fetch() && !m_department.isNull(0);
}
