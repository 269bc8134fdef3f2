#pragma once

#include <QString>

// Table and column names that go into a statement text are made only here, from
// fixed names of the program and integer codes; anything else is refused.
namespace SqlName {

// A plain identifier: a letter, then letters, digits or "_" (ASCII), at most 31
// characters. Throws DbError for anything else.
QString identifier(const QString& name);
// Whether identifier() takes the name.
bool isIdentifier(const QString& name);
// A fixed stem followed by a code without leading zeros: ("Saat", 12) -> "Saat12".
QString withCode(const QString& stem, qint64 code);
// A text column, optionally qualified, in Turkish alphabetical order for an ORDER BY:
// "AD" -> "AD collate PXW_TURK" (C, Ç, ..., I, İ, ..., S, Ş, ..., Z). The collation is
// given here rather than in the schema, so existing databases sort the same way.
QString nameOrder(const QString& column);

// A column of a table, both names checked as identifiers when it is made:
// TableColumn("GIRCIK", "PKNO").qualified() -> "GIRCIK.PKNO".
class TableColumn {
public:
    // Throws DbError for a name the program does not make.
    TableColumn(const QString& table, const QString& column);

    const QString& table() const { return m_table; }
    const QString& column() const { return m_column; }
    // "<table>.<column>".
    QString qualified() const { return m_table + u'.' + m_column; }

private:
    QString m_table;
    QString m_column;
};

} // namespace SqlName
