/*
 * Counts line ends in chunks of 64 KiB, so a long file is never held whole.
 */
#include "attendance/import/record_count.h"

#include <limits>

#include <QFile>

int TransferFileRecordCount(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 lines = 0;
    // Starting as a line end keeps an empty file at 0.
    char last = '\n';
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 16);
        if (chunk.isEmpty())
            break;
        lines += chunk.count('\n');
        last = chunk.back();
    }
    if (last != '\n')
        ++lines;
    return int(qMin<qint64>(lines, std::numeric_limits<int>::max()));
}
