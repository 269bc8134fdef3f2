#pragma once

#include <QString>

class TDmod;
class Transaction;

// The one row of penalty payroll fields (GCEZA): where the period wage run takes the
// penalty minutes from and adds the absence and lateness minutes to. 0: none chosen.
struct PenaltyFields {
    qint64 cut1 = 0;       // KESAL1
    qint64 cut2 = 0;       // KESAL2
    qint64 cut3 = 0;       // KESAL3
    qint64 absenceCut = 0; // DEVKESAL
    qint64 addTo = 0;      // EKAL
};

// The same by payroll field names, as the window's lookups keep them (empty: none).
struct PenaltyFieldNames {
    QString cut1;
    QString cut2;
    QString cut3;
    QString absenceCut;
    QString addTo;
};

// The row's codes; all 0 when there is no row.
PenaltyFields loadPenaltyFields(Transaction& transaction);
// The names of the stored codes; empty for 0, for a deleted field and without a row.
PenaltyFieldNames loadPenaltyFieldNames(TDmod& dmod);
// Replaces the row by one with the codes of the names (0 for an empty or unknown name);
// the delete and the insert are one action.
void savePenaltyFields(TDmod& dmod, const PenaltyFieldNames& names);
