#pragma once

#include <utility>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Named values a template prints with [NAME]. They are values, never expressions: a text
// holding quotes or brackets prints as it is, a date as "dd.mm.yyyy". Names ignore case.
class ReportVariables {
public:
    // BASTAR and BITTAR: the first and the last day a list covers, printed "dd.mm.yyyy".
    static ReportVariables dateRange(const QDate& from, const QDate& to);

    // Sets or replaces a value.
    void set(const QString& name, const QVariant& value);
    void clear() { m_items.clear(); }

    bool contains(const QString& name) const { return find(name) >= 0; }
    // Null when the name is not set.
    QVariant value(const QString& name) const;
    QStringList names() const;
    bool isEmpty() const { return m_items.isEmpty(); }

private:
    qsizetype find(const QString& name) const;

    QList<std::pair<QString, QVariant>> m_items;
};
