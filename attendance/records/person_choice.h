#pragma once

#include <QList>
#include <QString>
#include <array>

class TDmod;

// The persons of the adding window: those of the chosen organisation names, and the list of
// the persons chosen for adding.
namespace PersonChoice {

struct Person {
    QString cardNo;    // PKNO
    QString firstName; // AD
    QString surname;   // SOYAD
    bool operator==(const Person&) const = default;
};

// KIMLIK rows, employed and departed alike, ordered by PS, whose codes equal those of the
// chosen names (indexed by OrgUnit; an empty name is no choice, a name no row has matches
// nobody).
QList<Person> personsOfUnits(TDmod& dmod, const std::array<QString, 6>& names);

// The chosen persons, each card once, in the order they were chosen.
class ChosenPersons {
public:
    // Nothing when the card is already chosen (or blank).
    void add(const Person& person);
    // The rows below move up one; an index outside the list does nothing.
    void removeAt(int index);
    void clear() { m_persons.clear(); }
    const QList<Person>& persons() const { return m_persons; }
    QStringList cards() const;

private:
    QList<Person> m_persons;
};

} // namespace PersonChoice
