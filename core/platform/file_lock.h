#pragma once

#include <QString>

// An exclusive lock on a file, held until the object goes or its process ends however it ends
// (a lock of the kernel, flock): what it guards is never left locked by a killed program. The
// file is made when missing and stays; only the lock comes and goes. Every account of the
// file's group may take it: a file made here gives its group the owner's rights whatever the
// umask took, and one this account may only read is locked all the same.
//
//     FileLock lock(root + "/Temp/Aktarim.lock");
//     while (!lock.tryLock(&error)) { if (!error.isEmpty()) fail(error); wait a moment; }
class FileLock {
public:
    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock unless another holds it. False while another holds it (the error stays
    // empty) or when the file cannot be opened (the error says why).
    bool tryLock(QString* error);
    bool isLocked() const { return m_fd >= 0; }
    void unlock();

    const QString& path() const { return m_path; }
    // The system's error number of the last tryLock that could not open the file; 0 otherwise.
    int errorNumber() const { return m_errorNumber; }

private:
    QString m_path;
    int m_fd = -1;
    int m_errorNumber = 0;
};
