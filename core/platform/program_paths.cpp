/*
 * Keeps one root folder for the whole process and builds cleaned paths below it.
 */
#include "core/platform/program_paths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& rootStorage()
{
    static QString root;
    return root;
}
} // namespace

namespace ProgramPaths {

QString root()
{
    // Until a root is set, or after an empty one is, the program's own folder serves.
    if (rootStorage().isEmpty())
        return QCoreApplication::applicationDirPath();
    return rootStorage();
}

void setRoot(const QString& root)
{
    rootStorage() = QDir::cleanPath(root);
}

QString rootAboveProgram()
{
    // A program in /opt/app/bin gives /opt/app.
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    return dir.absolutePath();
}

QString below(const QString& folder, const QString& relative)
{
    QString rel = relative;
    // "Temp\a.txt" below "/srv" gives "/srv/Temp/a.txt".
    rel.replace(u'\\', u'/');
    return QDir::cleanPath(folder + u'/' + rel);
}

QString local(const QString& relative)
{
    return below(root(), relative);
}

bool ensureFolder(const QString& path)
{
    return QDir().mkpath(path);
}

} // namespace ProgramPaths
