#pragma once

#include <QString>

class QDate;
class QTime;

// The fixed-width text of one field of a transfer line: the decimal text cut to its
// leftmost width characters or padded on the left with zeros.
QString PadField(qint64 value, int width);

// Appends the transfer lines of downloaded punches to AccessFile.txt in the driver's
// folder: "ttt,cccccccccc,k,yyyy/mm/dd,hh:mm:ss" and CR LF, the file opened and
// closed per line so that every line written stands in the file.
class AccessFileWriter {
public:
    explicit AccessFileWriter(const QString& folder);

    QString path() const { return m_path; }
    // False when the line was not appended, also for a date or time that is not valid.
    bool WriteAccessLine(qint32 terminal, qint32 card, qint16 code, const QDate& date,
                         const QTime& time) const;

private:
    QString m_path;
};
