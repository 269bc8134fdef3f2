/*
 * Builds a frameless splash window with a picture above a red loading text, then centres it on the
 * primary screen.
 */
#include "app/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "app/brand_picture.h"

TAcilisF::TAcilisF(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    Image1 = new QLabel;
    Image1->setFixedSize(249, 253);
    Image1->setPixmap(brandPicture(QSize(249, 253)));

    Label1 = new QLabel(QStringLiteral("Yükleniyor..."));
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setStyleSheet(QStringLiteral("color: red;"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(Label1);
    adjustSize();
    // Runs after adjustSize(), as the centring needs the final size. In a 1920x1040 area a 269x300
    // window goes to (959-134, 519-149) = (825, 370).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
