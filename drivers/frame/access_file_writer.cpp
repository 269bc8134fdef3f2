#include "drivers/frame/access_file_writer.h"

#include <QDate>
#include <QFile>
#include <QTime>

QString PadField(qint64 value, int width)
{
    return QString::number(value).left(width).rightJustified(width, u'0');
}

AccessFileWriter::AccessFileWriter(const QString& folder) : m_path(folder + QStringLiteral("/AccessFile.txt"))
{
}

bool AccessFileWriter::WriteAccessLine(qint32 terminal, qint32 card, qint16 code, const QDate& date,
                                       const QTime& time) const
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
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    // Leave no torn line behind for the import to read.
    file.resize(before);
    return false;
}
