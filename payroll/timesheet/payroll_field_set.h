#pragma once

#include <QList>
#include <QString>

#include <vector>

#include "masterdata/organisation/payroll_field.h"

// The payroll fields of a run (BORDRO in KOD order) with their kinds and rates, and where
// each code stands in that order. The timesheet keeps minutes and day flags for exactly these
// fields, and the wage run rates them.
class PayrollFieldSet {
public:
    static constexpr qint64 kLowestCode = 1;
    static constexpr qint64 kHighestCode = 3200;

    PayrollFieldSet() = default;
    // The fields in KOD order. Throws std::invalid_argument for a code outside 1 to 3200
    // or a code given twice.
    explicit PayrollFieldSet(const QList<PayrollField>& fields);

    int size() const { return int(m_codes.size()); }
    bool isEmpty() const { return m_codes.empty(); }
    qint64 codeAt(int index) const { return m_codes[index]; }
    // First character of BKOD: "N", "M", "B", or anything else.
    bool isOvertimeAt(int index) const { return m_kinds[index] == u'M'; }
    bool isNormalAt(int index) const { return m_kinds[index] == u'N'; }
    bool isInfoAt(int index) const { return m_kinds[index] == u'B'; }
    // CARPAN (percent) and CALAN (0 normal working, otherwise overtime rate).
    int factorAt(int index) const { return m_factors[index]; }
    int areaAt(int index) const { return m_areas[index]; }

    // The position of the field with the code; -1 when no field has it.
    int indexOf(qint64 code) const;
    // False for a code that names no field.
    bool isNormal(qint64 code) const;

private:
    std::vector<qint64> m_codes;
    std::vector<QChar> m_kinds;
    std::vector<int> m_factors;
    std::vector<int> m_areas;
    std::vector<int> m_indexOfCode; // by code, 0 to kHighestCode; -1 for none
};
