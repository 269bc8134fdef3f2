#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

#include "drivers/simulator/simulator_options.h"
#include "drivers/simulator/terminal_simulator.h"

// Punches made up for a month of work: Monday to Friday shifts, some of them late and some
// with overtime, and for every person one forgotten exit, one double tap at the entry and
// one night shift (with the next day off). The same persons, range and seed give the same
// punches.

// A person of the personnel register; a null date is not set.
struct RosterPerson {
    QString card;
    QDate hired;
    QDate left;
};

struct GeneratedPunches {
    // One list per person, in time order; the terminal is left for the caller to set.
    std::vector<std::vector<TerminalSimulator::Punch>> byPerson;
    // Cards a terminal cannot hold: not a whole number from 0 to 2147483647.
    QStringList skippedCards;
    int lateDays = 0;
    int overtimeDays = 0;
    int forgottenExits = 0;
    int doubleTaps = 0;
    int nightShifts = 0;
};

GeneratedPunches generatePunches(const std::vector<RosterPerson>& persons, const GenerationRequest& request);
