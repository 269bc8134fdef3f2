/*
 * Reads and writes the special cards in MKART and decides whether a card may be written. Insert
 * and update each run checkCard and the write in one transaction, and a refusal comes back as a
 * SpecialCardCheck with nothing written. values and cardOf are the two directions of the mapping
 * between a SpecialCard and its row, so a change to the stored form of a column has to be made in
 * both.
 */
#include "masterdata/payrules/pass_cards.h"

#include <limits>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "masterdata/kit/definition_table.h"

namespace {

// Insert and update write this kind whatever SpecialCard::kind holds, so changing a card of
// another kind turns it into this one.
const QString kLeaveCard = QStringLiteral("İzin Kartı");
const CodeTable kTable{QStringLiteral("MKART"), QStringLiteral("KART")};

// Runs the checks in the order of their messages and stops at the first refusal. payrollField is
// an output: it gets the code for the name once the number has passed, and 0 means that no code
// was found. changedCard is the stored number of the card being updated, none for an insert.
SpecialCardCheck checkCard(Transaction& t, const SpecialCard& card, const std::optional<QString>& changedCard,
                           qint64& payrollField)
{
    if (card.number.trimmed().isEmpty())
        return SpecialCardCheck::EmptyNumber;
    const SpecialCardCheck free = checkCardNumberFree(t, card.number, changedCard);
    if (free != SpecialCardCheck::Ok)
        return free;
    payrollField = Definitions::codeOfName(t, CodeTable{QStringLiteral("BORDRO")}, card.payrollField);
    if (payrollField == 0)
        return SpecialCardCheck::NoPayrollField;
    return SpecialCardCheck::Ok;
}

// Every column, the number too.
ColumnValues values(const SpecialCard& c, qint64 payrollField)
{
    // leaveMinutes fills both MAK and ISURE; cardOf reads it back from MAK alone, so the two must
    // be written together.
    return {{QStringLiteral("KART"), c.number},
            {QStringLiteral("TOLERANS"), c.tolerance},
            {QStringLiteral("KTUR"), kLeaveCard},
            {QStringLiteral("MAK"), c.leaveMinutes},
            {QStringLiteral("ALAN"), payrollField},
            {QStringLiteral("ITUR"), c.paid ? QStringLiteral("Ücretli") : QStringLiteral("Ücretsiz")},
            {QStringLiteral("MAZERET"), c.reason.left(kSpecialCardReasonLength)},
            {QStringLiteral("ISURE"), c.leaveMinutes},
            {QStringLiteral("ITIP"), c.wholeDay ? QStringLiteral("T") : QStringLiteral("S")},
            {QStringLiteral("CIKIS"), c.autoExit ? QStringLiteral("-1") : QStringLiteral("0")}};
}

int minutesOrNone(const QVariant& v)
{
    // Null is tested first because toInt turns it into 0, which would read as a real duration of
    // zero minutes.
    return v.isNull() || v.toInt() < 0 ? -1 : v.toInt();
}

SpecialCard cardOf(const ResultSet& rows, int r)
{
    const auto value = [&](const char* column) { return rows.value(r, QString::fromLatin1(column)); };
    SpecialCard c;
    c.number = value("KART").toString();
    c.tolerance = minutesOrNone(value("TOLERANS"));
    c.leaveMinutes = minutesOrNone(value("MAK"));
    c.payrollField = value("ALANAD").toString();
    c.paid = value("ITUR").toString() == QStringLiteral("Ücretli");
    c.reason = value("MAZERET").toString();
    c.wholeDay = value("ITIP").toString() == QStringLiteral("T");
    // CIKIS is read as text and then as a number: "-1" gives true, while "0", an empty or a
    // non-numeric text gives false.
    c.autoExit = value("CIKIS").toString().toInt() != 0;
    c.kind = value("KTUR").toString();
    return c;
}

} // namespace

std::optional<qint32> cardNumberValue(const QString& number)
{
    const QString& digits = number;
    // Eighteen digits fit into a qint64, so the conversion below cannot overflow. Leading zeros
    // count towards the length but not the value: "0012" gives 12, and "2147483648" passes here
    // but is refused by the range test.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const qint64 value = digits.toLongLong();
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

SpecialCardCheck checkCardNumberFree(Transaction& t, const QString& number,
                                     const std::optional<QString>& changedCard)
{
    const std::optional<qint32> value = cardNumberValue(number);
    if (!value)
        return SpecialCardCheck::InvalidNumber;

    QString persons = QStringLiteral("select count(*) from KIMLIK where PS = ?");
    QVariantList params{*value};
    if (changedCard) {
        // Lets a card keep a number that a person also has: changing card 12 without a new number
        // asks for PS = 12 and PS <> 12, which finds nobody. If the old number is not a valid one,
        // there is nothing to leave out.
        if (const std::optional<qint32> own = cardNumberValue(*changedCard)) {
            persons += QStringLiteral(" and PS <> ?");
            params << *own;
        }
    }
    if (Sql::scalar(t, persons, params).toLongLong() > 0)
        return SpecialCardCheck::PersonCard;

    // Here the text is compared, not the value: "0012" and "12" are two different special cards,
    // though both clash with the person whose PS is 12.
    QString cards = QStringLiteral("select count(*) from MKART where KART = ?");
    params = {number};
    if (changedCard) {
        cards += QStringLiteral(" and KART <> ?");
        params << *changedCard;
    }
    if (Sql::scalar(t, cards, params).toLongLong() > 0)
        return SpecialCardCheck::SpecialCard;
    return SpecialCardCheck::Ok;
}

QList<SpecialCard> specialCards(TDmod& dmod)
{
    // The left join keeps cards whose ALAN matches no payroll field; their ALANAD is null and
    // becomes an empty name in cardOf.
    const ResultSet rows = dmod.read(
        QStringLiteral("select m.*, b.AD as ALANAD from MKART m left join BORDRO b on b.KOD = m.ALAN "
                       "order by m.KART"));
    QList<SpecialCard> cards;
    for (int r = 0; r < rows.rowCount(); ++r)
        cards.append(cardOf(rows, r));
    return cards;
}

SpecialCardCheck insertSpecialCard(TDmod& dmod, const SpecialCard& card)
{
    return dmod.runAction([&](Transaction& t) {
        qint64 field = 0;
        const SpecialCardCheck result = checkCard(t, card, std::nullopt, field);
        if (result == SpecialCardCheck::Ok)
            Definitions::insertRow(t, kTable.table, values(card, field));
        return result;
    });
}

SpecialCardCheck updateSpecialCard(TDmod& dmod, const QString& currentCard, const SpecialCard& card)
{
    return dmod.runAction([&](Transaction& t) {
        qint64 field = 0;
        // currentCard serves twice: the check leaves this card out of its search for clashes, and
        // the update finds the row by it, while the new number is among the values.
        const SpecialCardCheck result = checkCard(t, card, currentCard, field);
        if (result == SpecialCardCheck::Ok)
            Definitions::updateRow(t, kTable, currentCard, values(card, field));
        return result;
    });
}

void deleteSpecialCard(TDmod& dmod, const QString& card)
{
    dmod.runAction([&](Transaction& t) { Definitions::deleteRow(t, kTable, card); });
}

void deleteAllSpecialCards(TDmod& dmod)
{
    dmod.runAction([&](Transaction& t) { Definitions::deleteAllRows(t, kTable); });
}
