#pragma once

#include <QDate>
#include <QString>

#include "core/db/statement.h"
#include "personnel/filters/sql_condition.h"

class Transaction;

// The export's rows: every PUANTAJ row of the date range with the columns of the person
// (KIMLIK) and all of the person's wage row of exactly that period (UCRETLER). Fields are
// named as in that joined row: the three tables' columns in this order, a repeated name
// numbered (PKNO1, CALSURSAAT1, ...). Persons without such a wage row are left out. The
// person's photo is no field: it would come again with every day of the person. Only the
// chosen fields are read, so that the engine sorts narrow rows.
namespace TransferQuery {

enum class Order {
    CardNo,      // "Kart No"
    NameSurname, // "Ad - Soyad"
    SurnameName, // "Soyad - Ad"
    HireDate     // "İşe Giriş Tarihi"
};

struct Query {
    QDate from;
    QDate to;
    SqlCondition persons; // card range and organisation filter on KIMLIK as "kimlik"
    Order order = Order::CardNo;
};

// The ORDER BY of an order (names in Turkish alphabetical order): the person's rows always
// stay together and run by date.
QString orderClause(Order order);

// A field of the joined row and the column it is read from ("CALSURSAAT1", "ucretler.CALSURSAAT").
struct JoinedColumn {
    QString name;
    QString source;
};
QList<JoinedColumn> joinedColumns(Transaction& transaction);

// The rows, prepared, bound and opened in the transaction: fetch() moves through them. Their
// columns are the timesheet row's PKNO and TARIH, then the fields named (joined-row names),
// each under its name. A name the joined row does not have throws DbError, as does the engine.
Statement open(Transaction& transaction, const Query& query, const QStringList& fields);
// How many rows open() gives in the same transaction.
int rowCount(Transaction& transaction, const Query& query);

} // namespace TransferQuery
