/*
 * Keeps bytes in a file that has no name in its folder, addressed by offset. The constructor opens
 * it, append() hands out the offset that read() later needs, and clear() makes earlier offsets
 * invalid. m_size, not a file position, marks the end of the valid bytes. Failures leave through
 * fail(), which throws.
 */
#include "core/platform/unnamed_temporary_file.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "core/platform/program_paths.h"

namespace {

[[noreturn]] void fail(const char* what, const QString& folder, int reason)
{
    throw std::runtime_error((QString::fromUtf8(what) + QStringLiteral(" (") +
                              QDir::toNativeSeparators(folder) + QStringLiteral("): ") +
                              QString::fromLocal8Bit(std::strerror(reason)))
                                 .toStdString());
}

// The system refuses O_TMPFILE for this folder's file system, or knows no such flag.
bool unnamedRefused(int reason)
{
    // EISDIR is what a kernel that does not know O_TMPFILE answers when a folder is opened for
    // writing.
    return reason == EOPNOTSUPP || reason == EISDIR || reason == EINVAL;
}

} // namespace

QString UnnamedTemporaryFile::defaultFolder()
{
    if (!qEnvironmentVariableIsEmpty("TMPDIR"))
        return QDir::tempPath();
    const QString own = ProgramPaths::below(ProgramPaths::root(), QStringLiteral("Temp"));
    ProgramPaths::ensureFolder(own);
    return own;
}

UnnamedTemporaryFile::UnnamedTemporaryFile(const QString& folder)
    : m_folder(folder.isEmpty() ? defaultFolder() : folder)
{
    const QByteArray path = QFile::encodeName(m_folder);
    m_handle = ::open(path.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_handle < 0 && unnamedRefused(errno)) {
        // The fallback makes a named file and removes the name at once; the file itself lives on
        // until its handle is closed.
        QByteArray name = path + "/tulvanex-XXXXXX";
        m_handle = ::mkostemp(name.data(), O_CLOEXEC); // mode 0600
        if (m_handle >= 0 && ::unlink(name.constData()) != 0) {
            // The destructor does not run when the constructor throws, so the handle is closed by
            // hand here, after errno has been saved.
            const int reason = errno;
            ::close(m_handle);
            fail("Geçici dosyanın adı silinemedi", m_folder, reason);
        }
    }
    if (m_handle < 0)
        fail("Geçici dosya açılamadı", m_folder, errno);
}

UnnamedTemporaryFile::~UnnamedTemporaryFile()
{
    ::close(m_handle);
}

qint64 UnnamedTemporaryFile::append(const char* data, qsizetype length)
{
    const qint64 start = m_size;
    qint64 at = start;
    while (length > 0) {
        const ssize_t written = ::pwrite(m_handle, data, size_t(length), off_t(at));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail("Geçici dosyaya yazılamadı", m_folder, written == 0 ? EIO : errno);
        data += written;
        length -= written;
        at += written;
    }
    // The size moves only after the last byte: with 300 bytes stored, an append of 50 that fails
    // after 20 leaves it at 300, and the next one starts there again.
    m_size = at;
    return start;
}

void UnnamedTemporaryFile::read(qint64 offset, char* data, qsizetype length) const
{
    while (length > 0) {
        // pread takes its own offset and moves no shared file position, which lets reads run side
        // by side.
        const ssize_t got = ::pread(m_handle, data, size_t(length), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // Reaching the end of the file early sets no errno, so it is reported as EIO.
        if (got <= 0)
            fail("Geçici dosyadan okunamadı", m_folder, got == 0 ? EIO : errno);
        data += got;
        length -= got;
        offset += got;
    }
}

void UnnamedTemporaryFile::clear()
{
    if (::ftruncate(m_handle, 0) != 0)
        fail("Geçici dosya boşaltılamadı", m_folder, errno);
    m_size = 0;
}
