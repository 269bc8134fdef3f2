#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "drivers/simulator/terminal_simulator.h"

// Punches read back from the drivers' transfer-file lines
// ("007,0000001234,1,2015/03/05,08:04:09"), to be served by a simulated terminal.
struct PunchFileContent {
    std::vector<TerminalSimulator::Punch> punches; // terminal = the line's terminal code
    QString error;                                 // "line 3: ..." at the first line that is not one
};

// Blank lines are passed over; key 1 is an entry, any other key an exit. Dates and times
// are taken as written, so a line can hold a day that does not exist.
PunchFileContent parsePunchLines(const QByteArray& text);
PunchFileContent readPunchFile(const QString& path);
