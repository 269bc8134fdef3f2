#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "tests/support/temp_folder.h"

// Points the temporary folder of this process (QDir::tempPath(), through TMPDIR) at a folder of
// its own while the object lives, to see what is made there: the names in it, and the files
// the process holds open there, named or not.
class TempPathWatch {
public:
    // A scratch folder, or `folder` when given.
    explicit TempPathWatch(const QString& folder = QString());
    ~TempPathWatch();
    TempPathWatch(const TempPathWatch&) = delete;
    TempPathWatch& operator=(const TempPathWatch&) = delete;

    QString path() const { return m_path; }
    QStringList names() const;
    // What /proc/self/fd says of each, e.g. "/tmp/x/#1234 (deleted)".
    QStringList openFiles() const;

private:
    TempFolder m_scratch;
    QString m_path;
    bool m_hadBefore;
    QByteArray m_before;
};
