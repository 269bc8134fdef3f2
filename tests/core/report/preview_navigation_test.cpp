/*
 * Checks that the preview's zoom moves in steps of 0.25 down to a floor of 0.25, and that its page
 * stays between 1 and the page count, or at 0 without pages.
 */
#include "core/report/preview_navigation.h"

#include <gtest/gtest.h>

TEST(PreviewNavigation, ZoomStepsByAQuarterAndNeverBelowAQuarter)
{
    PreviewNavigation n;
    EXPECT_DOUBLE_EQ(n.zoom(), 1.0);
    n.zoomIn();
    EXPECT_DOUBLE_EQ(n.zoom(), 1.25);
    // From 1.25 four steps reach 0.25; the other six must change nothing.
    for (int i = 0; i < 10; ++i)
        n.zoomOut();
    EXPECT_DOUBLE_EQ(n.zoom(), 0.25);
    n.zoomIn();
    EXPECT_DOUBLE_EQ(n.zoom(), 0.5);
    n.setZoom(0); // the hidden button's "zoom 0"
    EXPECT_DOUBLE_EQ(n.zoom(), 0.25);
    n.setZoom(8);
    n.zoomIn();
    EXPECT_DOUBLE_EQ(n.zoom(), 8.25); // no upper bound of its own
}

TEST(PreviewNavigation, PagingStopsAtTheEnds)
{
    PreviewNavigation n;
    n.next();
    EXPECT_EQ(n.page(), 0); // no pages
    n.setPageCount(3);
    EXPECT_EQ(n.page(), 1);
    n.previous();
    EXPECT_EQ(n.page(), 1);
    n.last();
    EXPECT_EQ(n.page(), 3);
    n.next();
    EXPECT_EQ(n.page(), 3);
    n.previous();
    EXPECT_EQ(n.page(), 2);
    n.first();
    EXPECT_EQ(n.page(), 1);
    n.last();
    n.setPageCount(2); // a new preparation with fewer pages
    EXPECT_EQ(n.page(), 2);
}
