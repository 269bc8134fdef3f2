#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "attendance/import/import_progress.h"

// An account the child runs as, with its group as its only one and umask 022; its engine keeps
// its files below engineRoot (the child's TULVANEX_BUILD), which the account may write. No other
// process may have the database open meanwhile: their engines would not share their locks.
struct ChildAccount {
    uid_t uid;
    gid_t gid;
    QString engineRoot;
};

// What became of an import run by tulvanex-import-child, the import in a program of its own as a
// second main program runs it.
struct ChildRun {
    bool killed = false;
    ImportCounters counters;
    QString messages; // the boxes it showed, one "message: <caption>: <text>" a line

    // Reads the finished child's outcome.
    static ChildRun of(QProcess& child)
    {
        ChildRun run;
        run.killed = child.exitStatus() == QProcess::CrashExit;
        // The boxes, not what the engine or Qt say on the way.
        for (const QString& said : QString::fromLocal8Bit(child.readAllStandardError()).split(u'\n')) {
            if (said.startsWith(QLatin1String("message: ")))
                run.messages += said + u'\n';
        }
        const QStringList said =
            QString::fromLatin1(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        const QStringList n = said.isEmpty() ? QStringList{} : said.last().split(u' ');
        if (n.size() == 7)
            run.counters = {n[1].toInt(), n[2].toInt(), n[3].toInt(),
                            n[4].toInt(), n[5].toInt(), n[6].toInt()};
        return run;
    }

    // One import of the program root into the database, stopped where the arguments say, run by
    // the account when one is given.
    static ChildRun run(const QString& programRoot, const QString& database, const QStringList& stop = {},
                        const std::optional<ChildAccount>& account = std::nullopt)
    {
        QProcess child;
        if (account) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("TULVANEX_BUILD"), account->engineRoot);
            child.setProcessEnvironment(environment);
            const uid_t uid = account->uid;
            const gid_t gid = account->gid;
            child.setChildProcessModifier([uid, gid] {
                if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                    ::_exit(126);
                ::umask(022);
            });
        }
        child.start(QStringLiteral(TULVANEX_IMPORT_CHILD), QStringList{programRoot, database} + stop);
        EXPECT_TRUE(child.waitForStarted());
        child.closeWriteChannel();
        EXPECT_TRUE(child.waitForFinished(300000));
        return of(child);
    }
};
