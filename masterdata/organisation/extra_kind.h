#pragma once

#include <QList>
#include <QString>

#include "masterdata/kit/definition_table.h"

class ResultSet;
class TDmod;

// A kind of extra earning or deduction (EXTUR). The database gives its id, and the kind
// owns the column EX<id> of UCRETLER that the wage run fills.
struct ExtraKind {
    qint64 id = 0;          // EXTURID
    QString name;           // AD
    bool deduction = false; // TUR "-" (else "+")

    static ExtraKind fromRow(const ResultSet& rows, int row);
};

namespace ExtraKinds {

inline const CodeTable kTable{QStringLiteral("EXTUR"), QStringLiteral("EXTURID")};

// "EX" followed by the id.
QString columnName(qint64 id);

// Every kind in id order.
QList<ExtraKind> list(TDmod& dmod);

// Checks the name, inserts the kind (id read back from the insert) and adds its column
// before the row is committed; when the row then fails, the column goes again. Sets the
// kind's id.
NameCheck insert(TDmod& dmod, ExtraKind& kind);
// Name and sign of the kind; the id and its column stay.
NameCheck change(TDmod& dmod, qint64 id, const QString& currentName, const ExtraKind& kind);
// Deletes the kind's items and the kind and drops its column; a failing drop leaves
// all of them in place.
void remove(TDmod& dmod, qint64 id);

} // namespace ExtraKinds
