#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The hand-over of a transfer file from the drivers to the import, losing no punch: the import
// moves the file aside under a working name in its folder (a driver that appends meanwhile
// starts a fresh file), reads the working file, and removes it only after its punches are
// committed. A working file left by an import that failed or was killed is taken first by the
// next one, before the transfer file.
//
//     TransferHandOver handOver(transferFile);
//     if (!handOver.take(&error)) ...           // nothing stored, the files as they were
//     for (const TransferHandOver::Taken& f : handOver.files()) ... f.bytes ...
//     commit, then handOver.release(&error);     // the working files go
class TransferHandOver {
public:
    explicit TransferHandOver(QString transferFile);

    // The transfer file or a working file left over is there.
    bool hasPunches() const;

    struct Taken {
        QString path;     // the working file
        QByteArray bytes; // what was read of it
    };
    // The working files left over, oldest first, then the transfer file moved aside under a
    // new working name (an empty transfer file stays in its place for the drivers). False, with
    // the reason, when the transfer file cannot be moved or a working file cannot be read.
    bool take(QString* error);
    const QList<Taken>& files() const { return m_files; }

    // Removes the working files. Bytes a driver appended to one after it was read (a driver
    // that had opened the file just before it was moved) stay in it for the next import.
    // False, with the reason, when a working file could not be removed.
    bool release(QString* error);

    // "<transfer file>.aktarim<n>"
    static QString workingName(const QString& transferFile, int number);

private:
    // Working files of this transfer file by their number, oldest first.
    QList<QPair<int, QString>> leftovers() const;

    QString m_transferFile;
    QList<Taken> m_files;
};

// The lines of a file's bytes, each without its line end (CR LF, LF or CR); a last line without a
// line end counts.
QList<QByteArray> transferLines(const QByteArray& bytes);
