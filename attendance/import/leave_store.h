#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include "attendance/import/leave_pairing.h"
#include "core/db/statement.h"

class Transaction;

// What a leave card writes into OZELIZIN.
struct CardLeave {
    std::optional<qint64> payrollField; // EBALAN
    QString kind;                       // TIP
    QString reason;                     // MAZERET
    QString autoExit;                   // OTOCIK of an hourly leave
};

// The import's reads and writes of OZELIZIN, prepared once per import when the first leave
// card comes. New keys as in StayStore.
class LeaveStore {
public:
    explicit LeaveStore(Transaction& transaction);

    // The person's leaves dated d - 1 to d + 1.
    QList<LeaveRow> around(const QString& card, const QDate& day);
    // Every leave of the person on the day gives way to one whole-day leave of the minutes.
    void replaceDay(const QString& card, const QDate& day, const CardLeave& leave, int minutes);
    // A new hourly leave; a side without minutes stays empty.
    void insertHourly(const QString& card, const QDate& day, const CardLeave& leave, std::optional<int> start,
                      std::optional<int> end);
    void setStart(qint64 sira, const QString& card, int minute);
    void setEnd(qint64 sira, const QString& card, int minute);

private:
    qint64 nextSira();

    Transaction& m_transaction;
    Statement m_around;
    Statement m_deleteDay;
    Statement m_insertWholeDay;
    Statement m_insertHourly;
    Statement m_setStart;
    Statement m_setEnd;
    std::optional<qint64> m_nextSira;
};
