#pragma once

#include <QString>

#include <optional>

#include "personnel/filters/sql_condition.h"

// Card-number ranges and single cards of the filters: compared by value on KIMLIK.PS or as
// text on KIMLIK.PKNO ("9" then sorts after "10"), fixed per window.
enum class CardColumn {
    Value, // KIMLIK.PS, the texts bound as whole numbers
    Text   // KIMLIK.PKNO, the texts bound as they stand
};

// The value of a card text as KIMLIK.PS holds it: a whole number, blanks around it allowed,
// leading zeros ignored ("0050" is 50); none for any other text and for a number beyond the
// column's range.
std::optional<qint64> cardBoundValue(const QString& text);

// Which bound of a range is refused before anything is read: in value mode a filled bound
// that is not a card number (the start is checked first).
enum class CardRangeCheck { Ok, StartNotNumber, EndNotNumber };
CardRangeCheck checkCardRange(const QString& start, const QString& end, CardColumn column);

// The refusal of a card field that holds no card number, under kInvalidCardCaption; the
// field is named by its label ("Kart No Başlangıç", "Kart No Bitiş", "Kart No").
inline const QString kInvalidCardCaption = QStringLiteral("Geçersiz Bilgi");
// The card fields' labels.
inline const QString kCardStartLabel = QStringLiteral("Kart No Başlangıç");
inline const QString kCardEndLabel = QStringLiteral("Kart No Bitiş");
inline const QString kSingleCardLabel = QStringLiteral("Kart No");
QString invalidCardMessage(const QString& fieldLabel);

// A text is filled when it is not empty; callers that trim do so first.
// Both filled: the column between start and end, both ends included; only the start: the
// column >= start; only the end: the column <= end; neither: empty. In value mode the
// texts must have passed checkCardRange (a text that is not a number throws
// std::invalid_argument).
SqlCondition cardRangeCondition(const QString& start, const QString& end, CardColumn column,
                                const QString& qualifier = {});
// A single card: KIMLIK.PS equal to the card's value; empty when the text is empty. The text
// must be a card number (std::invalid_argument otherwise).
SqlCondition singleCardCondition(const QString& card, const QString& qualifier = {});
