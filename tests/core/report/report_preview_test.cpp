#include "core/report/report_preview.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

#include "core/report/prepared_report.h"
#include "core/report/report_template.h"

namespace {

// A long report keeps only the pages in and near the view as items of the scene, whatever page
// is shown: the items of every page were 1 KB each, over 100 MB for 100,000 pages.
TEST(ReportPreview, OnlyThePagesNearTheViewAreItems)
{
    constexpr int kPages = 3000;
    PreparedReport report(std::make_shared<ReportTemplate>());
    for (int i = 0; i < kPages; ++i) {
        PreparedPage page;
        page.paperSize = i % 2 ? QSizeF(297, 210) : QSizeF(210, 297);
        report.addPage(page);
    }
    ReportPreview preview;
    preview.resize(900, 700);
    preview.show();
    preview.setReport(&report);
    QApplication::processEvents();
    ASSERT_EQ(preview.pageCount(), kPages);
    for (const int page : {1, 1500, kPages, 2}) {
        SCOPED_TRACE(page);
        preview.setCurrentPage(page);
        QApplication::processEvents();
        const QList<int> items = preview.pagesInScene();
        EXPECT_LE(items.size(), 8);
        EXPECT_TRUE(items.contains(page));
        EXPECT_EQ(preview.scene()->items().size(), items.size());
        EXPECT_LT(preview.pageRect(page).bottom(),
                  page < kPages ? preview.pageRect(page + 1).top() : preview.scene()->sceneRect().bottom());
    }
    // Scrolled by the bar, not by a page asked for.
    preview.verticalScrollBar()->setValue(preview.verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    EXPECT_NEAR(preview.currentPage(), kPages / 2, 2);
    EXPECT_TRUE(preview.pagesInScene().contains(preview.currentPage()));
    // Zoomed out, every page in view is an item.
    preview.setZoomFactor(0.1);
    QApplication::processEvents();
    const QRectF visible = preview.mapToScene(preview.viewport()->rect()).boundingRect();
    for (int page = 1; page <= kPages; ++page) {
        if (preview.pageRect(page).intersects(visible)) {
            EXPECT_TRUE(preview.pagesInScene().contains(page)) << page;
        }
    }
}

} // namespace
