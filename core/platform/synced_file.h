#pragma once

#include <QByteArray>
#include <QString>

// Writes that count as written only once they are on the disk (fdatasync): a power cut right
// after one finds them there. Each gives false, with the system's reason after the path, when
// the data did not get there. The files they write hold personal data (the import's logs): made
// for the owner and group only, and one that was open to others is narrowed (PrivateFile).
namespace SyncedFile {

// The file holds the bytes and nothing else (made when missing).
bool write(const QString& path, const QByteArray& bytes, QString* error);
// The bytes go after the first `size` bytes of the file (made when missing): what a write cut
// short left behind them is cut off first. A file shorter than `size` gets them at its end.
bool appendAfter(const QString& path, qint64 size, const QByteArray& bytes, QString* error);
// A rename or a removal in the folder, or a file made there, is on the disk.
bool syncFolder(const QString& folder, QString* error = nullptr);
// Every byte written to the open file, however the system cuts the write up; false with errno
// set when one could not be.
bool writeAll(int handle, const QByteArray& bytes);

} // namespace SyncedFile
