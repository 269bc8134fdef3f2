#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "attendance/layouts/terminal_layout.h"
#include "masterdata/kit/definition_table.h"

class ResultSet;
class TDmod;
class Transaction;

// The terminal types in table SAAT. Names are compared exactly, trailing blanks included,
// where the engine would ignore them.
namespace TerminalLayouts {

TerminalLayout fromRow(const ResultSet& rows, int row);
// Every column of SAAT.
ColumnValues columnValues(const TerminalLayout& layout);

// Every type in the order of its name.
QList<TerminalLayout> list(TDmod& dmod);
// The type of exactly this name.
std::optional<TerminalLayout> find(Transaction& transaction, const QString& name);
std::optional<TerminalLayout> find(TDmod& dmod, const QString& name);

// One action each: the name empty after trimming, or taken by another type, writes
// nothing; otherwise a default type first takes the mark from every other type.
NameCheck insert(TDmod& dmod, const TerminalLayout& layout);
// Rewrites every column of the type named currentName, the name too.
NameCheck update(TDmod& dmod, const QString& currentName, const TerminalLayout& layout);
void remove(TDmod& dmod, const QString& name);

} // namespace TerminalLayouts
