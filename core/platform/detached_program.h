#pragma once

#include <QString>
#include <QStringList>

// Starts a program in a session of its own and does not wait for it, as
// QProcess::startDetached does, but with SIGTERM and SIGINT unblocked: the suite's
// programs block both (TerminationSignals), and a started program would inherit that.
// False when it could not be started.
bool startDetachedProgram(const QString& program, const QStringList& arguments,
                          const QString& workingFolder = QString());
