/*
 * Paints the product picture afresh at the size the caller asks for: a rounded gradient card, a
 * clock face and two lines of text. Positions follow the width and height, while the clock's
 * radius, line widths and font sizes follow the shorter side, so a narrow strip and a square both
 * keep a round clock.
 */
#include "app/brand_picture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

QPixmap brandPicture(const QSize& size)
{
    QPixmap pixmap(size);
    // A new QPixmap holds undefined pixels; this fill keeps the area outside the rounded corners
    // clear.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
    background.setColorAt(1, QColor(0x0E, 0x2A, 0x52));
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 10, 10);

    // A clock face: time and attendance.
    const qreal unit = qMin(size.width(), size.height());
    const QPointF centre(size.width() / 2.0, size.height() * 0.38);
    const qreal radius = unit * 0.22;
    p.setPen(QPen(QColor(255, 255, 255, 230), unit * 0.025));
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawEllipse(centre, radius, radius);
    for (int hour = 0; hour < 12; ++hour) {
        const qreal angle = hour * M_PI / 6;
        // Hour 0 points up and the hours run clockwise, because y grows downwards: hour 3 gives
        // the direction (1, 0).
        const QPointF direction(qSin(angle), -qCos(angle));
        p.drawLine(centre + direction * radius * 0.82, centre + direction * radius * 0.95);
    }
    p.setPen(QPen(QColor(0xF2, 0xB1, 0x34), unit * 0.03, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(0, -radius * 0.7));
    p.drawLine(centre, centre + QPointF(radius * 0.5, radius * 0.1));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    // For a picture of 180 by 210 the unit is 180 and the title int(25.2) = 25 pixels high.
    title.setPixelSize(qMax(10, int(unit * 0.14)));
    p.setFont(title);
    p.setPen(Qt::white);
    const QRectF titleBox(0, size.height() * 0.64, size.width(), unit * 0.18);
    p.drawText(titleBox, Qt::AlignCenter, QStringLiteral("Tulvanex®"));

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(qMax(8, int(unit * 0.06)));
    p.setFont(subtitle);
    p.setPen(QColor(0xD6, 0xE4, 0xF5));
    const QRectF subtitleBox(0, titleBox.bottom(), size.width(), unit * 0.1);
    p.drawText(subtitleBox, Qt::AlignCenter, QStringLiteral("Personel Kontrol Sistemi"));
    return pixmap;
}
