/*
 * Draws the report window's toolbar icons in code, so no image files are needed.
 * reportToolbarIcon() has draw() paint the icon at two sizes, and draw() picks the helper for the
 * requested value. The helpers use fixed coordinates on a 32 by 32 grid that draw() scales to the
 * real size. They set the pen and brush they need and do not restore them, which works because
 * each pixmap has its own painter and one helper call.
 */
#include "core/report/report_toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor Ink(0x2F, 0x55, 0x97);
const QColor Dark(0x40, 0x40, 0x40);

void magnifier(QPainter& p, bool plus)
{
    // The handle goes first, so that the lens painted afterwards covers its inner end.
    p.setPen(QPen(Dark, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(27, 27));
    p.setPen(QPen(Ink, 2.5));
    p.setBrush(QColor(0xDD, 0xEB, 0xF7));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    // The horizontal stroke is the minus sign; a plus only adds the vertical one.
    p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
    if (plus)
        p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
}

// A triangle pointing left or right, with a bar at its tip for the first and last page.
void arrow(QPainter& p, bool right, bool bar)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    QPolygonF triangle;
    if (right)
        triangle << QPointF(10, 6) << QPointF(10, 26) << QPointF(23, 16);
    else
        triangle << QPointF(22, 6) << QPointF(22, 26) << QPointF(9, 16);
    // Moves the triangle away from the bar. Pointing right, its tip goes from 23 to 21 and the bar
    // starts at 22; pointing left, the tip goes from 9 to 11 and the bar ends at 10.
    if (bar)
        triangle.translate(right ? -2 : 2, 0);
    p.drawPolygon(triangle);
    if (bar)
        p.drawRect(right ? QRectF(22, 6, 3.5, 20) : QRectF(6.5, 6, 3.5, 20));
}

void printer(QPainter& p)
{
    p.setPen(QPen(Dark, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(0x70, 0x70, 0x70));
    p.drawRoundedRect(QRectF(4, 11, 24, 12), 2, 2);
    p.setBrush(Qt::white);
    // Painted after the body, so the printed sheet appears to come out in front of it.
    p.drawRect(QRectF(9, 18, 14, 10));
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    p.drawLine(QPointF(11, 22), QPointF(21, 22));
    p.drawLine(QPointF(11, 25), QPointF(19, 25));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7C, 0xD6, 0x5A));
    p.drawEllipse(QPointF(24.5, 14.5), 1.3, 1.3);
}

// A page with a folded corner and a coloured label across it.
void document(QPainter& p, const QColor& colour, const QString& label)
{
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(3, 14, 21, 10), 1.5, 1.5);
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size is in grid units, not screen pixels: the painter's scale makes it 16 pixels high in
    // the 64 pixel icon.
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 14, 21, 10), Qt::AlignCenter, label);
}

void close(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0x39, 0x2B));
    p.drawEllipse(QPointF(16, 16), 12, 12);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

QPixmap draw(ReportToolbarIcon icon, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined, so it has to be cleared before drawing; transparent
    // lets the toolbar show through around the shape.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // For a size of 64 the factor is 2, so a point at (16, 16) lands on (32, 32), the centre
    // again.
    p.scale(size / 32.0, size / 32.0);
    switch (icon) {
    case ReportToolbarIcon::ZoomIn:
        magnifier(p, true);
        break;
    case ReportToolbarIcon::ZoomOut:
        magnifier(p, false);
        break;
    case ReportToolbarIcon::First:
        arrow(p, false, true);
        break;
    case ReportToolbarIcon::Previous:
        arrow(p, false, false);
        break;
    case ReportToolbarIcon::Next:
        arrow(p, true, false);
        break;
    case ReportToolbarIcon::Last:
        arrow(p, true, true);
        break;
    case ReportToolbarIcon::Print:
        printer(p);
        break;
    case ReportToolbarIcon::Pdf:
        document(p, QColor(0xC0, 0x39, 0x2B), QStringLiteral("PDF"));
        break;
    case ReportToolbarIcon::Spreadsheet:
        document(p, QColor(0x1D, 0x6F, 0x42), QStringLiteral("XLS"));
        break;
    case ReportToolbarIcon::Close:
        close(p);
        break;
    }
    return pixmap;
}

} // namespace

QIcon reportToolbarIcon(ReportToolbarIcon icon)
{
    QIcon out;
    out.addPixmap(draw(icon, 32));
    // The larger pixmap is drawn anew rather than enlarged, so QIcon has a sharp one to choose on
    // high-density screens.
    out.addPixmap(draw(icon, 64));
    return out;
}
