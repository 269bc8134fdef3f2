#pragma once

#include <QList>

#include "attendance/records/entry_exit_list.h"
#include "core/report/report_dataset.h"

// The list as the report's frxDBDataset1: PKNO, AD, SOYAD, GTARIH, GSAAT, GTUR, TUS1, CTARIH,
// CSAAT, CTUR, TUS2, GRUBU (the group's name), BOLUMU (the department's name), in list order.
ReportDataset entryExitReportDataset(const QList<EntryExitList::Row>& rows);
