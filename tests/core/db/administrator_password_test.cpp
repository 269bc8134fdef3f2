#include "core/db/firebird_client.h"

#include <QFile>

#include <QDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/other_account.h"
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

// A password file that is there but cannot be read is refused with its name and the reason, as
// the default password would only make the login fail as if the database path were wrong.
TEST(AdministratorPassword, APasswordFileThatCannotBeReadIsRefused)
{
    const std::optional<OtherAccount> other = OtherAccount::nobody();
    if (!other)
        GTEST_SKIP() << "needs root to give the file to another account";
    const QByteArray environment = qgetenv("TULVANEX_DB_PASSWORD");
    qunsetenv("TULVANEX_DB_PASSWORD");
    const struct {
        const char* what;
        bool folder;
        const char* because;
    } cases[] = {
        {"another account's file, mode 0600", false, "okuma izni yok; dosyanın sahibi nobody, izinleri 0600"},
        {"a folder of that name", true, "bir klasör"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder root;
        const QString file = root.file("Data/dbpassword");
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(file));
        } else {
            root.write("Data/dbpassword", "gizli\n");
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), other->uid, other->gid), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
        }
        const FileRightsApply asTheFilesSay;
        try {
            const QString password = FirebirdClient::administratorPassword(root.path());
            ADD_FAILURE() << "not refused, read as " << password.toStdString();
        } catch (const FirebirdClient::PasswordFileRefused& e) {
            EXPECT_TRUE(e.message().contains(file + " okunamadı")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.because))) << e.message().toStdString();
        }
    }
    if (!environment.isEmpty())
        qputenv("TULVANEX_DB_PASSWORD", environment);
}

} // namespace
