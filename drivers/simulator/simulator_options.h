#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "drivers/simulator/terminal_simulator.h"

// The command line of the terminal simulator program.
//
//   --terminal pendrake:1 --terminal orvicel:2:5601,stall=1 --from 01.03.2025 --to 31.03.2025

enum class TerminalFamily { Pendrake, Orvicel };

// One terminal the program serves, with the faults it is told to show.
struct SimulatedTerminal {
    TerminalFamily family = TerminalFamily::Pendrake;
    int32_t number = 1;
    bool serial = false; // a pseudo-terminal in place of a TCP port
    uint16_t port = 0;   // 0: the system chooses
    TerminalSimulator::Greeting greeting = TerminalSimulator::Greeting::Accept;
    int batchSize = 100;
    int stallAfter = -1;
    int cutAfter = -1;
    bool clearFails = false;
};

// Punches made up for the persons of a database over a date range.
struct GenerationRequest {
    QDate from;
    QDate to;
    QString database; // empty: the installation's own
    // Every person works this shift Monday to Friday, whatever his plan says (--shift);
    // otherwise a person's plan gives his days and shifts, and this shift is for a person
    // without a planned table.
    bool fixedShift = false;
    int shiftStart = 480; // minutes after midnight
    int shiftEnd = 1020;
    uint32_t seed = 1;
};

struct SimulatorOptions {
    std::vector<SimulatedTerminal> terminals;
    QString address = QStringLiteral("127.0.0.1");
    QString punchFile;
    bool generate = false;
    GenerationRequest generation;
};

struct ParsedSimulatorOptions {
    SimulatorOptions options;
    bool help = false;
    QString error; // empty when the command line is sound
};

// The arguments as main() gets them, the program name first.
ParsedSimulatorOptions parseSimulatorOptions(const QStringList& arguments);
QString simulatorHelp();
QString familyName(TerminalFamily family);
