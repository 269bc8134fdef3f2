#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <optional>

#include "payroll/wages/wage_step.h"
#include "tests/core/report/qt_test_printers.h"

// Builders for in-memory wage runs: the period of the worked examples, payroll fields, a
// person rated at 2.5 per minute, and the written row read back by column name.
namespace WageTest {

inline const QDate kStart(2024, 3, 1);
inline const QDate kEnd(2024, 3, 31);

inline PayrollField field(qint64 code, const char* kind, int factor = 0, int area = 0)
{
    PayrollField f;
    f.code = code;
    f.kind = QString::fromLatin1(kind);
    f.factor = factor;
    f.area = area;
    return f;
}

inline WageRunData run(const QList<PayrollField>& fields, const QList<qint64>& extraKinds = {})
{
    WageRunData r;
    r.startDate = kStart;
    r.endDate = kEnd;
    r.fields = PayrollFieldSet(fields);
    r.extraKinds = extraKinds;
    return r;
}

// MAAS 30000 over TSAAT 12000 (200 hours): 2.5 per minute; MSUCRET 90 per hour.
inline WagePersonSums person(const char* card = "100")
{
    WagePersonSums p;
    p.person.card = QString::fromLatin1(card);
    p.person.group = 1;
    p.pay.salary = 30000;
    p.pay.overtimeHourly = 90;
    p.groupPeriodMinutes = 12000;
    return p;
}

inline QList<WageFieldSums> minutes(std::initializer_list<int> list)
{
    QList<WageFieldSums> sums;
    for (int m : list)
        sums.append({m, 0});
    return sums;
}

// Lira of whole kuruş, as the tables of cases give amounts.
inline qint64 kurus(double lira)
{
    return qint64(lira * 100 + (lira < 0 ? -0.5 : 0.5));
}

inline WageRow rowOf(const WageRunData& run, const WagePersonSums& sums)
{
    const std::optional<WageRow> row = RunWageStep(run, sums);
    if (!row)
        ADD_FAILURE() << "the person was not rated";
    return row.value_or(WageRow{});
}

// The written values of a row by column name.
class WrittenRow {
public:
    WrittenRow(const WageRunData& run, const WageRow& row)
    {
        const QStringList columns = WageRow::columns(run.fields, run.extraKinds);
        const QVariantList values = row.values();
        EXPECT_EQ(columns.size(), values.size());
        for (int i = 0; i < columns.size() && i < values.size(); ++i)
            m_values.insert(columns[i], values[i]);
    }
    QVariant operator[](const char* column) const
    {
        const QString name = QString::fromLatin1(column);
        EXPECT_TRUE(m_values.contains(name)) << column;
        return m_values.value(name);
    }

private:
    QHash<QString, QVariant> m_values;
};

} // namespace WageTest
