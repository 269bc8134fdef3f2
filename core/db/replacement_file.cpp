/*
 * Keeps a work file beside its target until commit() renames it; the destructor removes it
 * otherwise.
 */
#include "core/db/replacement_file.h"

#include <QFile>

#include "core/db/db_error.h"
#include "core/platform/file_replacement.h"

ReplacementFile::ReplacementFile(QString target) : m_target(std::move(target))
{
    FileReplacement::removeAbandoned(m_target);
    m_work = temporaryNameFor(m_target);
}

ReplacementFile::~ReplacementFile()
{
    if (!m_committed)
        QFile::remove(m_work);
}

QString ReplacementFile::temporaryNameFor(const QString& target)
{
    return FileReplacement::temporaryNameFor(target);
}

void ReplacementFile::commit(Existing existing)
{
    // renameOver() returns 0 or a system error number. On an error m_committed stays false, so the
    // destructor still removes the work file.
    if (const int error = FileReplacement::renameOver(m_work, m_target, existing == Existing::Keep))
        throw DbError(QStringLiteral("%1 dosyası yerine konamadı: %2").arg(m_target, qt_error_string(error)));
    m_committed = true;
}
