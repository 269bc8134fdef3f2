#pragma once

#include <QStringList>

class TDmod;
struct CodeTable;

// The names a lookup lists: every AD of the code table in key order.
QStringList codeTableNames(TDmod& dmod, const CodeTable& table);
