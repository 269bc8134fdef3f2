#include "app/run_marker.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "core/platform/program_paths.h"
#include "core/platform/replaced_file.h"

namespace {

// Two bytes of the lock file: a short exclusive one around each start and end, so
// that the check and the write happen as one step, and one shared by every running
// program. Open-file-description locks: per open file, released when the process ends.
constexpr off_t GuardByte = 0;
constexpr off_t RunningByte = 1;

bool lockByte(int fd, off_t byte, short type, bool wait)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

QString runMarkerFile(const QString& programRoot)
{
    return ProgramPaths::below(programRoot, QStringLiteral("Temp/Wisket.ctl"));
}

RunMarker::RunMarker(QString path) : m_path(std::move(path)) {}

RunMarker::~RunMarker()
{
    if (m_lock >= 0)
        ::close(m_lock);
}

bool RunMarker::start()
{
    if (m_lock < 0)
        m_lock = ::open(QFile::encodeName(m_path + QStringLiteral(".lock")).constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Without a lock file (Temp not writable) the marker alone decides, as it always did.
    if (m_lock < 0 || !lockByte(m_lock, GuardByte, F_WRLCK, true)) {
        const bool abnormal = firstLineIsRunning();
        write(QStringLiteral("G"));
        return abnormal;
    }
    const bool alone = lockByte(m_lock, RunningByte, F_WRLCK, false);
    const bool abnormal = alone && firstLineIsRunning();
    write(QStringLiteral("G"));
    lockByte(m_lock, RunningByte, F_RDLCK, true);
    lockByte(m_lock, GuardByte, F_UNLCK, false);
    return abnormal;
}

void RunMarker::end()
{
    if (m_lock < 0 || !lockByte(m_lock, GuardByte, F_WRLCK, true)) {
        write(QStringLiteral("C"));
        return;
    }
    if (lockByte(m_lock, RunningByte, F_WRLCK, false))
        write(QStringLiteral("C"));
    ::close(m_lock);
    m_lock = -1;
}

bool RunMarker::firstLineIsRunning() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.readLine().trimmed() == "G";
}

bool RunMarker::write(const QString& mark) const
{
    // Replaced whole: a kill in the middle must not leave an empty marker that hides the "G".
    return ReplacedFile::writeWhole(m_path, mark.toLatin1() + "\r\n");
}
QString abnormalEndCaption()
{
    return QStringLiteral("Uyarı");
}

QString abnormalEndText()
{
    return QStringLiteral(
        "Bir önceki girişinizde programı normal olmayan yollardan sonlandırdığınız tespit "
        "edildi.!!!\n"
        "Bu durum veriler üzerinde ciddi hatalara neden olmuş olabilir. Programı kullanmadan "
        "önce yedek almanız önerilir.\n"
        "Aksi halde verileriniz geri alınamayacak şekilde zarar görebilir.\n"
        "Lütfen daha fazla bilgi için sistem yöneticiniz ile görüşünüz.\n"
        "\n"
        "Hata Kodu : WISKET");
}
