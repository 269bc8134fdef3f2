#pragma once

#include <QGraphicsView>
#include <QList>
#include <QRectF>

#include <map>
#include <utility>
#include <vector>

struct PreparedReport;

// The pages of a prepared report, one below the other, each on paper of its own size and
// orientation. A zoom of 1 shows the paper about as large as printed. Pages count from 1.
// A page is painted only when it comes into view, and only the pages in and near the view are
// items of the scene (a report of 100,000 pages would keep 100 MB of items otherwise); pages
// may be added while a report is still being prepared.
//
// In place of QPrintPreviewWidget, which lays every page on the printer's one paper size
// and so cuts a landscape page of a portrait report.
class ReportPreview : public QGraphicsView {
    Q_OBJECT

public:
    explicit ReportPreview(QWidget* parent = nullptr);

    // The report must outlive its showing; null shows nothing.
    void setReport(const PreparedReport* report);
    // Lays the pages out anew after the report was prepared again.
    void updatePreview();
    // Shows the pages added to the report since; the first page added becomes current.
    void addPages();
    // Paints every page again after their texts changed (the number of pages filled in).
    void repaintPages();

    int pageCount() const { return int(m_papers.size()); }
    // The page that fills most of the view; 0 without pages.
    int currentPage() const { return m_currentPage; }
    // Shows the top of the page.
    void setCurrentPage(int page);
    double zoomFactor() const { return m_zoom; }
    void setZoomFactor(double zoom);
    // The paper of a page in scene coordinates (template pixels, 96 per inch).
    QRectF pageRect(int page) const;

    // The pages that are items of the scene now, from 1.
    QList<int> pagesInScene() const;

signals:
    // The user's scrolling made another page current.
    void currentPageChanged(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void followScrolling();
    int mostVisiblePage() const;
    void placePages(size_t from);
    // The pages (from 0) whose paper meets the view, widened by kNearPages each side.
    std::pair<int, int> pagesNearView() const;
    // Makes the pages near the view items of the scene and lets the others go.
    void showPagesNearView();

    static constexpr int kNearPages = 2;

    const PreparedReport* m_report = nullptr;
    std::vector<QRectF> m_papers;          // each page's paper in scene coordinates
    std::map<int, QGraphicsItem*> m_items; // the pages near the view, by index from 0
    double m_width = 0.0;                  // of the widest page
    double m_bottom = 0.0;                 // below the last page
    int m_currentPage = 0;
    double m_zoom = 1.0;
    bool m_showingPage = false; // the page asked for stays current while it is scrolled to
};
