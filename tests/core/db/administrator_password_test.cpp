#include "core/db/firebird_client.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_folder.h"

namespace {

// Data/dbpassword is read only while no one but its owner may read or change it; otherwise
// it is refused with a text that names the file and its mode, never passed over in silence.
TEST(AdministratorPassword, ThePasswordFileIsRefusedWhenOthersMayUseIt)
{
    const QByteArray environment = qgetenv("TULVANEX_DB_PASSWORD");
    qunsetenv("TULVANEX_DB_PASSWORD");
    TempFolder root;
    const QString file = root.write("Data/dbpassword", "gizli\nikinci satır\n");
    const struct {
        mode_t mode;
        const char* refusedAs; // nullptr: read
    } cases[] = {
        {0600, nullptr}, {0400, nullptr}, {0700, nullptr}, {0601, nullptr}, {0644, "0644"},
        {0640, "0640"},  {0620, "0620"},  {0604, "0604"},  {0602, "0602"},  {0666, "0666"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.mode), 0);
        if (!c.refusedAs) {
            EXPECT_EQ(FirebirdClient::administratorPassword(root.path()), "gizli");
            continue;
        }
        try {
            FirebirdClient::administratorPassword(root.path());
            ADD_FAILURE() << "not refused";
        } catch (const FirebirdClient::PasswordFileRefused& e) {
            EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("izinleri %1").arg(c.refusedAs)))
                << e.message().toStdString();
        }
    }
    // Without the file, or with the setting in the environment, the file plays no part.
    qputenv("TULVANEX_DB_PASSWORD", "ortamdaki");
    EXPECT_EQ(FirebirdClient::administratorPassword(root.path()), "ortamdaki");
    qunsetenv("TULVANEX_DB_PASSWORD");
    QFile::remove(file);
    EXPECT_FALSE(FirebirdClient::administratorPassword(root.path()).isEmpty());
    if (!environment.isEmpty())
        qputenv("TULVANEX_DB_PASSWORD", environment);
}

} // namespace
