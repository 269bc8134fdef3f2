#pragma once

#include "core/db/result_set.h"

class TDmod;

// The columns that differ by installation as detail rows (frxDBDataset2) of the payroll
// lists and pay slips, so that a template prints them across the page: for every person of
// the list's rows, one row per payroll field of BORDRO in code order (BASLIK its short caption,
// its name when it has none; SAAT, GUN, UCRET its wage columns), then one per extra kind of
// EXTUR in id order (BASLIK its name, UCRET its EX<id> amount). PKNO links a row to its person.
namespace PayrollItemRows {

ResultSet of(TDmod& dmod, const ResultSet& persons);

} // namespace PayrollItemRows
