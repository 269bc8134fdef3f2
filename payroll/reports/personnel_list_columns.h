#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The 56 columns of the personnel list's grid in grid order, and which of them section
// "PerListScreen" of Data\Options.ini shows.
namespace PersonnelListColumns {

enum class Kind { Text, Date, Money };

struct Column {
    QString key;   // its key in PerListScreen
    QString field; // the list row's column
    QString title;
    Kind kind = Kind::Text;
};

const QList<Column>& all();

// One flag per column: the key read as a truth value, true when the file or the key is missing.
QList<bool> visibility(const QString& programRoot);

// A cell as the grid shows it: dates "dd.mm.yyyy", amounts "#,##0.00".
QString text(const QVariant& value, Kind kind);

} // namespace PersonnelListColumns
