#pragma once

#include <QString>

// A file that replaces another (a backup, a restored or a new database) is written under a
// temporary name beside it and renamed over it only when complete, so that a failure or a
// kill never spoils the file it replaces:
//
//     ReplacementFile work(target);
//     backupDatabase(service, database, work.workPath());
//     work.commit();
//
// Until commit() the target stays as it was; the work file goes when the object does. The
// work files of this kind that killed runs left beside the target go when the next one is made
// (core/platform/file_replacement.h).
class ReplacementFile {
public:
    enum class Existing { Replace, Keep };

    // Removes the abandoned work files of the target's kind and picks a free temporary name
    // beside the target; nothing is written yet.
    explicit ReplacementFile(QString target);
    // Removes the work file unless it was committed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    const QString& target() const { return m_target; }
    const QString& workPath() const { return m_work; }

    // Renames the finished work file to the target in one step: over it (Replace), or only
    // when no file of that name has appeared meanwhile (Keep). Throws DbError when the rename
    // fails.
    void commit(Existing existing = Existing::Replace);

    // A temporary name beside the target, also for a server's path.
    static QString temporaryNameFor(const QString& target);

private:
    QString m_target;
    QString m_work;
    bool m_committed = false;
};
