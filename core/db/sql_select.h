#pragma once

#include <QString>

#include "core/db/sql_condition.h"

// A select put together from fixed texts of the program and one condition: its text and its
// values come out together, and a further condition joins the condition rather than the text,
// so the marks and the values stay in step whatever the texts hold.
//
//   const SqlSelect rows{"select G.SIRA", " from GIRCIK G", where, " order by G.SIRA"};
//   Statement s(t, rows.narrowed(cards).text());
//   s.bindAll(rows.narrowed(cards).values());
struct SqlSelect {
    QString columns; // "select ..."
    QString from;    // " from ... join ..."
    SqlCondition where;
    QString order; // " order by ...", or empty

    QString text() const { return columns + from + where.whereClause() + order; }
    const QVariantList& values() const { return where.values; }
    // The same select with the condition and `more` (after it).
    SqlSelect narrowed(const SqlCondition& more) const
    {
        SqlSelect out = *this;
        out.where = allOf({where, more});
        return out;
    }
};
