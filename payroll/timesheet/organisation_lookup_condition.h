#pragma once

#include <QString>
#include <QStringList>

#include "payroll/timesheet/sql_condition.h"

class TDmod;
class Transaction;

// The organisation lookups of a run's filter panel: what they list and the condition they
// make. Kept behind these two functions so that a shared filter panel can take their place.

// The six organisation lookups of a filter panel, by the chosen name; empty: no condition.
struct OrganisationLookups {
    QString group;      // GRUP -> KIMLIK.GRUP
    QString department; // BOLUM -> KIMLIK.BOLUM
    QString position;   // GOREV -> KIMLIK.GOREV
    QString service;    // SERVIS -> KIMLIK.SERVIS
    QString status;     // DURUM -> KIMLIK.DURUM
    QString company;    // FIRMA -> KIMLIK.SIRKET
};

// The lookups as conditions on KIMLIK: each chosen name is looked up in its table (the
// name bound as a text), and the code of the first row of that name is compared with the
// person's column (bound as an integer). A name no row has any more gives no condition.
SqlCondition organisationLookupCondition(Transaction& transaction, const OrganisationLookups& lookups);

// The names each lookup lists: every AD of its table in the order the table gives them.
struct OrganisationLookupNames {
    QStringList groups;
    QStringList departments;
    QStringList positions;
    QStringList services;
    QStringList statuses;
    QStringList companies;
};
OrganisationLookupNames organisationLookupNames(TDmod& dmod);
