#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "masterdata/kit/definition_table.h"
#include "masterdata/kit/definition_uses.h"

class ResultSet;
class TDmod;
class Transaction;

// A payroll field (BORDRO): an item in which the timesheet and the wage run count time
// and money. Field k owns six run-time columns of PUANTAJ and UCRETLER.
struct PayrollField {
    qint64 code = 0;   // KOD, the k of its columns
    QString name;      // AD
    QString shortName; // KAD, the column caption of reports
    QString kind;      // BKOD: "N", "M", "B", or empty when none was chosen
    int factor = 0;    // CARPAN, percent
    int area = -1;     // CALAN: 0 normal working, 1 overtime, -1 none

    static PayrollField fromRow(const ResultSet& rows, int row);
    // AD, BKOD, KAD, CARPAN, CALAN.
    ColumnValues columnValues() const;
};

namespace PayrollFields {

inline const CodeTable kTable{QStringLiteral("BORDRO")};

// The kinds in the order of the "Alan Türü" list; -1 for a kind not in it.
inline const QStringList kKinds{QStringLiteral("N"), QStringLiteral("M"), QStringLiteral("B")};
int kindIndex(const QString& kind);
QString kindAt(int index);

// Where other rows name a payroll field.
const QList<DefinitionUse>& uses();

// Every field in code order.
QList<PayrollField> list(TDmod& dmod);

// Checks the name and stores the field under the next code with its six columns: the
// columns first, then the row; when the row fails the columns added for it are removed
// again (unless a row of that code exists). Sets the field's code.
NameCheck insert(TDmod& dmod, PayrollField& field);
// Changes name, short name, kind, factor and area of the field; code and columns stay.
NameCheck change(TDmod& dmod, qint64 code, const QString& currentName, const PayrollField& field);
// Deletes the field and drops its columns, unless other rows name it (answered). The
// columns are dropped before the row's delete is committed, so a failing drop leaves
// both in place.
QStringList remove(TDmod& dmod, qint64 code);

} // namespace PayrollFields

// The AD of the field with the code (empty when none), and the KOD of the field with
// the name (0 when none), as the working-hour tables show and store them.
QString PayrollFieldNameOfCode(Transaction& transaction, const QVariant& code);
qint64 PayrollFieldCodeOfName(Transaction& transaction, const QString& name);
