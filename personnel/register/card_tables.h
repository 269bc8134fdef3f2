#pragma once

#include <QList>
#include <QString>

class Transaction;

// The tables besides KIMLIK that name a person by card number. EXUCRET keeps the card
// number's value (KIMLIK.PS) in PERID; the others keep the card text in PKNO. Special
// pass cards (MKART) are no person's and are never touched.
namespace CardTables {

struct CardColumn {
    QString table;
    QString column;
    bool byValue = false; // the card number's value rather than its text
};

// In the order the renames and the deletes run.
const QList<CardColumn>& detailColumns();

// A person's card number as it is and as it becomes: the text and its value (PS).
struct Card {
    QString text;
    qint64 value = 0;
};

// Every row of the detail tables that names `from` names `to` afterwards.
void renameCard(Transaction& transaction, const Card& from, const Card& to);
// Every row of the detail tables that names the card.
void deleteCardRows(Transaction& transaction, const Card& card);

} // namespace CardTables
