#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class TDmod;
class Transaction;

// Code tables (KOD, AD) as the lookups of these windows use them: they list and keep
// names, and turn a name into its code when they write. Table names are the program's.
namespace CodeNames {

// The KOD of the first row named so; 0 when there is none (also for an empty name).
qint64 codeOfName(Transaction& transaction, const QString& table, const QString& name);
// The AD of the row with the code; empty when there is none.
QString nameOfCode(Transaction& transaction, const QString& table, const QVariant& code);
// Every AD in KOD order.
QStringList names(TDmod& dmod, const QString& table);
// Whether a row bears the name, leaving out rows named exceptName (the changed row).
bool nameTaken(Transaction& transaction, const QString& table, const QString& name,
               const std::optional<QString>& exceptName = std::nullopt);

} // namespace CodeNames
