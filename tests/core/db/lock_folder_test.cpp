#include "core/db/firebird_client.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "tests/support/embedded_engine.h"
#include "tests/support/held_database.h"
#include "tests/support/temp_folder.h"

namespace {

// The engine's lock files of a program root lie in its own lock folder, never in the
// system-wide /tmp/firebird nor in another installation's folder.
TEST(LockFolder, EachInstallationLocksInItsOwnFolder)
{
    const QString ownRoot = useEmbeddedEngine();
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), FirebirdClient::lockFolder(ownRoot));

    TempFolder otherRoot; // another installation on this machine, in a second process
    HeldDatabase held(otherRoot.path(), otherRoot.file("Tulvanex.gdb"));
    ASSERT_TRUE(held.isHeld()) << held.errors().toStdString();

    const QString otherLocks = FirebirdClient::lockFolder(otherRoot.path());
    EXPECT_EQ(otherLocks, otherRoot.file("firebird-lock"));
    const QStringList lockFiles = QDir(otherLocks).entryList({"fb_lock_*"}, QDir::Files);
    ASSERT_FALSE(lockFiles.isEmpty()) << otherLocks.toStdString();
    for (const QString& elsewhere : {FirebirdClient::lockFolder(ownRoot), QStringLiteral("/tmp/firebird")}) {
        for (const QString& name : lockFiles)
            EXPECT_FALSE(QFile::exists(elsewhere + u'/' + name)) << (elsewhere + u'/' + name).toStdString();
    }
}

} // namespace
