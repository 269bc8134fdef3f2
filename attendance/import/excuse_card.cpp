/*
 * Reads a card's leave kind and credited minutes from its fields.
 */
#include "attendance/import/excuse_card.h"

bool ExcuseCard::isLeaveCard() const
{
    return kind == QStringLiteral("İzin Kartı");
}

int ExcuseCard::creditedMinutes() const
{
    return wholeDayMinutes && *wholeDayMinutes > 0 ? *wholeDayMinutes : 0;
}
