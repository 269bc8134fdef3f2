#pragma once

#include <QString>

class DbError;

// What a window tells the user of an engine error (its action already rolled back).
struct ErrorMessage {
    QString caption;
    QString text;
};

// The one reading of an engine error for the user: a duplicate key, a row another
// workstation holds, a lost connection, a full disk, a file that is no backup or a damaged
// one and a database another program has open get a Turkish explanation before the
// engine's text; any other error is the engine's text. All under the window's caption.
ErrorMessage dbErrorMessage(const DbError& error, const QString& caption);
