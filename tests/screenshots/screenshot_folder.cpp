/*
 * Creates the target folder on construction and writes window grabs into it as PNG files, noting
 * an empty grab or failed write instead of stopping.
 */
#include "tests/screenshots/screenshot_folder.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

ScreenshotFolder::ScreenshotFolder(QString path) : m_path(std::move(path))
{
    QDir().mkpath(m_path);
}

void ScreenshotFolder::save(QWidget& window, const QString& name)
{
    const QPixmap shot = window.grab();
    if (shot.isNull() || !shot.save(m_path + u'/' + name + QStringLiteral(".png")))
        fail(name + QStringLiteral(".png not written"));
}
