#include "attendance/records/entry_exit_report.h"

GroupStatement entryExitReportStatement(Transaction& listed, const EntryExitList::Listing& listing)
{
    return EntryExitList::listedRows(
        listed, listing,
        QStringLiteral("select G.PKNO, K.AD, K.SOYAD, G.GTARIH, G.GSAAT, G.GTUR, "
                       "G.TUS1, G.CTARIH, G.CSAAT, G.CTUR, G.TUS2, GR.AD as GRUBU, "
                       "B.AD as BOLUMU"),
        EntryExitList::orderClause(listing.order));
}
