/*
 * Keeps the last login name as one enciphered line in a file under Temp; reading needs the key
 * used for writing.
 */
#include "app/last_login_file.h"

#include <QFile>

#include "core/platform/program_paths.h"
#include "core/platform/replaced_file.h"
#include "core/text/text_cipher.h"

QString lastLoginFile(const QString& programRoot)
{
    return ProgramPaths::below(programRoot, QStringLiteral("Temp/User.log"));
}

QString readLastLoginName(const QString& path, quint16 key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // readLine() keeps the line end that the writer appends, so it is trimmed off before
    // deciphering.
    const QString line = QString::fromLatin1(file.readLine()).trimmed();
    return TextCipher::DecryptText(line, key);
}

bool writeLastLoginName(const QString& path, const QString& name, quint16 key, QString* error)
{
    return ReplacedFile::writeWhole(path, TextCipher::EncryptText(name, key).toLatin1() + "\r\n", error);
}
