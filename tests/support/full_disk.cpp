/*
 * Mounts a 256 KiB tmpfs on a temporary folder and fills it with one file; without root or a
 * working mount the object is simply not there.
 */
#include "tests/support/full_disk.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

FullDisk::FullDisk() : m_dir(QDir::tempPath() + QStringLiteral("/tulvanex-full-XXXXXX"))
{
    const QByteArray point = QFile::encodeName(m_dir.path());
    if (::geteuid() != 0 ||
        ::mount("tulvanex-full", point.constData(), "tmpfs", 0, "size=256k,mode=0777") != 0)
        return;
    m_mounted = true;
    const int filler = ::open((point + "/filler").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (filler < 0)
        return;
    const QByteArray block(4096, 'x');
    qsizetype n = block.size();
    while (n == block.size())
        n = ::write(filler, block.constData(), size_t(block.size()));
    // The block loop ends on a short or failed write, so single bytes take whatever room is left.
    char byte = 'x';
    while (::write(filler, &byte, 1) == 1) {
    }
    ::close(filler);
}

FullDisk::~FullDisk()
{
    // Detached lazily, so a file still open there does not hold it up.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}
