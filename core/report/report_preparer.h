#pragma once

#include <QDate>

#include "core/report/prepared_report.h"

class ReportDataset;
class ReportVariables;
struct ReportTemplate;

// Lays a template out on pages over the bound rows: bands in order, page breaks with page
// headers and footers, group breaks, totals per group, page and report, page numbers.
// Problems (a field the dataset lacks, an unset variable) go to PreparedReport::problems
// and print as empty; the report is prepared all the same. Either dataset may be null.
PreparedReport prepareReport(const ReportTemplate& report, const ReportDataset* master,
                             const ReportDataset* detail, const ReportVariables& variables,
                             const QDate& today);
