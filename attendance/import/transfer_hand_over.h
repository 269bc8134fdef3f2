#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "attendance/import/import_marks.h"
#include "attendance/import/import_steps.h"
#include "core/platform/file_lock.h"

// The hand-over of a transfer file from the drivers to the import, losing no punch and storing
// none twice. The import moves a transfer file that holds something aside under a working name
// in its folder, "<transfer file>.aktarim<n>" with a number never used before (a driver that
// opens the file afterwards finds a fresh one its account may append to), and reads the working
// files from where the database says the imports before stopped. The import's transaction
// records how far each is stored, and what the stored bytes end with. A working file is never
// rewritten by the import: a writer that opened it before it was moved may still hold it and
// append, and the next import takes what it wrote; one that cut it and wrote it anew has it read
// again from its start. It goes once it is stored to its end and no process has it open any more
// (where the system cannot tell, once it has not changed for a day). The files are known by their
// real paths, so that program roots that reach one drivers' folder by other paths (a link) take
// turns on it through its lock.
//
//     TransferHandOver handOver(transferFile);
//     while (handOver.tryLock(&error) == TransferHandOver::LockState::Busy) wait;
//     handOver.take(marks, newNumber);          // files() read, unreadable() left where they are
//     for (const TransferHandOver::Taken& f : handOver.files()) ... f.bytes, f.storedAfter() ...
//     commit with the marks, then handOver.release(&error);
class TransferHandOver {
public:
    // A link to a file stands for the file it leads to, a link to a folder for the folder.
    explicit TransferHandOver(const QString& transferFile);

    const QString& transferFile() const { return m_transferFile; }

    // What stands under the transfer file's name.
    enum class Kind { Missing, File, Folder, Special, DanglingLink };
    Kind kind() const;
    // The transfer file or a working file left over is there.
    bool hasPunches() const;

    struct Taken {
        QString path;       // the working file
        QString key;        // its mark's key (ImportMarks::fileKey)
        QString identity;   // the file's identity (fileIdentity)
        qint64 stored = 0;  // what earlier imports stored of it
        QByteArray bytes;   // what was read now
        QString end;        // what the stored bytes end with once these are stored (endMark)
        bool again = false; // read again from its start: some of its lines may be stored already
        qint64 storedAfter() const { return stored + bytes.size(); }
    };
    // A file that could not be taken: it stays as it is for a later import.
    struct Unreadable {
        enum class Why { CannotRead, FolderNotWritable, NotAFile };
        QString path;
        Why why = Why::CannotRead;
        QString reason;
    };

    // The lock of the transfer file's folder, "<folder>/Aktarim.lock": one import of a drivers'
    // folder at a time, from whichever program root, from before it takes the files until its
    // logs are complete; held until the object goes. Refused with the error, or with the folder
    // among unreadable() when this account may not make the lock there.
    enum class LockState { Locked, Busy, Refused };
    LockState tryLock(QString* error);

    // What the database says is stored of a file, by its key; none without a mark.
    using MarkLookup = std::function<std::optional<ImportMarks::FileMark>(const QString& key)>;
    // The working files left over, oldest first, then the transfer file moved aside under the
    // working name of newNumber() (an empty one stays in its place for the drivers). A last line
    // without its line end is left for later while a process may still write it: while one has
    // the file open, or, where the system cannot tell, while the file grows or was changed a
    // moment ago.
    void take(const MarkLookup& marks, const std::function<qint64()>& newNumber);
    const QList<Taken>& files() const { return m_files; }
    const QList<Unreadable>& unreadable() const { return m_unreadable; }
    // Every byte taken, file after file.
    QByteArray bytes() const;

    // After the commit: removes each working file that is stored to its end and that no process
    // has open any more (where the system cannot tell, that has not changed for a day), and the
    // marks of earlier versions beside the working files. False, with the reason, when one could
    // not be removed.
    bool release(QString* error, const ImportStepHook& atStep = {});

    // What imports of earlier versions left when they died: their marks' temporary copies. Only
    // while the folder's lock is held.
    void removeDeadCopies() const;

    // What identifies where the stored bytes of a file end: a hash of their last kEndBytes (of all
    // of them when fewer), given at least those.
    static QString endMark(const QByteArray& before);
    static constexpr qint64 kEndBytes = 256;

    // "<transfer file>.aktarim<n>"
    static QString workingName(const QString& transferFile, qint64 number);
    // "<working file>.okunan": how many of its bytes are stored, as earlier versions recorded it.
    static QString oldMarkName(const QString& workingFile);

private:
    struct Numbered {
        qint64 number;
        QString path;
        bool operator<(const Numbered& other) const { return number < other.number; }
    };
    // Working files of this transfer file (and with marks, their old marks), oldest first.
    QList<Numbered> leftovers(QList<Numbered>* marks = nullptr) const;
    void takeWorkingFile(const QString& path, const MarkLookup& marks);
    void takeTransferFile(const MarkLookup& marks, const std::function<qint64()>& newNumber);

    QString m_transferFile;
    // The folder as written, by which earlier versions keyed the working files' marks.
    QString m_writtenFolder;
    FileLock m_lock;
    QList<Taken> m_files;
    QList<Unreadable> m_unreadable;
};

// The lines of a file's bytes, each without its line end (CR LF, LF or CR); a last line without a
// line end counts.
QList<QByteArray> transferLines(const QByteArray& bytes);
