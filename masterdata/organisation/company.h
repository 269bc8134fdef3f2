#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "masterdata/kit/definition_table.h"
#include "masterdata/kit/definition_uses.h"

class ResultSet;
class TDmod;

// A company (FIRMA); one of them is the active company ("*" in AKTIF) that the main
// window's status bar names.
struct Company {
    qint64 code = 0;      // KOD
    QString ownCode;      // FIRMAKOD
    QString name;         // AD
    QString address;      // ADRES
    QString phone1;       // TEL1
    QString phone2;       // TEL2
    QString fax;          // FAX
    QString province;     // IL
    QString district;     // ILCE
    QString registration; // SSK
    bool active = false;  // AKTIF "*"

    static Company fromRow(const ResultSet& rows, int row);
    // Every column but KOD.
    ColumnValues columnValues() const;
};

namespace Companies {

inline const CodeTable kTable{QStringLiteral("FIRMA")};
const QList<DefinitionUse>& uses();

// Every company in code order.
QList<Company> list(TDmod& dmod);

// Each one action. An active company clears the mark of every other one first.
NameCheck insert(TDmod& dmod, const Company& company);
// The company of the code; the name check passes its own name.
NameCheck change(TDmod& dmod, qint64 code, const QString& currentName, const Company& company);
// Refused (uses answered) while personnel cards name the company.
QStringList remove(TDmod& dmod, qint64 code);
QStringList removeAll(TDmod& dmod);

// The name of the active company (the first when several are marked); empty for none.
QString activeName(TDmod& dmod);

} // namespace Companies
