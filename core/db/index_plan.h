#pragma once

#include <QString>
#include <QStringList>

class Transaction;

// A statement over one person's rows names its index in a plan of its own: the engine does not
// know how selective an index is until its statistics are computed, which in a database that
// grew from empty they never are, and would otherwise read a date range of every person along a
// list's date index for each person.
//
//     Statement s(t, "select ... from GIRCIK where PKNO = ? and GTARIH between ? and ?" +
//                        indexPlan(t, "GIRCIK", {"GIRCIK_PKNO_GTARIH"}));

// " plan (<table> index (<indexes>))" when every index is there and active; empty otherwise,
// so that a database without them still runs the statement as the engine plans it. The names
// are the program's own (SqlName::identifier).
QString indexPlan(Transaction& transaction, const QString& table, const QStringList& indexes);
