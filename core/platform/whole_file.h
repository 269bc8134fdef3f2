#pragma once

#include <QByteArray>
#include <QString>

// Replaces a small file (a settings file, a marker) with the bytes: written under a temporary
// name beside it, put on the disk, and renamed over it, so that at every moment the file of
// that name is either the old one or the new one, also after a kill or a power cut. The new
// file keeps the old one's mode (and owner, where this process may give it). The temporary
// files of earlier runs killed before their rename go first. False with the reason when the
// file could not be replaced; the old one then stays.
bool replaceWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
