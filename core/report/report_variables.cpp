/*
 * Keeps report variables as a list of name and value pairs in the order they were first set,
 * searched one by one through find, which ignores case.
 */
#include "core/report/report_variables.h"

ReportVariables ReportVariables::dateRange(const QDate& from, const QDate& to)
{
    ReportVariables v;
    v.set(QStringLiteral("BASTAR"), from);
    v.set(QStringLiteral("BITTAR"), to);
    return v;
}

qsizetype ReportVariables::find(const QString& name) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Replacing a value keeps its place and the spelling of the name first given, so names never holds
// two that differ only in case.
void ReportVariables::set(const QString& name, const QVariant& value)
{
    const qsizetype i = find(name);
    if (i >= 0)
        m_items[i].second = value;
    else
        m_items.append({name, value});
}

QVariant ReportVariables::value(const QString& name) const
{
    const qsizetype i = find(name);
    return i >= 0 ? m_items[i].second : QVariant();
}

QStringList ReportVariables::names() const
{
    QStringList out;
    for (const auto& item : m_items)
        out << item.first;
    return out;
}
