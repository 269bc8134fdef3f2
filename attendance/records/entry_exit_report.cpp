#include "attendance/records/entry_exit_report.h"

ReportDataset entryExitReportDataset(const QList<EntryExitList::Row>& rows)
{
    const auto day = [](const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); };
    ReportDataset dataset({QStringLiteral("PKNO"), QStringLiteral("AD"), QStringLiteral("SOYAD"),
                           QStringLiteral("GTARIH"), QStringLiteral("GSAAT"), QStringLiteral("GTUR"),
                           QStringLiteral("TUS1"), QStringLiteral("CTARIH"), QStringLiteral("CSAAT"),
                           QStringLiteral("CTUR"), QStringLiteral("TUS2"), QStringLiteral("GRUBU"),
                           QStringLiteral("BOLUMU")},
                          {});
    for (const EntryExitList::Row& r : rows)
        dataset.appendRow({r.cardNo, r.firstName, r.surname, day(r.entryDate), r.entryTime, r.entryKind,
                           r.entryKey, day(r.exitDate), r.exitTime, r.exitKind, r.exitKey, r.groupName,
                           r.departmentName});
    return dataset;
}
