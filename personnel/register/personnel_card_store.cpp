/*
 * Writes and deletes a person's KIMLIK row and keeps the other tables that name the card in step
 * with it. A save runs checkFields before any database work, then opens one action: the number is
 * checked as free, the row is written from columnValues, and the photo follows in a statement of
 * its own. An update also passes a changed number on to CardTables. The card number travels in two
 * forms, its trimmed text (PKNO) and its numeric value (PS), and the two must stay derived from
 * the same text.
 */
#include "personnel/register/personnel_card_store.h"

#include <QDate>

#include <limits>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "masterdata/kit/definition_table.h"
#include "personnel/register/card_tables.h"
#include "personnel/register/personnel_card.h"

namespace {

// The card number's value (PS). The card field takes digits only; checkFields refuses a
// value beyond PS's range.
qint64 cardValue(const QString& cardNo)
{
    // Leading zeros are lost, so "0125" and "125" both give 125 and clash on PS although their
    // texts differ. Text that is no number gives 0 instead of an error.
    return cardNo.trimmed().toLongLong();
}

// An amount of 0 is stored as null, so the column does not tell a typed zero from no amount.
QVariant nullWhenZero(double value)
{
    return value == 0 ? QVariant() : QVariant(value);
}

// A default QDate is invalid, so a date that was never given is written as null.
QVariant dateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

// Unlike nullWhenZero, a set value of 0 survives: 0 children is stored as 0, and an unset optional
// becomes null.
template <typename T> QVariant optionalValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The KOD of the unit whose AD is the name; null when none has it.
QVariant unitCode(Transaction& t, const QString& table, const QString& name)
{
    // A unit that was not chosen needs no query; its column becomes null.
    if (name.isEmpty())
        return {};
    // A table name cannot be a bound parameter, so it enters the text through SqlName::identifier
    // while the unit's name is bound. If several units share the name, the first row returned
    // supplies the KOD.
    const ResultSet rows = Sql::query(
        t, QStringLiteral("select KOD from %1 where AD = ?").arg(SqlName::identifier(table)), {name});
    return rows.isEmpty() ? QVariant() : rows.value(0, 0);
}

// Every column the card writes, in the order of PersonnelCards::columns().
ColumnValues columnValues(Transaction& t, const PersonnelCard& c)
{
    const QString cardNo = c.cardNo.trimmed();
    // Values meet their columns by position alone. A value added, removed or moved here needs the
    // same change in PersonnelCards::columns(), or the ones after it land in the wrong columns.
    const QVariantList values{
        cardValue(cardNo),
        cardNo,
        c.name,
        c.surname,
        unitCode(t, QStringLiteral("GRUP"), c.group),
        unitCode(t, QStringLiteral("SERVIS"), c.service),
        unitCode(t, QStringLiteral("FIRMA"), c.company),
        unitCode(t, QStringLiteral("BOLUM"), c.department),
        unitCode(t, QStringLiteral("DURUM"), c.status),
        unitCode(t, QStringLiteral("GOREV"), c.position),
        dateOrNull(c.hireDate),
        c.leaveDate ? dateOrNull(*c.leaveDate) : QVariant(),
        nullWhenZero(c.salary),
        optionalValue(c.hourlyWage),
        nullWhenZero(c.overtimeWage),
        c.birthPlace,
        dateOrNull(c.birthDate),
        c.province,
        c.district,
        c.sex,
        c.volumeNo,
        c.familyNo,
        c.orderNo,
        dateOrNull(c.identityIssueDate),
        c.identityIssueReason,
        c.recordNo,
        c.identityIssuePlace,
        c.fatherName,
        c.motherName,
        c.maritalStatus,
        c.militaryService,
        c.bloodGroup,
        c.nationality,
        c.licenceClass,
        c.licencePlace,
        c.licenceNo,
        dateOrNull(c.licenceDate),
        c.vehicle,
        c.shoeSize.trimmed(),
        c.clothesSize.trimmed(),
        optionalValue(c.leaveDaysUsed),
        optionalValue(c.children),
        c.education,
        c.foreignLanguage,
        c.homePhone,
        c.expertise,
        c.socialSecurityNo,
        c.identityNo,
        c.bankAccountNo,
        c.taxNo,
        c.leaveReason,
        nullWhenZero(c.travelAllowance),
        nullWhenZero(c.mealAllowance),
        c.mobilePhone,
        c.address,
        c.registryNo,
        nullWhenZero(c.previousSalary),
        c.spouseStatus,
        c.freeTitle1,
        c.freeValue1,
        c.freeTitle2,
        c.freeValue2,
    };
    const QStringList& names = PersonnelCards::columns();
    // Catches a missing or extra value where assertions are compiled in; two swapped values pass
    // unnoticed.
    Q_ASSERT(names.size() == values.size());
    ColumnValues out;
    for (qsizetype i = 0; i < names.size(); ++i)
        out.append({names[i], values[i]});
    return out;
}

// No other person has the value and no special card the text; `own` is left out of both.
CardCheck checkCardNumberFree(Transaction& t, const QString& cardNo, const std::optional<QString>& own)
{
    QString persons = QStringLiteral("select count(*) from KIMLIK where PS = ?");
    QVariantList params{cardValue(cardNo)};
    // On an update the person's own PS must not count as a clash. Changing "7" to "007" keeps the
    // value 7, so the person's own row is left out and the number counts as free.
    if (own) {
        persons += QStringLiteral(" and PS <> ?");
        params << cardValue(*own);
    }
    if (Sql::scalar(t, persons, params).toLongLong() > 0)
        return CardCheck::PersonCard;

    // Special cards are compared by text, not value: "0125" does not clash with a special card
    // "125", though it does with a person whose PS is 125.
    QString cards = QStringLiteral("select count(*) from MKART where KART = ?");
    params = {cardNo};
    if (own) {
        cards += QStringLiteral(" and KART <> ?");
        params << *own;
    }
    if (Sql::scalar(t, cards, params).toLongLong() > 0)
        return CardCheck::SpecialCard;
    return CardCheck::Ok;
}

// Finds the row by its card number, so it must run after the insert or update has given the row
// the new number.
void storePhoto(Transaction& t, const QString& cardNo, const PhotoChange& photo)
{
    if (photo.kind == PhotoChange::Kind::Keep)
        return;
    // A null RESIM means no photo; Remove and a Replace without bytes both end there.
    const QVariant bytes = photo.kind == PhotoChange::Kind::Replace && !photo.bytes.isEmpty()
                               ? QVariant(photo.bytes)
                               : QVariant();
    Sql::execute(t, QStringLiteral("update KIMLIK set RESIM = ? where PKNO = ?"), {bytes, cardNo});
}

QString auditText(const QString& kind, const QString& cardNo, const QString& name, const QString& surname)
{
    // The kind brings its own trailing space, so no separator is added before the number.
    return kind + cardNo + u' ' + name + u' ' + surname;
}

} // namespace

