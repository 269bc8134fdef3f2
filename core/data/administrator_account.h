#pragma once

#include <QString>

// The administrator account holds every right; its name is a setting
// (TULVANEX_ADMIN_NAME), "KEPLA" by default, and is compared with case.
QString administratorAccountName();
