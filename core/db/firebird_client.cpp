#include "core/db/firebird_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/platform/unreadable_file.h"

#ifndef TULVANEX_FIREBIRD_SYSTEM_ROOT
#define TULVANEX_FIREBIRD_SYSTEM_ROOT "/usr/lib/x86_64-linux-gnu/firebird/3.0"
#endif

namespace FirebirdClient {

namespace {
bool g_prepared = false;
const char* const kDefaultPassword = "plumbvine";

QString unreadableText(const QString& path, int error)
{
    return QStringLiteral("Veri tabanı parolasının dosyası %1 okunamadı: %2. Dosya, programı çalıştıran "
                          "hesabın olmalı ve izinleri 0600 olmalıdır.")
        .arg(QDir::toNativeSeparators(path), UnreadableFile::reason(path, error));
}
} // namespace

void prepareEmbeddedEngine(const QString& programRoot)
{
    if (g_prepared)
        return;
    g_prepared = true;
    const QString systemRoot = QString::fromLatin1(TULVANEX_FIREBIRD_SYSTEM_ROOT);
    const QString root = QDir(programRoot).filePath(QStringLiteral("firebird"));
    QDir().mkpath(root);

    // Written by rename so that another process starting now never reads half a file.
    const QString confPath = root + QStringLiteral("/firebird.conf");
    const QByteArray wanted =
        "# Local files are shared by every process of the suite.\nServerMode = Classic\n"
        "# A program that died holding pages or rows keeps the others waiting this many\n"
        "# seconds before the engine notices and lets them go on (10 by default).\n"
        "DeadlockTimeout = 2\n";
    QFile current(confPath);
    if (!current.open(QIODevice::ReadOnly) || current.readAll() != wanted) {
        QSaveFile conf(confPath);
        if (conf.open(QIODevice::WriteOnly)) {
            conf.write(wanted);
            conf.commit();
        }
    }
    for (const char* name : {"plugins", "lib", "firebird.msg", "plugins.conf", "databases.conf", "UDF"}) {
        const QString target = systemRoot + u'/' + QLatin1String(name);
        const QString link = root + u'/' + QLatin1String(name);
        if (QFileInfo::exists(target) && !QFileInfo(link).isSymLink() && !QFileInfo::exists(link))
            QFile::link(target, link);
    }
    // The engine refuses a character-set module whose real path lies outside the root,
    // so intl/ is a folder of its own with a hard link (or a copy) of the module.
    const QString intl = root + QStringLiteral("/intl");
    if (QFileInfo(intl).isSymLink())
        QFile::remove(intl);
    QDir().mkpath(intl);
    const QString module = QStringLiteral("/libfbintl.so");
    if (!QFileInfo::exists(intl + module)) {
        const QByteArray from = QFile::encodeName(systemRoot + QStringLiteral("/intl") + module);
        const QByteArray to = QFile::encodeName(intl + module);
        if (::link(from.constData(), to.constData()) != 0) {
            const QString part =
                intl + module + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
            if (QFile::copy(QString::fromLocal8Bit(from), part) && !QFile::rename(part, intl + module))
                QFile::remove(part);
        }
    }
    if (!QFileInfo::exists(intl + QStringLiteral("/fbintl.conf")))
        QFile::link(systemRoot + QStringLiteral("/intl/fbintl.conf"), intl + QStringLiteral("/fbintl.conf"));
    qputenv("FIREBIRD", QFile::encodeName(root));
    // The engine stays loaded until the process ends: unloaded at the exit's shut-down while its
    // lock manager's thread was still returning, it crashed the exit now and then.
    ::dlopen(QFile::encodeName(systemRoot + QStringLiteral("/plugins/libEngine12.so")).constData(),
             RTLD_NOW | RTLD_NODELETE);

    // Never the system-wide /tmp/firebird, which a server's account may own. A new lock
    // folder gets the root's mode, so every account that may use the installation may lock.
    const QString lock = lockFolder(programRoot);
    if (!QFileInfo::exists(lock) && QDir().mkpath(lock)) {
        struct stat rootStat {};
        if (::stat(QFile::encodeName(programRoot).constData(), &rootStat) == 0)
            ::chmod(QFile::encodeName(lock).constData(), rootStat.st_mode & 07777);
    }
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
    // The engine runs backups and restores in this process and may stop to ask on
    // standard input (a cut backup file); no one answers there, so it gets none.
    std::freopen("/dev/null", "r", stdin);
}

QString lockFolder(const QString& programRoot)
{
    return QDir(programRoot).filePath(QStringLiteral("firebird-lock"));
}

QString administratorUser()
{
    return QStringLiteral("SYSDBA");
}

QString administratorPassword(const QString& programRoot)
{
    const QByteArray env = qgetenv("TULVANEX_DB_PASSWORD");
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    const QString path = QDir(programRoot).filePath(QStringLiteral("Data/dbpassword"));
    // Only a file that is not there means the default: one that is there but cannot be read
    // would otherwise turn into a failed login that blames the database path.
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return QString::fromLatin1(kDefaultPassword);
        throw PasswordFileRefused(unreadableText(path, error));
    }
    // The mode of the file read, not of a name that may have been replaced since.
    struct stat opened {};
    const int statError = ::fstat(handle, &opened) == 0 ? 0 : errno;
    if (statError != 0 || S_ISDIR(opened.st_mode)) {
        ::close(handle);
        throw PasswordFileRefused(unreadableText(path, statError != 0 ? statError : EISDIR));
    }
    if ((opened.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) != 0) {
        ::close(handle);
        const QString mode = QStringLiteral("%1").arg(opened.st_mode & 07777, 4, 8, QLatin1Char('0'));
        throw PasswordFileRefused(
            QStringLiteral("Veri tabanı parolasının dosyası %1 kullanılmadı: izinleri %2, yani sahibinden "
                           "başkaları da okuyabilir ya da değiştirebilir. Dosyanın izinlerini 0600 "
                           "yapınız (chmod 600 %1).")
                .arg(QDir::toNativeSeparators(path), mode));
    }
    QFile file;
    file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    const QByteArray bytes = file.readLine();
    if (file.error() != QFileDevice::NoError)
        throw PasswordFileRefused(unreadableText(path, EIO));
    const QString line = QString::fromUtf8(bytes).trimmed();
    if (!line.isEmpty())
        return line;
    return QString::fromLatin1(kDefaultPassword);
}

} // namespace FirebirdClient
