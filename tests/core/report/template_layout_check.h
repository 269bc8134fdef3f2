#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class ReportDataset;
class ReportVariables;
struct ReportTemplate;

// Lays a template out over rows and lists what a clerk could not trust on paper:
// - a text wider or higher than its cell, so that part of it is cut off, or one running into
//   another text;
// - a number of five digits or more that a total prints without thousands separators;
// - a total that does not stand under the column whose values it sums (a cell printing one SUM
//   alone: its figure must lie within a data cell printing the summed field, or printing values
//   that read as the summed ones in the total's format);
// - a row of a table whose cells do not reach one bottom: cells framed at their sides or bottom,
//   or filled, designed to end at one edge, one of them grown and the others not;
// - a group whose rows do not stand together: its field's value comes back in a later group of
//   the same enclosing group, so one person or day is split over several groups;
// - a group whose heading names a person (prints `personField`) holding rows of two persons;
// - a band printed apart from the row it belongs to: a detail band, a group footer, the list's
//   footer or the summary on another page than its row, a group header or the column headings
//   without a row below them on their page.
// - with `grandTotalRows`, a grand total (a SUM alone in the summary or the list's footer) that
//   would not fit its cell over that many rows, each holding the largest value its column has
//   here: the totals of a long list reach widths that rows of a test never sum up to.
// - with `sums`, a row whose printed amounts do not add up as a clerk adds them by hand: each
//   printing of a band that prints the result prints every term, and the terms as printed, each
//   with its sign, give the result as printed, to the kuruş.
// Each fault is named once, with the object or band, the page and what was printed.
namespace TemplateLayoutCheck {

// A figure of a row and the figures that give it, named by their captions: the column heading
// above a cell (of the column headings, the n-th from the top over the n-th cell of the
// column), or on a form the label on the cell's left in its band.
struct RowSum {
    struct Term {
        QString caption;
        int sign = 1;
    };
    QString result;
    QList<Term> terms;
};

QStringList faults(const ReportTemplate& report, const ReportDataset* master, const ReportDataset* detail,
                   const ReportVariables& variables, const QDate& today,
                   const QString& personField = QStringLiteral("PKNO"), qint64 grandTotalRows = 0,
                   const QList<RowSum>& sums = {});

} // namespace TemplateLayoutCheck
