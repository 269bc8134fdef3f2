/*
 * Stores the payroll fields as parallel vectors in the order given, with a direct table from code
 * to position. The constructor checks each code before using it as an index, and the lookups by
 * code go through indexOf.
 */
#include "payroll/timesheet/payroll_field_set.h"

#include <stdexcept>

PayrollFieldSet::PayrollFieldSet(const QList<PayrollField>& fields) : m_indexOfCode(kHighestCode + 1, -1)
{
    for (const PayrollField& field : fields) {
        if (field.code < kLowestCode || field.code > kHighestCode)
            throw std::invalid_argument(
                QStringLiteral("Bordro alanı kodu %1 geçersiz: kodlar 1 ile %2 arasında olmalıdır.")
                    .arg(field.code)
                    .arg(kHighestCode)
                    .toStdString());
        if (m_indexOfCode[field.code] >= 0)
            throw std::invalid_argument(
                QStringLiteral("Bordro alanı kodu %1 birden fazla tanımlı.").arg(field.code).toStdString());
        m_indexOfCode[field.code] = int(m_codes.size());
        m_codes.push_back(field.code);
        // A field without a kind gets the null character, which is none of N, M and B.
        m_kinds.push_back(field.kind.isEmpty() ? QChar() : field.kind.front());
        m_factors.push_back(field.factor);
        m_areas.push_back(field.area);
    }
}

int PayrollFieldSet::indexOf(qint64 code) const
{
    // Tested against the table's real size: a default-constructed set has an empty table, so there
    // every code gives -1.
    if (code < kLowestCode || code >= qint64(m_indexOfCode.size()))
        return -1;
    return m_indexOfCode[code];
}

bool PayrollFieldSet::isNormal(qint64 code) const
{
    const int index = indexOf(code);
    return index >= 0 && isNormalAt(index);
}
