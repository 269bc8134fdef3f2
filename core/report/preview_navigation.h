#pragma once

// The zoom and the current page of a report preview. Zoom steps by a quarter and never
// goes below a quarter; paging stops at the first and the last page. Pages count from 1;
// a preview without pages is on page 0.
class PreviewNavigation {
public:
    static constexpr double ZoomStep = 0.25;
    static constexpr double MinimumZoom = 0.25;

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void zoomIn() { setZoom(m_zoom + ZoomStep); }
    void zoomOut() { setZoom(m_zoom - ZoomStep); }

    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    // Keeps the current page when it still exists.
    void setPageCount(int count);
    void setPage(int page);
    void first() { setPage(1); }
    void previous() { setPage(m_page - 1); }
    void next() { setPage(m_page + 1); }
    void last() { setPage(m_pageCount); }

private:
    double m_zoom = 1.0;
    int m_page = 0;
    int m_pageCount = 0;
};
