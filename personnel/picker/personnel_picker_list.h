#pragma once

#include <QDate>
#include <QList>
#include <QString>

class TDmod;

// The rows of the personnel picker: every person of the register, employed or not.
namespace PersonnelPickerList {

enum class Order { CardNo, Name, Surname, HireDate };

struct Person {
    QString cardNo;  // PKNO
    QString name;    // AD
    QString surname; // SOYAD
    QDate hireDate;  // IGTARIH
};

// A name prefix (matched with case, "%" and "_" act as
// wildcards) applies when its trimmed text is not empty; the card order is by value.
QList<Person> load(TDmod& dmod, const QString& namePrefix, Order order);

} // namespace PersonnelPickerList
