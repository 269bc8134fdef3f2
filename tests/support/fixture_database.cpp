#include "tests/support/fixture_database.h"

#include <QFile>

#include "core/data/database_creation.h"
#include "tests/support/embedded_engine.h"

namespace FixtureDatabase {

ConnectOptions login()
{
    return ConnectOptions().user("SYSDBA");
}

QString templatePath()
{
    static TempFolder folder;
    static const QString path = [] {
        useEmbeddedEngine();
        const QString p = folder.file(QStringLiteral("template.gdb"));
        createSuiteDatabase(p, login(), kAdministrator, kAdministratorPassword);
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
