#pragma once

#include <QString>

// Temp/Wisket.ctl: "G" while the program runs, "C" after it ended normally, so that
// a start after a crash or a killed run can warn.
class RunMarker {
public:
    explicit RunMarker(QString path) : m_path(std::move(path)) {}

    // The file's first line is "G"; a missing file is no warning.
    bool lastRunEndedAbnormally() const;
    bool markRunning() const { return write(QStringLiteral("G")); }
    bool markEnded() const { return write(QStringLiteral("C")); }

    const QString& path() const { return m_path; }

private:
    bool write(const QString& mark) const;

    QString m_path;
};

QString runMarkerFile(const QString& programRoot);

QString abnormalEndCaption();
QString abnormalEndText();
