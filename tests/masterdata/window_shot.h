/*
 * Saves a picture of a widget as a PNG under a screenshots folder, creating that folder first and
 * failing the calling test if grabbing or saving fails.
 */
#pragma once

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

// Renders the shown window offscreen into <build>/screenshots/<name>.png.
inline void saveWindowShot(QWidget& window, const QString& name)
{
    const QPixmap shot = window.grab();
    ASSERT_FALSE(shot.isNull());
    // The temp folder serves when the variable is unset.
    const QString folder =
        qEnvironmentVariable("TULVANEX_BUILD", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}
