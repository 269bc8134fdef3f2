#pragma once

#include <QString>

#include "attendance/records/entry_exit_list.h"

// The list as the report's frxDBDataset1, in list order: the statement of the listing's
// condition and order in the list's snapshot, giving PKNO, AD, SOYAD, GTARIH, GSAAT, GTUR, TUS1,
// CTARIH, CSAAT, CTUR, TUS2, GRUBU (the group's name) and BOLUMU (the department's name).
GroupStatement entryExitReportStatement(Transaction& listed, const EntryExitList::Listing& listing);
// The same columns for the rows of a chunk of keys (byListedKeys), each row's identity last: the
// report of a list that let go of its snapshot (ListedRowsReader).
QString entryExitReportByKeys();
