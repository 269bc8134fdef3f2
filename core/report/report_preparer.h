#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QRectF>
#include <QStringList>

#include "core/report/prepared_report.h"
#include "core/report/report_progress.h"

class ReportDataset;
class ReportVariables;
struct ReportBand;
struct ReportObject;
struct ReportTemplate;

// A band as placed on a page, for a check of the layout. Cells of detail rows across the page
// are placed one by one, each with its own left edge.
struct PlacedBand {
    const ReportBand* band = nullptr;
    int page = 0; // from 0
    QRectF rect;  // on the paper, template pixels
    int masterRow = -1;
    int detailRow = -1;
};

// A text as laid out in its object, for a check of the layout.
struct PlacedText {
    const ReportObject* object = nullptr;
    int page = 0;
    QRectF rect;  // the object on the paper
    QRectF lines; // the ink of its lines as drawn, before anything beyond `rect` is cut off
    QString text; // a page count still shows "…"
    bool pageCount = false;
};

// What a preparation hands its caller as it goes, on the thread that prepares.
struct PreparationHooks {
    // Each page as soon as it is laid out, in order. Texts showing the number of pages show
    // "…" until PreparedReport::setTotalPages.
    std::function<void(PreparedPage&& page)> pageDone;
    // The pages handed over so far are void: the report is laid out again from its first
    // page (detail rows that did not come in their master rows' order, see prepareReport).
    std::function<void()> restart;
    // Master rows laid out so far of all of them (-1 while their number is not known);
    // false stops the preparation.
    ReportProgress progress;
    // Each band and each text as placed. Texts are measured only when `textPlaced` is set.
    std::function<void(const PlacedBand&)> bandPlaced;
    std::function<void(const PlacedText&)> textPlaced;
};

struct PreparationResult {
    bool complete = false; // false when progress stopped it or the rows could not be read
    int pageCount = 0;
    // What the engine could not do (a field the dataset lacks, an unset variable, a
    // calculation that failed), for the user; such texts print empty.
    QStringList problems;
};

// Lays a template out on pages over the bound rows: bands in order, page breaks with page
// headers and footers, group breaks, totals per group, page and report, page numbers,
// stretching texts, kept-together blocks, detail rows down or across the page. Either
// dataset may be null; the datasets and the template must not change meanwhile.
//
// Detail rows linked by fields (MasterFields) are taken as they come, in the order of their
// master rows: the rows of each master row together, after those of the rows before it, as a
// statement sorted like the list gives them. Nothing holds all of them. Detail rows left over
// when the list ends came in another order: the report is then laid out again (hooks.restart),
// the detail rows found through an index of all of them.
PreparationResult prepareReport(const std::shared_ptr<const ReportTemplate>& report,
                                const ReportDataset* master, const ReportDataset* detail,
                                const ReportVariables& variables, const QDate& today,
                                const PreparationHooks& hooks);

// The same all at once, with the number of pages filled in.
PreparedReport prepareReport(const std::shared_ptr<const ReportTemplate>& report, const ReportDataset* master,
                             const ReportDataset* detail, const ReportVariables& variables,
                             const QDate& today);
PreparedReport prepareReport(const ReportTemplate& report, const ReportDataset* master,
                             const ReportDataset* detail, const ReportVariables& variables,
                             const QDate& today);
