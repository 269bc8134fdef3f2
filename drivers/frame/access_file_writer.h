#pragma once

#include <QString>

#include <functional>
#include <vector>

#include <sys/types.h>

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
    ~AccessFileWriter();
    AccessFileWriter(const AccessFileWriter&) = delete;
    AccessFileWriter& operator=(const AccessFileWriter&) = delete;

    QString path() const { return m_path; }
    // False when the line was not appended (or could not be kept for SyncToDisk), also for a
    // date or time that is not valid.
    bool WriteAccessLine(qint32 terminal, qint32 card, qint16 code, const QDate& date, const QTime& time);
    // Puts the lines appended since the last call on the disk, also those of a file the import
    // moved aside meanwhile, and closes the files they were in. A terminal is cleared only after
    // this said true: until then a power cut could take punches that are in neither the file nor
    // the terminal.
    bool SyncToDisk();

    // How the data of an open file goes to the disk (fdatasync); a test puts its own in place.
    static std::function<int(int handle)> syncData;

private:
    struct Unsynced {
        dev_t device;
        ino_t inode;
        int handle;
    };

    QString m_path;
    std::vector<Unsynced> m_unsynced; // each file appended to since the last sync, held open
};
