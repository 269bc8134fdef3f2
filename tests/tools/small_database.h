#pragma once

#include <QString>

// A small database for the tools' tests: table T with the row (1, "Gülşen").
void makeSmallDatabase(const QString& path);
// AD of row 1 of table T.
QString firstName(const QString& path);
int pageSize(const QString& path);
// <root>/Data/Settings.ini with the given text.
void writeSettings(const QString& programRoot, const QByteArray& text);
// Adds rows 2 to count + 1 to table T: enough rows that a backup cut in half ends among them.
void addRows(const QString& path, int count);
// Adds a row that holds the text and spoils the type of the page it lies on, so that a
// backup fails while reading the table, after it has begun writing.
void spoilPageOfNewRow(const QString& path, const QByteArray& text);
