#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "attendance/import/import_marks.h"
#include "attendance/import/import_steps.h"

// The hand-over of a transfer file from the drivers to the import, losing no punch and storing
// none twice. The import moves a transfer file that holds something aside under a working name
// in its folder, "<transfer file>.aktarim<n>" with a number never used before (a driver that
// opens the file afterwards finds a fresh one with the mode, owner and group of the old), and
// reads the working files from where the database says the imports before stopped. The
// import's transaction records how far each is stored. A working file is never rewritten: a
// writer that opened it before it was moved may still hold it and append, and the next import
// takes what it wrote. It goes once it is stored to its end and no process has it open any more
// (where the system cannot tell, once it has not changed for a day).
//
//     TransferHandOver handOver(transferFile);
//     handOver.take(marks, newNumber);          // files() read, unreadable() left where they are
//     for (const TransferHandOver::Taken& f : handOver.files()) ... f.bytes, f.storedAfter() ...
//     commit with the marks, then handOver.release(&error);
class TransferHandOver {
public:
    // A link to a file stands for the file it leads to.
    explicit TransferHandOver(const QString& transferFile);

    const QString& transferFile() const { return m_transferFile; }

    // What stands under the transfer file's name.
    enum class Kind { Missing, File, Folder, Special, DanglingLink };
    Kind kind() const;
    // The transfer file or a working file left over is there.
    bool hasPunches() const;

    struct Taken {
        QString path;      // the working file
        QString key;       // its mark's key (ImportMarks::fileKey)
        QString identity;  // the file's identity (fileIdentity)
        qint64 stored = 0; // what earlier imports stored of it
        QByteArray bytes;  // what was read now
        qint64 storedAfter() const { return stored + bytes.size(); }
    };
    // A file that could not be taken: it stays as it is for a later import.
    struct Unreadable {
        enum class Why { CannotRead, FolderNotWritable, NotAFile };
        QString path;
        Why why = Why::CannotRead;
        QString reason;
    };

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
    // while the program root's import lock is held.
    void removeDeadCopies() const;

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
    QList<Taken> m_files;
    QList<Unreadable> m_unreadable;
};

// The lines of a file's bytes, each without its line end (CR LF, LF or CR); a last line without a
// line end counts.
QList<QByteArray> transferLines(const QByteArray& bytes);
