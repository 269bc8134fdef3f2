#pragma once

#include <QString>

// A small database for the tools' tests: table T with the row (1, "Gülşen").
void makeSmallDatabase(const QString& path);
// AD of row 1 of table T.
QString firstName(const QString& path);
int pageSize(const QString& path);
// <root>/Data/Settings.ini with the given text.
void writeSettings(const QString& programRoot, const QByteArray& text);
