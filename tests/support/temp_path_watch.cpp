/*
 * Redirects TMPDIR for the whole process from construction to destruction and lists what appears
 * in the folder, by directory entry or by open descriptor.
 */
#include "tests/support/temp_path_watch.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

// m_scratch is declared first, so it is made under the old TMPDIR before m_path reads it.
TempPathWatch::TempPathWatch(const QString& folder)
    : m_path(folder.isEmpty() ? m_scratch.path() : folder), m_hadBefore(qEnvironmentVariableIsSet("TMPDIR")),
      m_before(qgetenv("TMPDIR"))
{
    qputenv("TMPDIR", QFile::encodeName(m_path));
}

TempPathWatch::~TempPathWatch()
{
    // A TMPDIR that was not set must be unset again, not left empty.
    if (m_hadBefore)
        qputenv("TMPDIR", m_before);
    else
        qunsetenv("TMPDIR");
}

QStringList TempPathWatch::names() const
{
    return QDir(m_path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QStringList TempPathWatch::openFiles() const
{
    QStringList out;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char link[4096];
        const ssize_t length = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), link, sizeof link);
        if (length <= 0)
            continue;
        const QString target = QFile::decodeName(QByteArray(link, qsizetype(length)));
        // The slash keeps a neighbour out: for /tmp/x, the file /tmp/xy/f does not match.
        if (target.startsWith(m_path + QLatin1Char('/')))
            out << target;
    }
    return out;
}
