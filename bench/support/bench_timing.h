#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>

#include <time.h>

#include <algorithm>
#include <vector>

// What the benchmark programs share: wall and processor time of a piece of work, the median
// of repeated runs, and where a scratch database goes.

inline double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Timing {
    double wall = 0;
    double cpu = 0;
};

template <typename Work> Timing timed(Work&& work)
{
    QElapsedTimer wall;
    const double cpu = cpuSeconds();
    wall.start();
    work();
    return {double(wall.nsecsElapsed()) / 1e9, cpuSeconds() - cpu};
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A QTemporaryDir template in /dev/shm when it can be written (the engine's disk waits then
// do not count), else in the temporary folder.
inline QString scratchFolderTemplate(const QString& name)
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString file = name + QStringLiteral("-XXXXXX");
    return shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/") + file : QDir::temp().filePath(file);
}
