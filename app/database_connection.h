#pragma once

#include <QString>

class MessageService;
class TDmod;

// The outcome of ConnectDatabase.
enum class ConnectResult {
    Connected,
    NotConnected, // the settings tool was started, or the password file was refused: the login stays
    Quit,         // the user chose not to: the program ends
};

// Opens the data module's connection from Path of Data/Settings.ini (empty: the database
// below the program root). On failure asks whether to set the connection now: Yes starts
// Dorsil, No ends the program; a refused password file, or a settings file that is there but
// cannot be read, is shown instead.
ConnectResult ConnectDatabase(TDmod& dmod, MessageService& messages, const QString& programRoot);

// The connection string the login opens.
QString loginConnectionString(const QString& programRoot);
