#pragma once

#include <QString>

// The administrator account holds every right; its name is a setting
// (TULVANEX_ADMIN_NAME), "KEPLA" by default, and is compared with case.
QString administratorAccountName();

// A new administrator password: ten letters and digits that cannot be mistaken for one
// another, drawn from the system's random source.
QString generatedAdministratorPassword();
