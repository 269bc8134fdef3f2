#include "core/db/replacement_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "core/db/db_error.h"

ReplacementFile::ReplacementFile(QString target) : m_target(std::move(target))
{
    do
        m_work = temporaryNameFor(m_target);
    while (QFileInfo::exists(m_work));
}

ReplacementFile::~ReplacementFile()
{
    if (!m_committed)
        QFile::remove(m_work);
}

QString ReplacementFile::temporaryNameFor(const QString& target)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += letters[int(QRandomGenerator::global()->bounded(letters.size()))];
    return target + u'.' + suffix + QStringLiteral(".tmp");
}

void ReplacementFile::commit(Existing existing)
{
    const QByteArray from = QFile::encodeName(m_work);
    const QByteArray to = QFile::encodeName(m_target);
    const unsigned flags = existing == Existing::Keep ? RENAME_NOREPLACE : 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) != 0) {
        const int error = errno;
        throw DbError(QStringLiteral("%1 dosyası yerine konamadı: %2").arg(m_target, qt_error_string(error)));
    }
    m_committed = true;
}
