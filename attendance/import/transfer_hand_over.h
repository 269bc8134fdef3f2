#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The hand-over of a transfer file from the drivers to the import, losing no punch and storing
// none twice. The import moves a transfer file that holds something aside under a working name
// in its folder (a driver that opens the file afterwards finds a fresh one with the mode, owner
// and group of the old) and reads the working files from where earlier imports stopped. After
// the commit it records, beside each working file, how far its punches are stored. A working
// file is never rewritten: a writer that opened it before it was moved may still hold it and
// append, and the next import takes what it wrote. It goes only when an import finds that it
// has not grown since the one before.
//
//     TransferHandOver handOver(transferFile);
//     handOver.take();                          // files() read, unreadable() left where they are
//     for (const TransferHandOver::Taken& f : handOver.files()) ... f.bytes ...
//     commit, then handOver.release(&error);     // records what is stored
class TransferHandOver {
public:
    explicit TransferHandOver(QString transferFile);

    // The transfer file or a working file left over is there.
    bool hasPunches() const;

    struct Taken {
        QString path;      // the working file
        qint64 stored = 0; // what earlier imports stored of it, read from there
        QByteArray bytes;  // what was read
    };
    // A file that could not be read: it stays as it is for a later import.
    struct Unreadable {
        QString path;
        QString reason;
    };
    // The working files left over, oldest first, then the transfer file moved aside under a new
    // working name (an empty one stays in its place for the drivers). A working file that holds
    // nothing goes. A last line without its line end is left for later while the file grows or
    // was changed a moment ago: a writer may be in the middle of it.
    void take();
    const QList<Taken>& files() const { return m_files; }
    const QList<Unreadable>& unreadable() const { return m_unreadable; }
    // Every byte taken, file after file.
    QByteArray bytes() const;

    // After the commit: records how far each working file is stored, and removes those that
    // gave nothing and have not grown since the import before. False, with the reason, when a
    // record could not be written or a file not removed.
    bool release(QString* error);

    // "<transfer file>.aktarim<n>"
    static QString workingName(const QString& transferFile, int number);
    // "<working file>.okunan": how many of its bytes are stored, as a decimal number.
    static QString storedMarkName(const QString& workingFile);

private:
    struct Numbered {
        int number;
        QString path;
        bool operator<(const Numbered& other) const { return number < other.number; }
    };
    // Working files of this transfer file and their marks, by number, oldest first.
    QList<Numbered> leftovers(QList<Numbered>* marks) const;
    // leftOver: found at the start, not just moved aside.
    void takeWorkingFile(const QString& path, bool leftOver);
    void takeTransferFile(int number);

    QString m_transferFile;
    QList<Taken> m_files;
    QList<Unreadable> m_unreadable;
};

// The lines of a file's bytes, each without its line end (CR LF, LF or CR); a last line without a
// line end counts.
QList<QByteArray> transferLines(const QByteArray& bytes);
