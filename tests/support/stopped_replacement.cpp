/*
 * Starts the helper with "kill" or "hold" ahead of the run's arguments, reads its output until
 * "stopped" appears and then checks that the process ended or waits as asked. Closing its standard
 * input lets a held run finish.
 */
#include "tests/support/stopped_replacement.h"

StoppedReplacement::StoppedReplacement(Stop stop, const QString& engineRoot, const QStringList& run)
{
    m_process.start(
        QStringLiteral(TULVANEX_STOP_AT_REPLACEMENT),
        QStringList{stop == Killed ? QStringLiteral("kill") : QStringLiteral("hold"), engineRoot} + run);
    QByteArray said;
    while (!said.contains("stopped") && m_process.waitForReadyRead(120000))
        said += m_process.readAllStandardOutput();
    said += m_process.readAllStandardOutput();
    if (stop == Killed) {
        m_process.waitForFinished(120000);
        // Death by a signal shows as CrashExit, so a run that ended by itself does not count as
        // stopped.
        m_stopped = said.contains("stopped") && m_process.exitStatus() == QProcess::CrashExit;
    } else {
        m_stopped = said.contains("stopped") && m_process.state() == QProcess::Running;
    }
}

StoppedReplacement::~StoppedReplacement()
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(120000))
        m_process.kill();
}

QString StoppedReplacement::errors()
{
    return QString::fromLocal8Bit(m_process.readAllStandardError());
}

int StoppedReplacement::runToEnd(const QString& engineRoot, const QStringList& run)
{
    // execute gives -2 when the process cannot start and -1 when it crashes, so neither passes for
    // a good end.
    return QProcess::execute(QStringLiteral(TULVANEX_STOP_AT_REPLACEMENT),
                             QStringList{QStringLiteral("run"), engineRoot} + run);
}
