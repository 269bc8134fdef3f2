#pragma once

#include <vector>

#include "drivers/simulator/punch_generator.h"

class Database;

// The persons of the personnel register by card number, with their hire and leaving dates.
std::vector<RosterPerson> readRoster(Database& database);