namespace PersonnelCards {

CardCheck checkFields(const PersonnelCard& card)
{
    // Must come before the range check: empty text has the value 0, which would pass it.
    if (card.cardNo.trimmed().isEmpty())
        return CardCheck::EmptyCardNo;
    // 2147483647 is accepted and 2147483648 refused. The comparison works because cardValue is 64
    // bits wide.
    if (cardValue(card.cardNo) > std::numeric_limits<qint32>::max())
        return CardCheck::CardNoTooLarge;
    if (card.name.trimmed().isEmpty())
        return CardCheck::EmptyName;
    if (card.group.isEmpty())
        return CardCheck::NoGroup;
    if (card.department.isEmpty())
        return CardCheck::NoDepartment;
    return CardCheck::Ok;
}

CardCheck insert(TDmod& dmod, const PersonnelCard& card, const PhotoChange& photo)
{
    const CardCheck fields = checkFields(card);
    if (fields != CardCheck::Ok)
        return fields;
    // The number is checked in the same action as the insert, and a refusal returns before
    // anything is written.
    return dmod.runAction([&](Transaction& t) {
        const QString cardNo = card.cardNo.trimmed();
        const CardCheck free = checkCardNumberFree(t, cardNo, std::nullopt);
        if (free != CardCheck::Ok)
            return free;
        Definitions::insertRow(t, QStringLiteral("KIMLIK"), columnValues(t, card));
        storePhoto(t, cardNo, photo);
        return CardCheck::Ok;
    });
}

CardCheck update(TDmod& dmod, const QString& oldCardNo, const PersonnelCard& card, const PhotoChange& photo)
{
    const CardCheck fields = checkFields(card);
    if (fields != CardCheck::Ok)
        return fields;
    return dmod.runAction([&](Transaction& t) {
        const QString cardNo = card.cardNo.trimmed();
        const CardCheck free = checkCardNumberFree(t, cardNo, oldCardNo);
        if (free != CardCheck::Ok)
            return free;
        // Read before the update below, which overwrites both PS and PKNO; afterwards the old
        // number no longer finds the row.
        const QVariant oldValue =
            Sql::scalar(t, QStringLiteral("select PS from KIMLIK where PKNO = ?"), {oldCardNo});
        Definitions::updateRowsWhere(t, QStringLiteral("KIMLIK"), columnValues(t, card),
                                     QStringLiteral("PKNO"), oldCardNo);
        // Renaming to the same number would rewrite every row of the person for nothing.
        if (cardNo != oldCardNo) {
            // The other tables are searched by the PS that was stored; when it is null, the value
            // is worked out from the old number's text.
            const CardTables::Card from{oldCardNo,
                                        oldValue.isNull() ? cardValue(oldCardNo) : oldValue.toLongLong()};
            CardTables::renameCard(t, from, {cardNo, cardValue(cardNo)});
        }
        storePhoto(t, cardNo, photo);
        return CardCheck::Ok;
    });
}

void deletePerson(TDmod& dmod, const QString& cardNo)
{
    dmod.runAction([&](Transaction& t) {
        // PS is needed to clear the other tables and goes with the row, so it is fetched before
        // the delete.
        const QVariant value =
            Sql::scalar(t, QStringLiteral("select PS from KIMLIK where PKNO = ?"), {cardNo});
        Sql::execute(t, QStringLiteral("delete from KIMLIK where PKNO = ?"), {cardNo});
        CardTables::deleteCardRows(t, {cardNo, value.isNull() ? cardValue(cardNo) : value.toLongLong()});
    });
}

QString newCardAuditText(const PersonnelCard& card)
{
    return auditText(QStringLiteral("Yeni Kart Açma. Kart No : "), card.cardNo.trimmed(), card.name,
                     card.surname);
}

QString changedCardAuditText(const PersonnelCard& card)
{
    return auditText(QStringLiteral("Kart Bilgisi Değiştirme. Kart No : "), card.cardNo.trimmed(), card.name,
                     card.surname);
}

QString deletedPersonAuditText(const QString& cardNo, const QString& name, const QString& surname)
{
    return auditText(QStringLiteral("Personel Kartı Silme. Kart No : "), cardNo, name, surname);
}

} // namespace PersonnelCards
