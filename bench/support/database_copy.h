#pragma once

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <stdexcept>

#include "bench/support/bench_options.h"

// The database of --database FILE as a benchmark works on it: a copy made beside it
// (FILE.bench-copy), removed when this goes, or FILE itself with --in-place. Throws when the
// copy cannot be made.
class DatabaseCopy {
public:
    explicit DatabaseCopy(const QStringList& args)
        : m_path(QFileInfo(textOption(args, "--database")).absoluteFilePath())
    {
        if (args.contains(QStringLiteral("--in-place")))
            return;
        m_copy = m_path + QStringLiteral(".bench-copy");
        QFile::remove(m_copy);
        if (!QFile::copy(m_path, m_copy))
            throw std::runtime_error(qPrintable(m_path + QStringLiteral(" could not be copied.")));
        m_path = m_copy;
    }
    ~DatabaseCopy()
    {
        if (!m_copy.isEmpty())
            QFile::remove(m_copy);
    }
    DatabaseCopy(const DatabaseCopy&) = delete;
    DatabaseCopy& operator=(const DatabaseCopy&) = delete;

    const QString& path() const { return m_path; }

private:
    QString m_path;
    QString m_copy;
};
