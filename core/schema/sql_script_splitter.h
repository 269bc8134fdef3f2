#pragma once

#include <QString>
#include <QStringList>

// Cuts an isql-style script into statements, each trimmed and without its
// terminator, ready to be prepared one by one.
//
// Statements end with ";" until a "SET TERM <t> <current>" line changes the
// terminator (the only isql command understood; it is not handed back).
// Comments ("--" to the end of the line, "/* */") are dropped. A terminator
// inside a text in single or double quotes (doubled quote inside) does not
// end a statement. Text after the last terminator counts as a statement.
QStringList splitSqlScript(const QString& script);
