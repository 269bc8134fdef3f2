#pragma once

#include <QString>

#include <sys/types.h>

class QFileDevice;

// Files that hold personal data (backups, the import's logs, audit files, spreadsheets, PDFs,
// spill files) are for their owner and group at most, never for every account of the machine:
// a group of accounts may share an installation. The umask narrows the mode further, never
// widens it.
namespace PrivateFile {

constexpr mode_t Mode = 0660;

// The mode of a file that copies another's data (a backup of a database): the other's mode, at
// most owner and group; Mode when the other cannot be looked at.
mode_t modeLike(const QString& path);

// open(2) with the flags; a file made gets Mode (the umask narrows it), one that was there is
// narrowed to it. The handle, or -1 with errno.
int open(const QString& path, int flags);

// Narrows an open file to at most owner and group. A file of another owner, which this process
// may not change, stays as it is: false then.
bool narrow(int handle);
bool narrow(const QFileDevice& file);

} // namespace PrivateFile
