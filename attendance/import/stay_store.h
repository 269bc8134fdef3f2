#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "attendance/import/stay_pairing.h"
#include "core/db/statement.h"

class Transaction;

// The import's reads and writes of GIRCIK, each a statement prepared once per import and run
// again for every punch. The keys of new rows are the largest SIRA plus one, read once in
// the import's transaction and counted on from there.
class StayStore {
public:
    explicit StayStore(Transaction& transaction);

    // The person's rows with an entry or an exit from d - 1 to d + 1 (two index probes).
    QList<StayRow> around(const QString& card, const QDate& day);
    // The engine's plan of `around`.
    QString aroundPlan() const { return m_around.plan(); }

    // A new row with one side; answers its SIRA.
    qint64 insert(const QString& card, PunchSide side, const QDate& day, int minute, const QString& terminal);
    // Sets the date, minutes and clock text of one side of the row.
    void complete(qint64 sira, PunchSide side, const QDate& day, int minute);
    // The department of the person's row; false when no such row was changed.
    bool setDepartment(qint64 sira, const QString& card, std::optional<qint64> department);

private:
    Statement m_around;
    Statement m_insertEntry;
    Statement m_insertExit;
    Statement m_completeEntry;
    Statement m_completeExit;
    Statement m_department;
    qint64 m_nextSira;
};
