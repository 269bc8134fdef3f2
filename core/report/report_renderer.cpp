#include "core/report/report_renderer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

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
#include <QRawFont>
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
    // The lines' glyphs, placed from an origin of (0, 0) at the top-left of the box.
    QList<QGlyphRun> glyphRuns() const { return m_layout.glyphRuns(); }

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

// Frame lines gathered over a stretch of a page and drawn with one call per pen. Lines that
// touch or overlap along one horizontal or vertical line become one: the cells of a table
// share their sides, and with an opaque pen and square caps the joined line covers the same.
class LineBatch {
public:
    void add(const QPen& pen, const QLineF& line)
    {
        auto it = std::find_if(m_pens.begin(), m_pens.end(), [&](const PenLines& p) { return p.pen == pen; });
        if (it == m_pens.end())
            it = m_pens.insert(m_pens.end(), PenLines{pen, {}});
        it->lines << line;
    }

    void draw(QPainter& painter)
    {
        for (PenLines& p : m_pens) {
            painter.setPen(p.pen);
            if (p.pen.color().alpha() == 255 && p.pen.capStyle() == Qt::SquareCap) {
                painter.drawLines(joined(p.lines));
            } else {
                // Where lines overlap, a translucent pen darkens what each draws.
                for (const QLineF& line : std::as_const(p.lines))
                    painter.drawLine(line);
            }
        }
        m_pens.clear();
    }

    bool isEmpty() const { return m_pens.isEmpty(); }

private:
    struct PenLines {
        QPen pen;
        QList<QLineF> lines;
    };

    // A line on one axis: its place across and its extent along the axis.
    struct Span {
        double across;
        double from;
        double to;
    };

    static QList<QLineF> joined(const QList<QLineF>& lines)
    {
        constexpr double Tolerance = 1e-6;
        QList<Span> horizontal;
        QList<Span> vertical;
        QList<QLineF> out;
        for (const QLineF& l : lines) {
            if (std::abs(l.y1() - l.y2()) < Tolerance)
                horizontal.append({l.y1(), std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2())});
            else if (std::abs(l.x1() - l.x2()) < Tolerance)
                vertical.append({l.x1(), std::min(l.y1(), l.y2()), std::max(l.y1(), l.y2())});
            else
                out << l;
        }
        const auto join = [&](QList<Span>& spans, bool isHorizontal) {
            std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
                return a.across != b.across ? a.across < b.across : a.from < b.from;
            });
            for (qsizetype i = 0; i < spans.size();) {
                Span s = spans[i];
                for (++i; i < spans.size() && std::abs(spans[i].across - s.across) < Tolerance &&
                          spans[i].from <= s.to + Tolerance;
                     ++i)
                    s.to = std::max(s.to, spans[i].to);
                out << (isHorizontal ? QLineF(s.from, s.across, s.to, s.across)
                                     : QLineF(s.across, s.from, s.across, s.to));
            }
        };
        join(horizontal, true);
        join(vertical, false);
        return out;
    }

    QList<PenLines> m_pens;
};

// Glyphs of texts gathered over a stretch of a page and drawn with one call per font and
// colour, instead of one call, with its own state, for every text.
class GlyphBatch {
public:
    void add(const QGlyphRun& run, const QColor& color, const QPointF& origin)
    {
        const QRawFont font = run.rawFont();
        auto it = std::find_if(m_runs.begin(), m_runs.end(),
                               [&](const Glyphs& g) { return g.color == color && g.font == font; });
        if (it == m_runs.end())
            it = m_runs.insert(m_runs.end(), Glyphs{font, color, {}, {}});
        it->indexes << run.glyphIndexes();
        for (const QPointF& p : run.positions())
            it->positions << p + origin;
    }

    void draw(QPainter& painter)
    {
        for (const Glyphs& g : std::as_const(m_runs)) {
            QGlyphRun run;
            run.setRawFont(g.font);
            run.setGlyphIndexes(g.indexes);
            run.setPositions(g.positions);
            painter.setPen(g.color);
            painter.drawGlyphRun(QPointF(), run);
        }
        m_runs.clear();
    }

private:
    struct Glyphs {
        QRawFont font;
        QColor color;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    QList<Glyphs> m_runs;
};

// A text laid out in its box, as its glyphs.
struct TextGlyphs {
    QList<QGlyphRun> runs;
    double height = 0.0;
    double naturalWidth = 0.0;
    bool decorated = false; // underlined or struck out: drawn run by run
};

struct TextKey {
    const ReportObjectStyle* style;
    double width;
    QString text;
    bool operator==(const TextKey&) const = default;
};

size_t qHash(const TextKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.style, key.width, key.text);
}

// Paints the objects of pages on one device. Fonts and the glyphs of texts laid out stay from
// page to page, as long lists repeat most of their texts; texts and frame lines are gathered
// and drawn together until something is painted that could cover them.
class PagePainter {
public:
    PagePainter(QPainter& painter, double deviceDpi) : m_painter(painter), m_dpi(deviceDpi) {}

    void paint(const PreparedPage& page)
    {
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        m_painter.setRenderHint(QPainter::TextAntialiasing, true);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        for (const PreparedObject& o : page.objects) {
            const ReportObjectStyle& style = o.style();
            switch (o.kind()) {
            case ReportObject::Kind::Text:
                paintText(o);
                break;
            case ReportObject::Kind::Line:
                if (style.frame.width > 0 && style.frame.color.isValid())
                    m_lines.add(framePen(style.frame), QLineF(o.rect.topLeft(), o.rect.bottomRight()));
                break;
            case ReportObject::Kind::Rectangle:
                if (style.fill.isValid()) {
                    flush();
                    m_painter.fillRect(o.rect, style.fill);
                }
                addFrame(o.rect, style.frame);
                break;
            case ReportObject::Kind::Picture:
                paintPicture(o);
                break;
            }
        }
        flush();
    }

private:
    const QFont& fontOf(const ReportFont& f)
    {
        auto it = m_fonts.constFind(&f);
        if (it == m_fonts.cend())
            it = m_fonts.insert(&f, deviceFont(f, m_dpi));
        return *it;
    }

