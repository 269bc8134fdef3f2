#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include <sys/types.h>

// A file that takes the place of another (a backup, a restored or a new database, a settings
// file, a marker) is written under a temporary name beside its target, put on the disk, renamed
// over the target in one step, and the rename is put on the disk too: whenever a program is
// killed or the power fails, the old file or the whole new one is there under its name.
//
//     ReplacedFile work(target);                // <target>.<r>.<pid>-<start>.tmp
//     backupDatabase(service, database, work.workPath());
//     if (QString reason; !work.commit(ReplacedFile::Existing::Replace, &reason))
//         ... work.notReplacedText(reason) ...
//
// Until commit() the target stays as it was; an uncommitted work file goes with the object. The
// name carries its writer's process and start, so the work files that killed runs left beside
// the target go when the next one of its kind is made, while those of runs still going stay.
class ReplacedFile {
public:
    enum class Existing { Replace, Keep };

    // Removes the abandoned work files of the target's kind and picks a free temporary name
    // beside the target; nothing is written yet.
    explicit ReplacedFile(QString target);
    // Removes the work file unless it was committed.
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    const QString& target() const { return m_target; }
    const QString& workPath() const { return m_work; }

    // Makes the work file empty with the mode (the umask narrows it), for a writer such as the
    // database engine that writes into a file that is there and keeps its mode.
    bool create(mode_t mode, QString* error = nullptr);
    // Writes the bytes as the work file's whole content. It gets the target's mode (and owner,
    // where this process may give it), or the mode given when there is no target yet.
    bool write(const QByteArray& bytes, mode_t newMode = 0666, QString* error = nullptr);

    // Puts the finished work file's data on the disk, renames it to the target in one step
    // (over it, or with Keep only when no file of that name has appeared meanwhile) and puts
    // the folder on the disk. False with the system's reason when a step failed: before the
    // rename the target stays as it was; after it the new file may not be on the disk yet.
    bool commit(Existing existing = Existing::Replace, QString* error = nullptr);
    // "<target> dosyası yerine konamadı: <reason>"
    QString notReplacedText(const QString& reason) const;

    // Replaces the file with the bytes in one call (write, then commit).
    static bool writeWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

    // "<target>.<random>.<pid>-<start>.tmp": a name beside the target that no file has yet; a
    // plain text, so it serves as a server's path too.
    static QString temporaryNameFor(const QString& target);
    // Removes the temporary files beside the target that are of its kind (their target has the
    // same extension, compared without regard to case) and whose writer has ended.
    static void removeAbandoned(const QString& target);

    // Puts an open file's or folder's data on the disk: 0, or the system's error number. A test
    // makes it fail; fsync when not set.
    static std::function<int(int handle)> syncToDisk;
    // Runs just before a finished work file takes its target's name: a test stops a run there.
    static std::function<void(const QString& target)> beforeRename;

private:
    QString m_target;
    QString m_work;
    bool m_committed = false;
};
