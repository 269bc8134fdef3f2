#include "core/report/report_renderer.h"

#include <cmath>
#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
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
    // Letters stay letters, never joined into a ligature glyph: the text of a PDF then reads as
    // printed and a search for "Ofis" finds it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QTextOption textOption(const ReportObjectStyle& s)
{
    QTextOption option(s.justify ? (s.alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignJustify
                                 : s.alignment);
    option.setWrapMode(s.wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    return option;
}

// A text's lines laid out in a width: drawn and measured alike, so that a text grown to
// its measured height shows all its lines.
class TextBlock {
public:
    TextBlock(QString text, const QFont& font, const ReportObjectStyle& style, double width,
              QPaintDevice* device)
        : m_layout(text.replace(u'\n', QChar::LineSeparator), font, device)
    {
        m_layout.setTextOption(textOption(style));
        m_layout.setCacheEnabled(true);
        const double leading = QFontMetricsF(m_layout.font(), device).leading();
        m_layout.beginLayout();
        double y = 0.0;
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            line.setLineWidth(width);
            if (line.lineNumber() > 0)
                y += leading;
            line.setPosition(QPointF(0.0, y));
            y += line.height();
            m_width = std::max(m_width, line.naturalTextWidth());
        }
        m_layout.endLayout();
        m_height = y;
    }

    double height() const { return m_height; }
    double naturalWidth() const { return m_width; }

    // The ink of the glyphs as `draw` places them in `box`.
    QRectF bounds(const QRectF& box, Qt::Alignment alignment) const
    {
        QRectF out;
        for (int i = 0; i < m_layout.lineCount(); ++i)
            for (const QGlyphRun& run : m_layout.lineAt(i).glyphRuns())
                out |= run.boundingRect();
        return out.isNull() ? out : out.translated(box.left(), top(box, alignment));
    }

    // Within `box`, aligned vertically as the style says; each line is aligned in its width.
    void draw(QPainter& painter, const QRectF& box, Qt::Alignment alignment) const
    {
        m_layout.draw(&painter, QPointF(box.left(), top(box, alignment)));
    }

private:
    double top(const QRectF& box, Qt::Alignment alignment) const
    {
        if (alignment & Qt::AlignVCenter)
            return box.top() + (box.height() - m_height) / 2;
        if (alignment & Qt::AlignBottom)
            return box.top() + box.height() - m_height;
        return box.top();
    }

    QTextLayout m_layout;
    double m_height = 0.0;
    double m_width = 0.0;
};

// The fonts of one page, made once each: a page repeats a few styles many times.
class PageFonts {
public:
    explicit PageFonts(double deviceDpi) : m_dpi(deviceDpi) {}
    const QFont& of(const ReportFont& f)
    {
        auto it = m_fonts.constFind(&f);
        if (it == m_fonts.cend())
            it = m_fonts.insert(&f, deviceFont(f, m_dpi));
        return *it;
    }

private:
    double m_dpi;
    QHash<const ReportFont*, QFont> m_fonts;
};

void paintText(QPainter& painter, const PreparedObject& o, PageFonts& fonts)
{
    const ReportObjectStyle& s = o.style();
    if (s.fill.isValid())
        painter.fillRect(o.rect, s.fill);
    if (!o.text.isEmpty()) {
        const QRectF box = o.rect.adjusted(s.gapX, s.gapY, -s.gapX, -s.gapY);
        const TextBlock block(o.text, fonts.of(s.font), s, box.width(), painter.device());
        // Text beyond the box is cut off; clipping only where it is needed keeps PDF pages small.
        const bool overflows =
            block.height() > box.height() + 0.5 || block.naturalWidth() > box.width() + 0.5;
        if (overflows)
            painter.setClipRect(o.rect);
        painter.setPen(s.font.color);
        block.draw(painter, box, s.alignment);
        if (overflows)
            painter.setClipping(false);
    }
    paintFrame(painter, o.rect, s.frame);
}

void paintPicture(QPainter& painter, const PreparedObject& o)
{
    const QImage& picture = o.picture();
    if (!picture.isNull()) {
        QSizeF size = picture.size();
        size.scale(o.rect.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(o.rect.center());
        painter.drawImage(target, picture);
    }
    paintFrame(painter, o.rect, o.style().frame);
}

// Qt's PDF engine, which also prints, takes two blocks of 10 MB for every page it writes.
// By default the C library maps such blocks afresh each time (or gives the heap back after
// them), which costs more than drawing the page; keep them in the heap instead.
void keepLargeBlocksInHeap()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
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

namespace {

// Texts are measured on a device of 96 dots per inch, where template pixels are device pixels.
QImage* measuringDevice()
{
    thread_local QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}

} // namespace

double textHeight(const QString& text, const ReportObjectStyle& style, double width)
{
    const double inner = std::max(0.0, width - 2 * style.gapX);
    const double lines =
        text.isEmpty()
            ? 0.0
            : TextBlock(text, deviceFont(style.font, 96.0), style, inner, measuringDevice()).height();
    return std::ceil(lines + 2 * style.gapY - 0.01);
}

QRectF textBounds(const QString& text, const ReportObjectStyle& style, const QRectF& rect)
{
    if (text.isEmpty())
        return {};
    const QRectF box = rect.adjusted(style.gapX, style.gapY, -style.gapX, -style.gapY);
    return TextBlock(text, deviceFont(style.font, 96.0), style, box.width(), measuringDevice())
        .bounds(box, style.alignment);
}

void paintPage(QPainter& painter, const PreparedPage& page, double deviceDpi)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    PageFonts fonts(deviceDpi);
    for (const PreparedObject& o : page.objects) {
        const ReportObjectStyle& style = o.style();
        switch (o.kind()) {
        case ReportObject::Kind::Text:
            paintText(painter, o, fonts);
            break;
        case ReportObject::Kind::Line:
            if (style.frame.width > 0 && style.frame.color.isValid()) {
                painter.setPen(framePen(style.frame));
                painter.drawLine(o.rect.topLeft(), o.rect.bottomRight());
            }
            break;
        case ReportObject::Kind::Rectangle:
            if (style.fill.isValid())
                painter.fillRect(o.rect, style.fill);
            paintFrame(painter, o.rect, style.frame);
            break;
        case ReportObject::Kind::Picture:
            paintPicture(painter, o);
            break;
        }
    }
}

bool paintReport(QPagedPaintDevice& device, const PreparedReport& report,
                 const std::function<bool(int pagesDone)>& pageDone)
{
    if (report.pages.isEmpty())
        return true;
    keepLargeBlocksInHeap();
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
        if (pageDone && !pageDone(int(i + 1))) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

} // namespace ReportRenderer
