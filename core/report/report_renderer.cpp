#include "core/report/report_renderer.h"

#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>

#include "core/report/prepared_report.h"

namespace ReportRenderer {

namespace {

QPen framePen(const ReportFrame& frame)
{
    QPen pen(frame.color.isValid() ? frame.color : QColor(Qt::black));
    pen.setWidthF(frame.width);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

void paintFrame(QPainter& painter, const QRectF& r, const ReportFrame& frame)
{
    if (frame.sides == 0 || frame.width <= 0 || !frame.color.isValid())
        return;
    painter.setPen(framePen(frame));
    if (frame.sides & ReportFrame::Left)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.sides & ReportFrame::Right)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (frame.sides & ReportFrame::Top)
        painter.drawLine(r.topLeft(), r.topRight());
    if (frame.sides & ReportFrame::Bottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

// Point sizes are resolved against the device, while the painter is already scaled from
// template pixels to the device: shrink the size by that scale so the text keeps its size.
QFont deviceFont(const ReportFont& f, double deviceDpi)
{
    QFont font(f.family);
    font.setPointSizeF(f.pointSize * 96.0 / deviceDpi);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paintText(QPainter& painter, const PreparedObject& o, double deviceDpi)
{
    const ReportObjectStyle& s = o.style;
    if (s.fill.isValid())
        painter.fillRect(o.rect, s.fill);
    if (!o.text.isEmpty()) {
        painter.save();
        painter.setClipRect(o.rect);
        painter.setFont(deviceFont(s.font, deviceDpi));
        painter.setPen(s.font.color);
        QTextOption option(s.justify ? (s.alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignJustify
                                     : s.alignment);
        option.setWrapMode(s.wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        painter.drawText(o.rect.adjusted(s.gapX, s.gapY, -s.gapX, -s.gapY), o.text, option);
        painter.restore();
    }
    paintFrame(painter, o.rect, s.frame);
}

void paintPicture(QPainter& painter, const PreparedObject& o)
{
    if (!o.picture.isNull()) {
        QSizeF size = o.picture.size();
        size.scale(o.rect.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(o.rect.center());
        painter.drawImage(target, o.picture);
    }
    paintFrame(painter, o.rect, o.style.frame);
}

QPageLayout layoutOf(const PreparedPage& page)
{
    const QSizeF mm = page.paperSize;
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter);
    QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

} // namespace

void paintPage(QPainter& painter, const PreparedPage& page, double deviceDpi)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PreparedObject& o : page.objects) {
        switch (o.kind) {
        case ReportObject::Kind::Text:
            paintText(painter, o, deviceDpi);
            break;
        case ReportObject::Kind::Line:
            if (o.style.frame.width > 0 && o.style.frame.color.isValid()) {
                painter.setPen(framePen(o.style.frame));
                painter.drawLine(o.rect.topLeft(), o.rect.bottomRight());
            }
            break;
        case ReportObject::Kind::Rectangle:
            if (o.style.fill.isValid())
                painter.fillRect(o.rect, o.style.fill);
            paintFrame(painter, o.rect, o.style.frame);
            break;
        case ReportObject::Kind::Picture:
            paintPicture(painter, o);
            break;
        }
    }
}

bool paintReport(QPagedPaintDevice& device, const PreparedReport& report)
{
    if (report.pages.isEmpty())
        return true;
    device.setPageLayout(layoutOf(report.pages.first()));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (qsizetype i = 0; i < report.pages.size(); ++i) {
        const PreparedPage& page = report.pages[i];
        if (i > 0) {
            // A printer keeps one paper size while printing; only a PDF writer changes it.
            if (const QPageLayout layout = layoutOf(page); !layout.isEquivalentTo(device.pageLayout()))
                device.setPageLayout(layout);
            device.newPage();
        }
        const double dpiX = painter.device()->logicalDpiX();
        const double dpiY = painter.device()->logicalDpiY();
        painter.save();
        painter.resetTransform();
        painter.scale(dpiX / 96.0, dpiY / 96.0);
        paintPage(painter, page, dpiY);
        painter.restore();
    }
    return painter.end();
}

} // namespace ReportRenderer
