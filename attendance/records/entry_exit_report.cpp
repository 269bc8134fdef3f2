#include "attendance/records/entry_exit_report.h"

QString entryExitReportStatement(const EntryExitList::Listing& listing)
{
    return QStringLiteral(
               "select G.PKNO, K.AD, K.SOYAD, G.GTARIH, G.GSAAT, G.GTUR, G.TUS1, G.CTARIH, G.CSAAT, "
               "G.CTUR, G.TUS2, GR.AD as GRUBU, B.AD as BOLUMU") +
           EntryExitList::fromClause() + listing.where.whereClause() +
           EntryExitList::orderClause(listing.order);
}
