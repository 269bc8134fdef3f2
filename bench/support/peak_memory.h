#pragma once

#include <malloc.h>

#include <QByteArray>
#include <QFile>

// The process's resident memory from /proc/self/status, in MB: VmHWM is the peak since the
// last resetPeak(), VmRSS what is resident now.
inline double statusMegabytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

inline double peakMegabytes()
{
    return statusMegabytes("VmHWM");
}

inline double residentMegabytes()
{
    return statusMegabytes("VmRSS");
}

// Gives freed memory back and starts the peak anew from what is resident now.
inline void resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
