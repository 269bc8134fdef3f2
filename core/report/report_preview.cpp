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
    PageItem(const PreparedReport* report, int index)
        : m_report(report), m_index(index), m_paper(QPointF(), paperSizeInPixels(report->paperSize(index)))
    {
        setCacheMode(DeviceCoordinateCache);
    }

    QRectF paper() const { return m_paper; }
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
    scene()->clear();
    m_pages.clear();
    m_width = 0.0;
    m_bottom = PageGap;
    scene()->setSceneRect(QRectF());
    const int current = m_currentPage;
    addPages();
    m_currentPage = m_pages.isEmpty() ? 0 : std::clamp(current, 1, int(m_pages.size()));
    if (m_currentPage > 0)
        setCurrentPage(m_currentPage);
}

void ReportPreview::addPages()
{
    if (!m_report || m_report->pageCount() <= m_pages.size())
        return;
    const qsizetype from = m_pages.size();
    double width = m_width;
    for (int i = int(from); i < m_report->pageCount(); ++i) {
        auto* item = new PageItem(m_report, i);
        width = std::max(width, item->paper().width());
        scene()->addItem(item);
        m_pages << item;
    }
    // A wider page centres the pages anew.
    const bool wider = width > m_width;
    m_width = width;
    placePages(wider ? 0 : from);
    if (m_currentPage == 0) {
        m_currentPage = 1;
        setCurrentPage(1);
    }
}

void ReportPreview::placePages(qsizetype from)
{
    double top = from == 0 ? PageGap : m_bottom;
    for (qsizetype i = from; i < m_pages.size(); ++i) {
        auto* item = static_cast<PageItem*>(m_pages[i]);
        item->setPos(PageGap + (m_width - item->paper().width()) / 2, top);
        top += item->paper().height() + PageGap;
    }
    m_bottom = top;
    scene()->setSceneRect(0, 0, m_width + 2 * PageGap, top);
}

void ReportPreview::repaintPages()
{
    for (QGraphicsItem* item : std::as_const(m_pages))
        item->update();
}

QRectF ReportPreview::pageRect(int page) const
{
    if (page < 1 || page > m_pages.size())
        return QRectF();
    const auto* item = static_cast<const PageItem*>(m_pages[page - 1]);
    return item->paper().translated(item->pos());
}

void ReportPreview::setCurrentPage(int page)
{
    if (page < 1 || page > m_pages.size())
        return;
    m_currentPage = page;
    const QRectF paper = pageRect(page);
    const QScopedValueRollback scrolling(m_showingPage, true);
    // The top of the page a little below the view's top edge.
    const QPoint top = mapFromScene(QPointF(paper.center().x(), paper.top() - PageGap / 2));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + top.y());
}

void ReportPreview::setZoomFactor(double zoom)
{
    const int page = m_currentPage;
    m_zoom = zoom;
    const double scale = zoom * logicalDpiY() / 96.0;
    {
        const QScopedValueRollback scrolling(m_showingPage, true);
        setTransform(QTransform::fromScale(scale, scale));
    }
    if (page > 0)
        setCurrentPage(page);
}

int ReportPreview::mostVisiblePage() const
{
    const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
    int best = m_currentPage;
    double bestArea = 0.0;
    for (int page = 1; page <= m_pages.size(); ++page) {
        const QRectF overlap = pageRect(page) & visible;
        const double area = overlap.width() * overlap.height();
        if (area > bestArea) {
            bestArea = area;
            best = page;
        }
    }
    return best;
}

void ReportPreview::followScrolling()
{
    if (m_showingPage)
        return;
    const int page = mostVisiblePage();
    if (page != m_currentPage) {
        m_currentPage = page;
        emit currentPageChanged(page);
    }
}
