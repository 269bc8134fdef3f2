/*
 * Shows a prepared report as a scrolling column of papers while keeping scene items only for pages
 * in or near the view. Loading a report records one paper rectangle per page, stacks and centres
 * these, and then creates items for the visible range. Scrolling, resizing and zooming recompute
 * that range from the rectangles alone, so every rectangle must be placed before the range is
 * asked for. Scrolling also picks the current page, unless the code itself is moving the view,
 * which a shared flag marks.
 */
#include "core/report/report_preview.h"

#include <algorithm>
#include <exception>

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>

#include "core/report/prepared_report.h"
#include "core/report/report_renderer.h"

namespace {

constexpr double PageGap = 24.0; // template pixels between pages and around them
constexpr double Shadow = 6.0;

// One page: the paper with a shadow, the page painted on it as on a printer.
class PageItem : public QGraphicsItem {
public:
    PageItem(const PreparedReport* report, int index, const QSizeF& paper)
        : m_report(report), m_index(index), m_paper(QPointF(), paper)
    {
        // The painted page is kept as a pixmap, so scrolling does not paint it again; changed
        // texts appear only after update(), which drops the pixmap.
        setCacheMode(DeviceCoordinateCache);
    }

    QRectF paper() const { return m_paper; }
    // The shadow falls to the right and below, so only those sides grow; without them its edge
    // would be left behind when the view repaints.
    QRectF boundingRect() const override { return m_paper.adjusted(0, 0, Shadow, Shadow); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget) override
    {
        painter->fillRect(m_paper.translated(Shadow, Shadow), QColor(0, 0, 0, 90));
        painter->fillRect(m_paper, Qt::white);
        painter->save();
        painter->setClipRect(m_paper);
        // Point sizes are resolved against the screen the painter draws on.
        const double dpi = widget ? widget->logicalDpiY() : painter->device()->logicalDpiY();
        if (m_index < m_report->pageCount()) {
            // A page kept in the temporary file that cannot be read back says so on the paper;
            // nothing may leave a paint.
            try {
                ReportRenderer::paintPage(*painter, m_report->page(m_index), dpi);
            } catch (const std::exception& e) {
                painter->setPen(Qt::red);
                painter->drawText(m_paper.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                                  QStringLiteral("Sayfa okunamadı: ") + QString::fromUtf8(e.what()));
            }
        }
        painter->restore();
    }

private:
    const PreparedReport* m_report;
    int m_index;
    QRectF m_paper;
};

} // namespace

ReportPreview::ReportPreview(QWidget* parent) : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    // Pages stand one below the other, added as they come: no index to rebuild.
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    scene()->setBackgroundBrush(Qt::gray);
    // The scene gets no mouse events; dragging by hand still scrolls, as the view does that
    // itself.
    setInteractive(false);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportPreview::followScrolling);
    setZoomFactor(m_zoom);
}

void ReportPreview::setReport(const PreparedReport* report)
{
    m_report = report;
    updatePreview();
}

void ReportPreview::updatePreview()
{
    // This deletes the items, so the pointers in m_items dangle until the map is cleared too.
    scene()->clear();
    m_items.clear();
    m_papers.clear();
    m_width = 0.0;
    m_bottom = PageGap;
    scene()->setSceneRect(QRectF());
    // Kept aside because addPages can scroll and so change m_currentPage. With page 12 current and
    // a new report of 5 pages, the clamp below gives 5.
    const int current = m_currentPage;
    addPages();
    m_currentPage = m_papers.empty() ? 0 : std::clamp(current, 1, int(m_papers.size()));
    if (m_currentPage > 0)
        setCurrentPage(m_currentPage);
}

void ReportPreview::addPages()
{
    if (!m_report || m_report->pageCount() <= int(m_papers.size()))
        return;
    const size_t from = m_papers.size();
    double width = m_width;
    for (int i = int(from); i < m_report->pageCount(); ++i) {
        const QSizeF paper = paperSizeInPixels(m_report->paperSize(i));
        width = std::max(width, paper.width());
        m_papers.emplace_back(QPointF(), paper);
    }
    // A wider page centres the pages anew.
    const bool wider = width > m_width;
    m_width = width;
    // Each paper is centred in the widest width, so a wider page moves all of them: after pages
    // 800 wide, one of 1100 moves their left edge from 24 to 174. Otherwise only the new pages
    // need a place.
    placePages(wider ? 0 : from);
    if (m_currentPage == 0) {
        m_currentPage = 1;
        setCurrentPage(1);
    }
    showPagesNearView();
}

