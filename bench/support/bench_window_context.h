#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"

// What a window needs to run in a benchmark without a user: every question answered Yes, every
// message printed to the standard error, the administrator logged in.

class AnsweringMessages : public MessageService {
public:
    void message(const QString& caption, const QString& text, Icon) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(caption), qPrintable(text));
        ++shown;
    }
    Answer question(const QString&, const QString&, Buttons, Icon) override { return Answer::Yes; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openDocument(const QString&) override { return false; }

    int shown = 0;
};

class AdministratorSession : public Session {
public:
    QString currentUserName() const override { return QStringLiteral("KEPLA"); }
    bool isAdministrator() const override { return true; }
    bool CheckUserRight(const QString&) override { return true; }
};

// Resident memory of this process now and at its peak, in MB (VmRSS and VmHWM).
struct ResidentMemory {
    double now = 0;
    double peak = 0;
};
inline ResidentMemory residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    ResidentMemory m;
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const auto kb = [&] { return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0; };
        if (line.startsWith("VmRSS:"))
            m.now = kb();
        else if (line.startsWith("VmHWM:"))
            m.peak = kb();
    }
    return m;
}
