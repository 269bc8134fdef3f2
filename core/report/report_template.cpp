/*
 * Finds a page's bands by kind with a linear scan; the returned pointers point into `bands` and
 * hold until that list changes.
 */
#include "core/report/report_template.h"

const ReportBand* ReportPage::band(ReportBand::Kind kind) const
{
    for (const ReportBand& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

QList<const ReportBand*> ReportPage::bandsOf(ReportBand::Kind kind) const
{
    QList<const ReportBand*> out;
    for (const ReportBand& b : bands)
        if (b.kind == kind)
            out << &b;
    return out;
}
