#include "drivers/frame/access_file_writer.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/platform/synced_file.h"

std::function<int(int handle)> AccessFileWriter::syncData = [](int handle) { return ::fdatasync(handle); };

QString PadField(qint64 value, int width)
{
    return QString::number(value).left(width).rightJustified(width, u'0');
}

AccessFileWriter::AccessFileWriter(const QString& folder) : m_path(folder + QStringLiteral("/AccessFile.txt"))
{
}

AccessFileWriter::~AccessFileWriter()
{
    for (const Unsynced& file : m_unsynced)
        ::close(file.handle);
}

bool AccessFileWriter::WriteAccessLine(qint32 terminal, qint32 card, qint16 code, const QDate& date,
                                       const QTime& time)
{
    // The line has four digits for the year.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999 || !time.isValid())
        return false;
    const QString line = PadField(terminal, 3) + u',' + PadField(card, 10) + u',' + PadField(code, 1) + u',' +
                         PadField(date.year(), 4) + u'/' + PadField(date.month(), 2) + u'/' +
                         PadField(date.day(), 2) + u',' + PadField(time.hour(), 2) + u':' +
                         PadField(time.minute(), 2) + u':' + PadField(time.second(), 2) +
                         QStringLiteral("\r\n");
    const QByteArray bytes = line.toLatin1();

    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const qint64 before = file.size();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // Leave no torn line behind for the import to read.
        file.resize(before);
        return false;
    }
    // The import may move the file aside between two lines: each file written is synced.
    struct stat written {};
    if (::fstat(file.handle(), &written) != 0)
        return false;
    for (const Unsynced& known : m_unsynced)
        if (known.device == written.st_dev && known.inode == written.st_ino)
            return true;
    const int kept = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    if (kept < 0)
        return false;
    m_unsynced.push_back({written.st_dev, written.st_ino, kept});
    return true;
}

bool AccessFileWriter::SyncToDisk()
{
    if (m_unsynced.empty())
        return true; // nothing appended since the last sync
    bool synced = true;
    for (const Unsynced& file : m_unsynced) {
        if (syncData(file.handle) != 0)
            synced = false;
        ::close(file.handle);
    }
    m_unsynced.clear();
    // A file the first line created is found after a power cut only once its folder is synced.
    return SyncedFile::syncFolder(QFileInfo(m_path).absolutePath()) && synced;
}
