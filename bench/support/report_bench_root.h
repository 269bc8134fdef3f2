#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <functional>

#include "bench/support/bench_options.h"

// The program root a report benchmark runs in: `--root`, or the folder given; with its Temp
// folder and the shipped templates named, where it has no Report folder yet.
inline QString reportBenchRoot(const QStringList& args, const QTemporaryDir& own,
                               const QStringList& templates)
{
    const QString root = textOption(args, "--root").isEmpty() ? own.path() : textOption(args, "--root");
    QDir(root).mkpath(QStringLiteral("Temp"));
    if (QDir(root).mkpath(QStringLiteral("Report")))
        for (const QString& name : templates)
            QFile::copy(QStringLiteral(TULVANEX_REPORTS_DIR "/") + name + QStringLiteral(".fr3"),
                        root + QStringLiteral("/Report/") + name + QStringLiteral(".fr3"));
    return root;
}

// A benchmark's run with what it threw printed: 1 then.
inline int runPrintingFailure(const std::function<int(const QStringList&)>& run, const QStringList& args)
{
    try {
        return run(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
