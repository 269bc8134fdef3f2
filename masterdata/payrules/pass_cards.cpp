#include "masterdata/payrules/pass_cards.h"

#include <limits>

#include "core/data/data_module.h"
#include "masterdata/kit/definition_table.h"

namespace {

const QString kLeaveCard = QStringLiteral("İzin Kartı");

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

// TOLERANS, KTUR, MAK, ALAN, ITUR, MAZERET, ISURE, ITIP, CIKIS
QVariantList values(const SpecialCard& c, qint64 payrollField)
{
    return {c.tolerance,
            kLeaveCard,
            c.leaveMinutes,
            payrollField,
            c.paid ? QStringLiteral("Ücretli") : QStringLiteral("Ücretsiz"),
            c.reason.left(kSpecialCardReasonLength),
            c.leaveMinutes,
            c.wholeDay ? QStringLiteral("T") : QStringLiteral("S"),
            c.autoExit ? QStringLiteral("-1") : QStringLiteral("0")};
}

} // namespace

std::optional<qint32> cardNumberValue(const QString& number)
{
    const QString& digits = number;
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
        if (const std::optional<qint32> own = cardNumberValue(*changedCard)) {
            persons += QStringLiteral(" and PS <> ?");
            params << *own;
        }
    }
    if (Sql::scalar(t, persons, params).toLongLong() > 0)
        return SpecialCardCheck::PersonCard;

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

ResultSet specialCards(TDmod& dmod)
{
    return dmod.read(
        QStringLiteral("select m.*, b.AD as ALANAD from MKART m left join BORDRO b on b.KOD = m.ALAN "
                       "order by m.KART"));
}

SpecialCardCheck insertSpecialCard(TDmod& dmod, const SpecialCard& card)
{
    return dmod.runAction([&](Transaction& t) {
        qint64 field = 0;
        const SpecialCardCheck result = checkCard(t, card, std::nullopt, field);
        if (result == SpecialCardCheck::Ok) {
            Sql::execute(
                t,
                QStringLiteral("insert into MKART (KART, TOLERANS, KTUR, MAK, ALAN, ITUR, MAZERET, ISURE, "
                               "ITIP, CIKIS) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                QVariantList{card.number} + values(card, field));
        }
        return result;
    });
}

SpecialCardCheck updateSpecialCard(TDmod& dmod, const QString& currentCard, const SpecialCard& card)
{
    return dmod.runAction([&](Transaction& t) {
        qint64 field = 0;
        const SpecialCardCheck result = checkCard(t, card, currentCard, field);
        if (result == SpecialCardCheck::Ok) {
            Sql::execute(
                t,
                QStringLiteral("update MKART set KART = ?, TOLERANS = ?, KTUR = ?, MAK = ?, ALAN = ?, "
                               "ITUR = ?, MAZERET = ?, ISURE = ?, ITIP = ?, CIKIS = ? where KART = ?"),
                QVariantList{card.number} + values(card, field) + QVariantList{currentCard});
        }
        return result;
    });
}

void deleteSpecialCard(TDmod& dmod, const QString& card)
{
    dmod.runAction(
        [&](Transaction& t) { Sql::execute(t, QStringLiteral("delete from MKART where KART = ?"), {card}); });
}

void deleteAllSpecialCards(TDmod& dmod)
{
    dmod.runAction([&](Transaction& t) { Sql::execute(t, QStringLiteral("delete from MKART")); });
}
