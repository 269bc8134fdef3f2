/*
 * Reads and writes the OZELIZIN rows that leave cards touch, with its statements bound to the
 * caller's transaction; nothing is committed here. Rows from around go to the pairing functions,
 * and the SIRA they choose comes back to setStart or setEnd. When none fits, insertHourly makes a
 * new row, while replaceDay serves whole-day leaves; both take their keys from nextSira.
 */
#include "attendance/import/leave_store.h"

#include "core/data/data_module.h"
#include "core/text/time_text.h"

namespace {

// An empty minute stays empty instead of turning into 0, which would mean midnight.
std::optional<int> minuteOf(const std::optional<qint64>& value)
{
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

std::optional<QString> clockOf(std::optional<int> minute)
{
    return minute ? std::optional<QString>(MinutesToClockText(*minute)) : std::nullopt;
}

} // namespace

LeaveStore::LeaveStore(Transaction& t)
    : m_transaction(t),
      m_around(t, QStringLiteral("select SIRA, TARIH, BASSAAT, BASDAKIKA, BITSAAT, BITDAKIKA, SURESAAT "
                                 "from OZELIZIN where PKNO = ? and TARIH between ? and ?")),
      m_deleteDay(t, QStringLiteral("delete from OZELIZIN where PKNO = ? and TARIH = ?")),
      m_insertWholeDay(
          t, QStringLiteral("insert into OZELIZIN (SIRA, PKNO, EBALAN, SUREDAKIKA, SURESAAT, TARIH, "
                            "TIP, MAZERET) values (?, ?, ?, ?, ?, ?, ?, ?)")),
      m_insertHourly(t,
                     QStringLiteral("insert into OZELIZIN (SIRA, PKNO, EBALAN, TARIH, TIP, MAZERET, BASSAAT, "
                                    "BASDAKIKA, BITSAAT, BITDAKIKA, OTOCIK) "
                                    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
      m_setStart(
          t, QStringLiteral("update OZELIZIN set BASSAAT = ?, BASDAKIKA = ? where PKNO = ? and SIRA = ?")),
      m_setEnd(t,
               QStringLiteral("update OZELIZIN set BITSAAT = ?, BITDAKIKA = ? where PKNO = ? and SIRA = ?"))
{
}

qint64 LeaveStore::nextSira()
{
    // The table is asked once, at the first insert; after that the key counts up in memory. If the
    // answer is 50, the new rows get 50, 51, 52.
    if (!m_nextSira)
        m_nextSira = NextKeyValue(m_transaction, QStringLiteral("OZELIZIN"), QStringLiteral("SIRA"));
    return (*m_nextSira)++;
}

QList<LeaveRow> LeaveStore::around(const QString& card, const QDate& day)
{
    // Both neighbours are needed: an entry key may complete a leave of the next day, an exit key
    // one of the day before.
    m_around.setText(0, card).setDay(1, day.addDays(-1)).setDay(2, day.addDays(1));
    m_around.execute();
    QList<LeaveRow> rows;
    while (m_around.fetch()) {
        LeaveRow r;
        r.sira = m_around.getInt(0).value_or(0);
        r.day = m_around.getDate(1).value_or(QDate());
        r.startClock = m_around.getText(2).value_or(QString());
        r.startMinute = minuteOf(m_around.getInt(3));
        r.endClock = m_around.getText(4).value_or(QString());
        r.endMinute = minuteOf(m_around.getInt(5));
        // A null SURESAAT becomes an empty text, which isHourly reads as an hourly leave.
        r.durationClock = m_around.getText(6).value_or(QString());
        rows.append(r);
    }
    return rows;
}

void LeaveStore::replaceDay(const QString& card, const QDate& day, const CardLeave& leave, int minutes)
{
    // Deleting must come first: the new row has the same PKNO and TARIH and would be deleted with
    // the others.
    m_deleteDay.setText(0, card).setDay(1, day);
    m_deleteDay.execute();
    m_insertWholeDay.setInt(0, nextSira()).setText(1, card).setInt(2, leave.payrollField).setInt(3, minutes);
    m_insertWholeDay.setText(4, MinutesToClockText(minutes)).setDay(5, day);
    m_insertWholeDay.setText(6, leave.kind).setText(7, leave.reason);
    m_insertWholeDay.execute();
}

void LeaveStore::insertHourly(const QString& card, const QDate& day, const CardLeave& leave,
                              std::optional<int> start, std::optional<int> end)
{
    m_insertHourly.setInt(0, nextSira()).setText(1, card).setInt(2, leave.payrollField).setDay(3, day);
    m_insertHourly.setText(4, leave.kind).setText(5, leave.reason);
    // Clock and minute of a side come from the same optional, so they are filled or left empty
    // together.
    m_insertHourly.setText(6, clockOf(start)).setInt(7, start).setText(8, clockOf(end)).setInt(9, end);
    m_insertHourly.setText(10, leave.autoExit);
    m_insertHourly.execute();
}

void LeaveStore::setStart(qint64 sira, const QString& card, int minute)
{
    m_setStart.setText(0, MinutesToClockText(minute)).setInt(1, minute).setText(2, card).setInt(3, sira);
    m_setStart.execute();
}

void LeaveStore::setEnd(qint64 sira, const QString& card, int minute)
{
    // TARIH is not touched, so a leave closed after midnight remains on the day it started.
    m_setEnd.setText(0, MinutesToClockText(minute)).setInt(1, minute).setText(2, card).setInt(3, sira);
    m_setEnd.execute();
}
