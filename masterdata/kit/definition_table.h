#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TDmod;
class Transaction;

// Column names and values of one row, in statement order. The names are the program's
// own; the values always go to the database as bound parameters.
using ColumnValues = QList<QPair<QString, QVariant>>;

// A code table of the definition windows: its key and name columns.
struct CodeTable {
    QString table;
    QString key = QStringLiteral("KOD");
    QString name = QStringLiteral("AD");
};

// The name checks every definition window makes before it writes.
enum class NameCheck { Ok, Empty, Taken };

namespace Definitions {

// A new row: the name empty after trimming, or the name of any row.
NameCheck checkNewName(Transaction& transaction, const CodeTable& table, const QString& name);
// A changed row: the name empty, or the name of a row other than the current one
// (compared by name, so keeping the current name passes).
NameCheck checkChangedName(Transaction& transaction, const CodeTable& table, const QString& name,
                           const QString& currentName);

// "select * from <table> order by <orderBy>" (no order when empty), for the logic that
// lists the table; by the table's name column the order is the Turkish alphabet's.
QString listStatement(const CodeTable& table, const QString& orderBy = {});

// The writes of the definition tables; every value goes as a bound parameter.
// Inserts the row under the largest key plus one and answers that key.
qint64 insertWithNextKey(Transaction& transaction, const CodeTable& table, const ColumnValues& values);
void insertRow(Transaction& transaction, const QString& table, const ColumnValues& values);
void updateRow(Transaction& transaction, const CodeTable& table, const QVariant& key,
               const ColumnValues& values);
// Every row whose column holds the value (the plan days of a group, its persons).
void updateRowsWhere(Transaction& transaction, const QString& table, const ColumnValues& values,
                     const QString& column, const QVariant& value);
// Every row of a table of one row (the result roundings).
void updateAllRows(Transaction& transaction, const QString& table, const ColumnValues& values);
void deleteRow(Transaction& transaction, const CodeTable& table, const QVariant& key);
void deleteRowsWhere(Transaction& transaction, const QString& table, const QString& column,
                     const QVariant& value);
void deleteAllRows(Transaction& transaction, const CodeTable& table);
bool rowExists(Transaction& transaction, const CodeTable& table, const QVariant& key);

// Lookups keep names and write codes: the key of the row with the name (0 when none),
// and the name of the row with the key (empty when none).
qint64 codeOfName(Transaction& transaction, const CodeTable& table, const QString& name);
QString nameOfCode(Transaction& transaction, const CodeTable& table, const QVariant& code);

// One action each: the name check, then the write when the check passed. The values
// hold every column but the key, the name among them.
NameCheck insertNamed(TDmod& dmod, const CodeTable& table, const QString& name, const ColumnValues& values);
NameCheck updateNamed(TDmod& dmod, const CodeTable& table, const QVariant& key, const QString& currentName,
                      const QString& name, const ColumnValues& values);

} // namespace Definitions
