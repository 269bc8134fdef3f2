#pragma once

#include <QList>
#include <QString>

#include <functional>

class TDmod;
class Transaction;

// A column of a result table that a payroll field or an extra kind owns.
struct RunTimeColumn {
    QString table;
    QString column;
    QString type;
    bool operator==(const RunTimeColumn&) const = default;
};

namespace RunTimeColumns {

// The six columns of payroll field k, in the order they are added and dropped:
// PUANTAJ.SAAT<k>, DAKIKA<k>, UCRETLER.Saat<k>, Gun<k>, Ucret<k>, PUANTAJ.GUN<k>.
QList<RunTimeColumn> ofPayrollField(qint64 code);
// UCRETLER.EX<id> of an extra earning or deduction kind.
QList<RunTimeColumn> ofExtraKind(qint64 id);

// Both are idempotent, so that repeating an action repairs a half-done one: add adds
// the missing columns and answers them, drop drops those present; each in one schema
// action, committed together.
QList<RunTimeColumn> add(TDmod& dmod, const QList<RunTimeColumn>& columns);
void drop(TDmod& dmod, const QList<RunTimeColumn>& columns);

// Deletes an owner with its columns in one action: deleteOwner deletes the row and answers
// whether it did (false leaves the columns alone); the columns are dropped in the same
// transaction, so any failure, the commit's too, leaves the row, its columns and their
// values as they were.
void deleteWithColumns(TDmod& dmod, const QList<RunTimeColumn>& columns,
                       const std::function<bool(Transaction&)>& deleteOwner);

} // namespace RunTimeColumns
