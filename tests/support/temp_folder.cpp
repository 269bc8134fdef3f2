/*
 * Builds paths below one temporary folder and writes or reads whole files there; both directions
 * go through file(), so names are relative to the folder.
 */
#include "tests/support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempFolder::TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/tulvanex-test-XXXXXX")) {}

QString TempFolder::file(const QString& name) const
{
    return m_dir.filePath(name);
}

QString TempFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString p = file(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return p;
}

QByteArray TempFolder::read(const QString& name) const
{
    QFile f(file(name));
    // A missing file and an empty one both give empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
