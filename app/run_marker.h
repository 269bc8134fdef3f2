#pragma once

#include <QString>

// Temp/Wisket.ctl: "G" while the program runs, "C" after it ended normally, so that
// a start after a crash or a killed run can warn. Several main programs may run on one
// program folder at once; each holds a lock beside the marker while it runs, so a "G"
// of a program that still runs is no warning, and only the last one to end writes "C".
// The system drops the lock of a process that dies, however it dies.
class RunMarker {
public:
    explicit RunMarker(QString path);
    ~RunMarker();
    RunMarker(const RunMarker&) = delete;
    RunMarker& operator=(const RunMarker&) = delete;

    // Writes "G" and holds the lock until end(). True when the previous run ended
    // abnormally: the file's first line is "G" and no other program runs. A missing
    // file is no warning.
    bool start();
    // Writes "C" unless another program still runs, and lets the lock go.
    void end();

    const QString& path() const { return m_path; }

private:
    bool firstLineIsRunning() const;
    bool write(const QString& mark) const;

    QString m_path;
    int m_lock = -1;
};

QString runMarkerFile(const QString& programRoot);

QString abnormalEndCaption();
QString abnormalEndText();
