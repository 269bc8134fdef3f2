#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// Conditions joined with AND, each with its bound values in order of the "?" they hold.
// The texts come from the program alone; every value goes as a parameter.
struct SqlCondition {
    QStringList terms;
    QVariantList params;

    void add(const QString& term, const QVariantList& values);
    void add(const SqlCondition& other);
    // " where a and b" (with its leading blank), or empty when there is no term.
    QString whereClause() const;
};
