#include "drivers/simulator/roster.h"

#include "core/db/statement.h"
#include "core/db/transaction.h"

std::vector<RosterPerson> readRoster(Database& database)
{
    Transaction transaction(database, TransactionOptions::readOnly());
    Statement select(transaction, QStringLiteral("select PKNO, IGTARIH, ICTARIH from KIMLIK order by PKNO"));
    select.execute();
    std::vector<RosterPerson> persons;
    while (select.fetch())
        persons.push_back({select.getText(0).value_or(QString()), select.getDate(1).value_or(QDate()),
                           select.getDate(2).value_or(QDate())});
    return persons;
}
