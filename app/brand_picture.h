#pragma once

#include <QPixmap>
#include <QSize>

// The product's picture (splash, about, login and the main window's background).
QPixmap brandPicture(const QSize& size);
