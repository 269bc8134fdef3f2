/*
 * Clamps zoom and page on every change, so shrinking from 10 pages to 3 moves page 7 to 3.
 */
#include "core/report/preview_navigation.h"

#include <algorithm>

void PreviewNavigation::setZoom(double zoom)
{
    m_zoom = std::max(MinimumZoom, zoom);
}

void PreviewNavigation::setPageCount(int count)
{
    m_pageCount = std::max(0, count);
    setPage(m_page);
}

void PreviewNavigation::setPage(int page)
{
    m_page = m_pageCount == 0 ? 0 : std::clamp(page, 1, m_pageCount);
}
