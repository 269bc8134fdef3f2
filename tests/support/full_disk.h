#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A file system of its own (a small tmpfs) filled to its last byte, for the tests of what a
// full disk does. Only where this process may mount one (it runs as root); else it is not
// there and the test skips. Unmounted when the object goes.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool isThere() const { return m_mounted; }
    // The folder the file system is mounted on.
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