    const TextGlyphs& glyphsOf(const QString& text, const ReportObjectStyle& style, double width)
    {
        // Bounded: a list of a million rows holds many texts that come once.
        constexpr qsizetype MaxTexts = 20000;
        TextKey key{&style, width, text};
        auto it = m_texts.constFind(key);
        if (it != m_texts.cend())
            return *it;
        if (m_texts.size() >= MaxTexts)
            m_texts.clear();
        const TextBlock block(text, fontOf(style.font), style, width, m_painter.device());
        TextGlyphs glyphs;
        glyphs.runs = block.glyphRuns();
        glyphs.height = block.height();
        glyphs.naturalWidth = block.naturalWidth();
        glyphs.decorated = std::any_of(glyphs.runs.cbegin(), glyphs.runs.cend(), [](const QGlyphRun& r) {
            return r.underline() || r.overline() || r.strikeOut();
        });
        return *m_texts.insert(std::move(key), std::move(glyphs));
    }

    void paintText(const PreparedObject& o)
    {
        const ReportObjectStyle& s = o.style();
        if (s.fill.isValid()) {
            flush();
            m_painter.fillRect(o.rect, s.fill);
        }
        if (!o.text.isEmpty()) {
            const QRectF box = o.rect.adjusted(s.gapX, s.gapY, -s.gapX, -s.gapY);
            const TextGlyphs& text = glyphsOf(o.text, s, box.width());
            double top = box.top();
            if (s.alignment & Qt::AlignVCenter)
                top += (box.height() - text.height) / 2;
            else if (s.alignment & Qt::AlignBottom)
                top += box.height() - text.height;
            const QPointF origin(box.left(), top);
            // Text beyond the box is cut off; clipping only where it is needed keeps PDF pages small.
            const bool overflows = text.height > box.height() + 0.5 || text.naturalWidth > box.width() + 0.5;
            if (overflows || text.decorated) {
                flush();
                if (overflows)
                    m_painter.setClipRect(o.rect);
                m_painter.setPen(s.font.color);
                for (const QGlyphRun& run : text.runs)
                    m_painter.drawGlyphRun(origin, run);
                if (overflows)
                    m_painter.setClipping(false);
            } else {
                for (const QGlyphRun& run : text.runs)
                    m_glyphs.add(run, s.font.color, origin);
            }
        }
        addFrame(o.rect, s.frame);
    }

    void paintPicture(const PreparedObject& o)
    {
        const QImage& picture = o.picture();
        if (!picture.isNull()) {
            flush();
            QSizeF size = picture.size();
            size.scale(o.rect.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(), size);
            target.moveCenter(o.rect.center());
            m_painter.drawImage(target, picture);
        }
        addFrame(o.rect, o.style().frame);
    }

    void addFrame(const QRectF& r, const ReportFrame& frame)
    {
        if (frame.sides == 0 || frame.width <= 0 || !frame.color.isValid())
            return;
        const QPen pen = framePen(frame);
        if (frame.sides & ReportFrame::Left)
            m_lines.add(pen, QLineF(r.topLeft(), r.bottomLeft()));
        if (frame.sides & ReportFrame::Right)
            m_lines.add(pen, QLineF(r.topRight(), r.bottomRight()));
        if (frame.sides & ReportFrame::Top)
            m_lines.add(pen, QLineF(r.topLeft(), r.topRight()));
        if (frame.sides & ReportFrame::Bottom)
            m_lines.add(pen, QLineF(r.bottomLeft(), r.bottomRight()));
    }

    // Texts before the frames, as each object draws its frame over its text.
    void flush()
    {
        m_glyphs.draw(m_painter);
        m_lines.draw(m_painter);
    }

    QPainter& m_painter;
    double m_dpi;
    QHash<const ReportFont*, QFont> m_fonts;
    QHash<TextKey, TextGlyphs> m_texts;
    GlyphBatch m_glyphs;
    LineBatch m_lines;
};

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

QPageLayout layoutOf(const QSizeF& mm)
{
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
    PagePainter(painter, deviceDpi).paint(page);
}

bool paintReport(QPagedPaintDevice& device, const PreparedReport& report,
                 const std::function<bool(int pagesDone)>& pageDone)
{
    if (report.isEmpty())
        return true;
    keepLargeBlocksInHeap();
    device.setPageLayout(layoutOf(report.paperSize(0)));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    std::optional<PagePainter> pagePainter;
    for (int i = 0; i < report.pageCount(); ++i) {
        const PreparedPage page = report.page(i);
        if (i > 0) {
            // A printer keeps one paper size while printing; only a PDF writer changes it.
            if (const QPageLayout layout = layoutOf(page.paperSize);
                !layout.isEquivalentTo(device.pageLayout()))
                device.setPageLayout(layout);
            device.newPage();
        }
        const double dpiX = painter.device()->logicalDpiX();
        const double dpiY = painter.device()->logicalDpiY();
        painter.save();
        painter.resetTransform();
        painter.scale(dpiX / 96.0, dpiY / 96.0);
        if (!pagePainter)
            pagePainter.emplace(painter, dpiY);
        pagePainter->paint(page);
        painter.restore();
        if (pageDone && !pageDone(i + 1)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

} // namespace ReportRenderer
