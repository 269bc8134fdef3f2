/*
 * Makes a path that exists but cannot be read as a settings file, and checks the message shown
 * about it. The constructor lays out a folder or a file given to another account; m_there becomes
 * true only when the needed steps worked, so a test can leave the case out otherwise. refused()
 * then matches the single box against the reason given in cases.
 */
#include "tests/support/unreadable_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/scripted_message_service.h"

// The last text of each case is searched for inside the message, so it must follow the program's
// wording.
const UnreadableSettings::Case UnreadableSettings::cases[2] = {
    {"another account's file, mode 0600", OtherAccountsFile,
     "okuma izni yok; dosyanın sahibi nobody, izinleri 0600"},
    {"a folder of that name", Folder, "bir klasör"},
};

UnreadableSettings::UnreadableSettings(const QString& path, Kind kind)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (kind == Folder) {
        m_there = QDir().mkpath(path);
        return;
    }
    const std::optional<OtherAccount> other = OtherAccount::nobody();
    if (!other)
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("[Database]\r\nServerstatus=0\r\n") < 0)
        return;
    file.close();
    const QByteArray name = QFile::encodeName(path);
    m_there = ::chown(name.constData(), other->uid, other->gid) == 0 && ::chmod(name.constData(), 0600) == 0;
    // Comes last, so the file is written and given away before the rights bind root too.
    if (m_there)
        m_rights = std::make_unique<FileRightsApply>();
}

::testing::AssertionResult UnreadableSettings::refused(const ScriptedMessageService& messages,
                                                       const QString& file, const Case& c)
{
    if (messages.shown().size() != 1)
        return ::testing::AssertionFailure() << messages.shown().size() << " boxes shown";
    const auto& shown = messages.shown()[0];
    if (shown.icon != MessageService::Icon::Error || shown.question)
        return ::testing::AssertionFailure() << "not an error message: " << shown.text.toStdString();
    if (!shown.text.startsWith(QStringLiteral("Ayar dosyası %1 okunamadı").arg(file)) ||
        !shown.text.contains(QString::fromUtf8(c.because)))
        return ::testing::AssertionFailure() << shown.text.toStdString();
    return ::testing::AssertionSuccess();
}
