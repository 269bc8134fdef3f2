#pragma once

#include <QList>
#include <QString>

#include <optional>

class TDmod;
class Transaction;

// Special pass cards (MKART): terminal cards of no person that a person punches after his
// own card. The window writes leave cards only ("İzin Kartı").
struct SpecialCard {
    QString number;        // KART, exactly as typed (leading zeros kept)
    int tolerance = -1;    // TOLERANS, minutes; -1 for an empty field
    int leaveMinutes = -1; // MAK and ISURE; -1 for an empty field
    QString payrollField;  // BORDRO name of ALAN
    bool paid = true;      // ITUR "Ücretli" / "Ücretsiz"
    QString reason;        // MAZERET, at most 15 characters
    bool wholeDay = true;  // ITIP "T" / "S"
    bool autoExit = false; // CIKIS "-1" / "0"
    QString kind;          // KTUR as stored; the window writes "İzin Kartı"
};

inline constexpr int kSpecialCardReasonLength = 15;
inline constexpr int kSpecialCardNumberLength = 10;

enum class SpecialCardCheck { Ok, EmptyNumber, InvalidNumber, PersonCard, SpecialCard, NoPayrollField };

// The number as the personnel register holds card numbers (KIMLIK.PS, a 32-bit integer):
// digits only; none when it is not a number of that size.
std::optional<qint32> cardNumberValue(const QString& number);

// Whether the number is free for a special card: no person's PS equals it as a number,
// no special card's KART equals it as text. A changed card leaves itself out, and the
// persons whose PS equals its own number.
SpecialCardCheck checkCardNumberFree(Transaction& transaction, const QString& number,
                                     const std::optional<QString>& changedCard = std::nullopt);

// Every card ordered by KART, with the name of its payroll field (empty when the code
// names none).
QList<SpecialCard> specialCards(TDmod& dmod);

// One action each: the number empty, not a card number, a person's card, another special
// card, no payroll field chosen (in this order), then the write.
SpecialCardCheck insertSpecialCard(TDmod& dmod, const SpecialCard& card);
// Rewrites every column of the current card, the number too.
SpecialCardCheck updateSpecialCard(TDmod& dmod, const QString& currentCard, const SpecialCard& card);
void deleteSpecialCard(TDmod& dmod, const QString& card);
void deleteAllSpecialCards(TDmod& dmod);