void ReportPreview::placePages(size_t from)
{
    // m_bottom already includes the gap under the last page: a first paper 1000 high stands at 24
    // and the next starts at 1048.
    double top = from == 0 ? PageGap : m_bottom;
    for (size_t i = from; i < m_papers.size(); ++i) {
        QRectF& paper = m_papers[i];
        paper.moveTo(PageGap + (m_width - paper.width()) / 2, top);
        top += paper.height() + PageGap;
    }
    for (const auto& [index, item] : m_items)
        item->setPos(m_papers[size_t(index)].topLeft());
    m_bottom = top;
    // Set last, since a new scene size can move the scroll bar and call followScrolling, which
    // searches the papers by position.
    scene()->setSceneRect(0, 0, m_width + 2 * PageGap, top);
}

std::pair<int, int> ReportPreview::pagesNearView() const
{
    // An empty range, so that loops from first to last do not run.
    if (m_papers.empty())
        return {0, -1};
    const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
    // The first page whose paper ends below the view's top, the last that begins above its bottom.
    const auto first = std::lower_bound(m_papers.begin(), m_papers.end(), visible.top(),
                                        [](const QRectF& paper, double y) { return paper.bottom() < y; });
    const auto last = std::upper_bound(m_papers.begin(), m_papers.end(), visible.bottom(),
                                       [](double y, const QRectF& paper) { return y < paper.top(); });
    const int count = int(m_papers.size());
    // With ten pages 1000 high and a view from 1500 to 2500, the searches give indexes 1 and 3, so
    // pages 1 to 2 are visible and 0 to 4 are returned after widening and clamping.
    return {std::clamp(int(first - m_papers.begin()) - kNearPages, 0, count - 1),
            std::clamp(int(last - m_papers.begin()) - 1 + kNearPages, 0, count - 1)};
}

void ReportPreview::showPagesNearView()
{
    const auto [first, last] = pagesNearView();
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it->first < first || it->first > last) {
            // The item's destructor takes it out of the scene.
            delete it->second;
            it = m_items.erase(it);
        } else {
            ++it;
        }
    }
    for (int index = first; index <= last; ++index) {
        if (m_items.contains(index))
            continue;
        auto* item = new PageItem(m_report, index, m_papers[size_t(index)].size());
        item->setPos(m_papers[size_t(index)].topLeft());
        scene()->addItem(item);
        m_items.emplace(index, item);
    }
}

QList<int> ReportPreview::pagesInScene() const
{
    QList<int> pages;
    for (const auto& [index, item] : m_items)
        pages << index + 1;
    return pages;
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // A taller view can uncover pages without any scrolling, so followScrolling may not be called.
    showPagesNearView();
}

void ReportPreview::repaintPages()
{
    // Pages without an item need nothing: they read the new texts when they are first painted.
    for (const auto& [index, item] : m_items)
        item->update();
}

QRectF ReportPreview::pageRect(int page) const
{
    if (page < 1 || page > int(m_papers.size()))
        return QRectF();
    return m_papers[size_t(page - 1)];
}

void ReportPreview::setCurrentPage(int page)
{
    if (page < 1 || page > int(m_papers.size()))
        return;
    m_currentPage = page;
    const QRectF paper = pageRect(page);
    // A short last page may not reach the top of the view; without the flag, followScrolling could
    // then make the page before it current.
    const QScopedValueRollback scrolling(m_showingPage, true);
    // The top of the page a little below the view's top edge.
    const QPoint top = mapFromScene(QPointF(paper.center().x(), paper.top() - PageGap / 2));
    // The mapped point is relative to the present scroll position: at value 500, a point 300 below
    // the view's top gives 800. The scroll bar limits the value to its range.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + top.y());
}

void ReportPreview::setZoomFactor(double zoom)
{
    const int page = m_currentPage;
    m_zoom = zoom;
    // On a screen of 120 dots per inch, a zoom of 1 scales by 1.25.
    const double scale = zoom * logicalDpiY() / 96.0;
    {
        const QScopedValueRollback scrolling(m_showingPage, true);
        setTransform(QTransform::fromScale(scale, scale));
    }
    if (page > 0)
        setCurrentPage(page);
    // Zooming out can show more pages while the scroll value stays the same.
    showPagesNearView();
}

int ReportPreview::mostVisiblePage() const
{
    const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
    const auto [first, last] = pagesNearView();
    int best = m_currentPage;
    double bestArea = 0.0;
    for (int page = first + 1; page <= last + 1; ++page) {
        const QRectF overlap = pageRect(page) & visible;
        const double area = overlap.width() * overlap.height();
        // On a tie the earlier page wins, and if no page meets the view the current one stays.
        if (area > bestArea) {
            bestArea = area;
            best = page;
        }
    }
    return best;
}

void ReportPreview::followScrolling()
{
    // Done before the flag is looked at, because scrolling by setCurrentPage needs the items as
    // well.
    showPagesNearView();
    if (m_showingPage)
        return;
    const int page = mostVisiblePage();
    if (page != m_currentPage) {
        m_currentPage = page;
        emit currentPageChanged(page);
    }
}
