#pragma once

class QPainter;
class QPagedPaintDevice;
struct PreparedPage;
struct PreparedReport;

namespace ReportRenderer {

// Paints one page. The painter's coordinates must be template pixels (96 per inch) from
// the paper's corner; `deviceDpi` is the device's resolution, which fonts are sized against.
void paintPage(QPainter& painter, const PreparedPage& page, double deviceDpi);

// Paints every page on a printer or PDF writer, each on its own paper size with no margins.
// Nothing is painted for a report without pages. False when the device could not be opened.
bool paintReport(QPagedPaintDevice& device, const PreparedReport& report);

} // namespace ReportRenderer
