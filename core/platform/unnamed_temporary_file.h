#pragma once

#include <QString>

// A file without a name for bytes too many to keep in memory: made in the program's own Temp
// folder (TMPDIR when the user sets it; the system's /tmp is often kept in memory), readable by
// its owner only, and gone with its handle, also when the process is killed.
// Bytes are appended and read back by where they start. Every failure throws
// std::runtime_error with the system's reason, so a full disk ends what was writing rather
// than leaving a part of it behind. Reads may run together; a write or clear() runs alone.
//
//   UnnamedTemporaryFile file;
//   const qint64 at = file.append(bytes.constData(), bytes.size());
//   file.read(at, back.data(), bytes.size());
class UnnamedTemporaryFile {
public:
    // In defaultFolder() when no folder is given.
    explicit UnnamedTemporaryFile(const QString& folder = QString());
    ~UnnamedTemporaryFile();
    UnnamedTemporaryFile(const UnnamedTemporaryFile&) = delete;
    UnnamedTemporaryFile& operator=(const UnnamedTemporaryFile&) = delete;

    qint64 size() const { return m_size; }
    // Writes the bytes after those appended before and returns where they start. A write cut
    // short counts for nothing: the next one writes over what it left.
    qint64 append(const char* data, qsizetype length);
    // Throws too when the file holds fewer bytes there.
    void read(qint64 offset, char* data, qsizetype length) const;
    // Drops every byte.
    void clear();
    int handle() const { return m_handle; }

    // TMPDIR when set, else Temp below the program root (made when missing).
    static QString defaultFolder();

private:
    QString m_folder;
    int m_handle = -1;
    qint64 m_size = 0;
};
