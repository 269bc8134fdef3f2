#pragma once

#include <QString>

#include "core/db/result_set.h"

class TDmod;

// The rows of the personnel picker: every person of the register, employed or not.
namespace PersonnelPickerList {

enum class Order { CardNo, Name, Surname, HireDate };

// PKNO, AD, SOYAD, IGTARIH. A name prefix (matched with case, "%" and "_" act as
// wildcards) applies when its trimmed text is not empty; the card order is by value.
ResultSet load(TDmod& dmod, const QString& namePrefix, Order order);

} // namespace PersonnelPickerList
