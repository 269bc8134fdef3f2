#pragma once

#include <QString>

// The identity of a file as the system keeps it: device, inode and, where the file system
// records it, the moment it was made. A file made later under the same name (even on a reused
// inode) has another identity; a renamed file keeps its own. Empty when the file is not there.
QString fileIdentity(const QString& path);
