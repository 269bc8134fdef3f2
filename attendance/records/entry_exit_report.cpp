/*
 * Builds the report's SQL from one column list in two forms: over the listing's condition and
 * order in the caller's transaction, or over chunks of row keys.
 */
#include "attendance/records/entry_exit_report.h"

#include "core/data/row_identity.h"

namespace {

// Both statements share these columns, and the aliases G, K, GR and B must match those of
// EntryExitList::fromClause().
const QString kReportColumns = QStringLiteral("select G.PKNO, K.AD, K.SOYAD, G.GTARIH, G.GSAAT, G.GTUR, "
                                              "G.TUS1, G.CTARIH, G.CSAAT, G.CTUR, G.TUS2, GR.AD as GRUBU, "
                                              "B.AD as BOLUMU");

} // namespace

GroupStatement entryExitReportStatement(Transaction& listed, const EntryExitList::Listing& listing)
{
    return EntryExitList::listedRows(listed, listing, kReportColumns,
                                     EntryExitList::orderClause(listing.order));
}

QString entryExitReportByKeys()
{
    return byListedKeys(kReportColumns + QStringLiteral(", G.RDB$DB_KEY, G.RDB$RECORD_VERSION"),
                        EntryExitList::fromClause(), QStringLiteral("G.RDB$DB_KEY"));
}
