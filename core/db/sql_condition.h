#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// A condition of a statement: fixed text made of the program's column names with a "?" for
// each value, and the values in the order of their marks. A value never becomes statement
// text. Every builder gives a conjunction or a part in parentheses, so conditions join with
// "and" as they are.
//
//   const SqlCondition where = allOf({personnelFilterCondition(filter), search});
//   dmod.read("select * from KIMLIK" + where.whereClause() + " order by PKNO", where.values);
struct SqlCondition {
    QString text;
    QVariantList values;

    bool isEmpty() const { return text.isEmpty(); }
    // " where <text>", or nothing for an empty condition.
    QString whereClause() const;
    // " and <text>", or nothing: for a statement with a WHERE of its own.
    QString andClause() const;

    bool operator==(const SqlCondition&) const = default;
};

// The parts that are not empty, joined with " and " in their order; empty when all are.
SqlCondition allOf(const QList<SqlCondition>& parts);
// The parts that are not empty, joined with " or " in parentheses; the one part as it is;
// empty when all are.
SqlCondition anyOf(const QList<SqlCondition>& parts);
