#pragma once

#include <QByteArray>
#include <QString>

class TDmod;
struct PersonnelCard;

// The card's saves and a person's delete; each is one action, all its tables together.

// The save's checks in their order; the first that fails is answered.
enum class CardCheck {
    Ok,
    EmptyCardNo,    // "Kart Numarası alanını boş bırakamazsınız..."
    CardNoTooLarge, // a value beyond what PS holds (2147483647)
    EmptyName,      // "Adı alanını boş bırakamazsınız..."
    NoGroup,        // "Grubu alanını boş bırakamazsınız..."
    NoDepartment,   // "Bölümü alanını boş bırakamazsınız..."
    PersonCard,     // another person's card number has the same value
    SpecialCard,    // a special pass card has the same number
};

// What a save does with the person's photo.
struct PhotoChange {
    enum class Kind { Keep, Replace, Remove };
    Kind kind = Kind::Keep;
    QByteArray bytes; // the file's bytes, for Replace
};

namespace PersonnelCards {

// The checks of the fields alone (no database): card number, name, group, department.
CardCheck checkFields(const PersonnelCard& card);

// The field checks, the card number free (no person's PS equals its value, no special
// card's KART equals its text), then the row with its photo. A new person has no photo
// to keep.
CardCheck insert(TDmod& dmod, const PersonnelCard& card, const PhotoChange& photo);

// The same checks leaving out the person's own card number, then every column of the
// person with the old card number. A changed card number is carried into every table that
// names the person (CardTables), in the same action: all of them change or none does.
CardCheck update(TDmod& dmod, const QString& oldCardNo, const PersonnelCard& card, const PhotoChange& photo);

// Deletes the person with the photo and the rows of every table that names the card.
void deletePerson(TDmod& dmod, const QString& cardNo);

// The audit texts of a new card, a changed card and a deleted person.
QString newCardAuditText(const PersonnelCard& card);
QString changedCardAuditText(const PersonnelCard& card);
QString deletedPersonAuditText(const QString& cardNo, const QString& name, const QString& surname);

} // namespace PersonnelCards
