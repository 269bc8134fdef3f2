#pragma once

#include <QDate>

#include <vector>

#include "drivers/simulator/punch_generator.h"

class Database;

// The persons of the personnel register by card number, with their hire and leaving dates.
std::vector<RosterPerson> readRoster(Database& database);

// The same with the days from..to each person works, as the daily timesheet reads his plan:
// a day whose table (of his own plan, else of his group's plan for its first shift) exists
// and that has no holiday, at that table's shift start and end.
std::vector<RosterPerson> readPlannedRoster(Database& database, const QDate& from, const QDate& to);
