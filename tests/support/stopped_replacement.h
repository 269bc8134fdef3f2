#pragma once

#include <QProcess>
#include <QStringList>

// Another run of the suite, in a process of its own, stopped just before its finished file
// takes its target's name (tests/support/stop_at_replacement.cpp): killed there, or held
// there until the object goes (a run still going), when it is let go on to its end.
//
//     StoppedReplacement killed(StoppedReplacement::Killed, engineRoot, {"backup", root, file});
//     ASSERT_TRUE(killed.stopped()) << killed.errors();
class StoppedReplacement {
public:
    enum Stop { Killed, Held };

    StoppedReplacement(Stop stop, const QString& engineRoot, const QStringList& run);
    ~StoppedReplacement();
    StoppedReplacement(const StoppedReplacement&) = delete;
    StoppedReplacement& operator=(const StoppedReplacement&) = delete;

    // True once the run came to the stop: killed there, or waiting there.
    bool stopped() const { return m_stopped; }
    // What the run wrote on standard error.
    QString errors();

    // The same run without a stop, to its end: 0 when it ended well.
    static int runToEnd(const QString& engineRoot, const QStringList& run);

private:
    QProcess m_process;
    bool m_stopped = false;
};
