#include "core/platform/detached_program.h"

#include <QProcess>
#include <QStandardPaths>

#include "core/platform/termination_signals.h"

bool startDetachedProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    // QProcess::startDetached runs no child modifier, so a short-lived "setsid --fork"
    // gets the signals back and leaves the program behind on its own.
    const QString setsid = QStandardPaths::findExecutable(QStringLiteral("setsid"));
    if (setsid.isEmpty())
        return false;
    QProcess launcher;
    launcher.setProgram(setsid);
    launcher.setArguments(QStringList{QStringLiteral("--fork"), program} + arguments);
    if (!workingFolder.isEmpty())
        launcher.setWorkingDirectory(workingFolder);
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    launcher.setInputChannelMode(QProcess::ForwardedInputChannel);
    launcher.setChildProcessModifier(&TerminationSignals::unblockInChild);
    launcher.start();
    return launcher.waitForFinished() && launcher.exitStatus() == QProcess::NormalExit &&
           launcher.exitCode() == 0;
}
