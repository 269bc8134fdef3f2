#pragma once

#include <QString>

// The identity of a file as its file system keeps it: the inode and, where the file system
// records it, the moment the file was made. Both survive a restart, also where the volume's
// device number does not (device-mapper, network volumes). A file made later under the same
// name (even on a reused inode) has another identity; a renamed file keeps its own. Empty when
// the file is not there.
QString fileIdentity(const QString& path);

// Whether an identity recorded earlier is the file's identity now. Earlier versions recorded
// the device number in front ("<device>:<inode>[:<made>]"); it is passed over.
bool sameFileIdentity(const QString& recorded, const QString& now);
