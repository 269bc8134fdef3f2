#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// A condition of a statement: fixed text made of the program's column names with a "?" for
// each value, and the values in the order of their marks. A value never becomes statement
// text. Every builder here gives a conjunction or a part in parentheses, so conditions join
// with "and" as they are.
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

// "<column> like '<prefix>%'" (a prefix search with case) compared in UTF-8 with a parameter
// as long as the pattern: against the column's own type a pattern longer than the column
// (its `columnLength` characters) would stop the statement with the engine's truncation
// error, and a letter Windows-1254 lacks with its transliteration error; so they find nobody.
SqlCondition prefixLike(const QString& column, int columnLength, const QString& prefix);

// "<qualifier>.<column>", or the column alone for no qualifier; both must be names the
// program makes (SqlName::identifier refuses anything else).
QString qualifiedColumn(const QString& qualifier, const QString& column);
