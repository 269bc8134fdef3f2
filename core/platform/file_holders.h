#pragma once

#include <QString>

// Whether a process has the file open, as far as the system can tell: a write lease is refused
// while any other descriptor of the file is open (this process's own too, so close yours
// first). Unknown where the system cannot tell: a file of another account without the right to
// lease it, a file system without leases.
enum class FileHolders { None, Some, Unknown };
FileHolders fileHolders(const QString& path);
