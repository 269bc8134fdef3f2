#pragma once

#include <functional>

class QPainter;
class QPagedPaintDevice;
class QRectF;
class QString;
struct PreparedPage;
struct PreparedReport;
struct ReportObjectStyle;

namespace ReportRenderer {

// The height a text object needs for its text in its width, gaps included, as paintPage
// wraps and draws it. Safe on any thread.
double textHeight(const QString& text, const ReportObjectStyle& style, double width);

// Where the ink of a text stands when paintPage draws it in an object's rectangle, aligned as
// the style says and before what lies beyond the rectangle is cut off; null for a text without
// ink. Safe on any thread.
QRectF textBounds(const QString& text, const ReportObjectStyle& style, const QRectF& rect);

// Paints one page. The painter's coordinates must be template pixels (96 per inch) from
// the paper's corner; `deviceDpi` is the device's resolution, which fonts are sized against.
void paintPage(QPainter& painter, const PreparedPage& page, double deviceDpi);

// Paints every page on a printer or PDF writer, each on its own paper size with no margins.
// Nothing is painted for a report without pages. False when the device could not be opened
// or `pageDone` (told the pages painted so far) answered false to stop.
bool paintReport(QPagedPaintDevice& device, const PreparedReport& report,
                 const std::function<bool(int pagesDone)>& pageDone = {});

} // namespace ReportRenderer
