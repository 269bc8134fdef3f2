#pragma once

#include <QString>

class MessageService;
class TDmod;

// The outcome of ConnectDatabase.
enum class ConnectResult {
    Connected,
    NotConnected, // the user chose to set the connection now (the settings tool was started)
    Quit,         // the user chose not to: the program ends
};

// Opens the data module's connection from Path of Data/Settings.ini (empty: the database
// below the program root). On failure asks whether to set the connection now: Yes starts
// Dorsil, No ends the program.
ConnectResult ConnectDatabase(TDmod& dmod, MessageService& messages, const QString& programRoot);

// The connection string the login opens.
QString loginConnectionString(const QString& programRoot);
