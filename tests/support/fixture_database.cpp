#include "tests/support/fixture_database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "core/data/database_creation.h"
#include "tests/support/embedded_engine.h"

namespace FixtureDatabase {

ConnectOptions login()
{
    return ConnectOptions().user("SYSDBA");
}

// CTest runs every case in a process of its own, so the template is made once per build
// of the test binary and shared by its processes: named by the binary's size and time,
// made under a lock and a temporary name, and read-only once made. Tests only copy it.
QString templatePath()
{
    static const QString path = [] {
        useEmbeddedEngine();
        const QFileInfo binary(QCoreApplication::applicationFilePath());
        const QString folder = binary.absolutePath() + QStringLiteral("/fixtures");
        QDir().mkpath(folder);
        const QString prefix = binary.fileName() + u'-';
        const QString name =
            prefix +
            QStringLiteral("%1-%2.gdb").arg(binary.size()).arg(binary.lastModified().toMSecsSinceEpoch());
        const QString p = folder + u'/' + name;
        if (QFileInfo::exists(p))
            return p;

        QLockFile lock(folder + u'/' + binary.fileName() + QStringLiteral(".lock"));
        lock.setStaleLockTime(0); // a slow build of the template is no stale lock; a dead holder is
        lock.lock();
        if (!QFileInfo::exists(p)) {
            for (const QString& older :
                 QDir(folder).entryList({prefix + QStringLiteral("*.gdb")}, QDir::Files))
                QFile::remove(folder + u'/' + older);
            createSuiteDatabaseFile(p, login(), kAdministrator, kAdministratorPassword);
            QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup);
        }
        return p;
    }();
    return path;
}

QString copyInto(const TempFolder& folder, const QString& name)
{
    const QString target = folder.file(name);
    QFile::remove(target);
    QFile::copy(templatePath(), target);
    QFile::setPermissions(target,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return target;
}

} // namespace FixtureDatabase

FixtureTest::FixtureTest() : m_path(FixtureDatabase::copyInto(m_folder))
{
    m_dmod.connect(m_path, FixtureDatabase::login());
}
