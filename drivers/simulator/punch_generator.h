#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "drivers/simulator/simulator_options.h"
#include "drivers/simulator/terminal_simulator.h"

// Punches made up for a month of work: the days and shifts of each person's plan (else
// Monday to Friday at the request's shift), some of them late and some with overtime, and
// for every person one forgotten exit, one double tap at the entry and, for a person whose
// shifts end on their own day, one night shift (with the next day off). The same persons,
// range and seed give the same punches.

// The shift of a planned day in minutes after the day's midnight: a start below 0 lies on
// the day before, an end past 1440 on the day after; the end is later than the start.
struct PlannedShift {
    int start = 0;
    int end = 0;
    bool operator==(const PlannedShift&) const = default;
};

// A person of the personnel register; a null date is not set.
struct RosterPerson {
    QString card;
    QDate hired;
    QDate left;
    // The days he works with their shifts, as his plan has them. None when the plans were
    // not read or name no working-hour table for him on any day: then he works Monday to
    // Friday at the request's shift.
    std::optional<QMap<QDate, PlannedShift>> plannedDays;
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

// Earlier in time: by date, then time of day.
bool punchEarlier(const TerminalSimulator::Punch& a, const TerminalSimulator::Punch& b);

GeneratedPunches generatePunches(const std::vector<RosterPerson>& persons, const GenerationRequest& request);
