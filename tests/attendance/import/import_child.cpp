// One import of transfer files in a program of its own, as a second main program runs it, for
// the tests that kill an import at an exact step or run two at once:
//
//   tulvanex-import-child <program root> <database> [stop <step> <n> | hold <step>]
//
// The terminal type is the drivers' layout over <root>/Pendrake/AccessFile.txt; key mode and the
// other settings come from <root>/Data/Settings.ini. With "stop" the program kills itself
// (SIGKILL) the n-th time the step is done; with "hold" it says "holding" when the step is done
// and waits there until its standard input ends. It says "waiting" once when another import of
// the root holds the lock, messages go to standard error (each line "message: <caption>: <text>"), and at the
// end it says the outcome:
// "<status> <accepted> <unknown card> <date/time> <repeated> <terminal> <special card>".
#include <QCoreApplication>
#include <QMap>

#include <csignal>
#include <cstdio>

#include <unistd.h>

#include "attendance/import/transfer_run.h"
#include "core/data/data_module.h"
#include "core/db/db_error.h"
#include "core/platform/message_service.h"
#include "tests/support/embedded_engine.h"

namespace {

class PrintedMessages : public MessageService {
public:
    void message(const QString& caption, const QString& text, Icon) override
    {
        std::fprintf(stderr, "message: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
    Answer question(const QString& caption, const QString& text, Buttons, Icon icon) override
    {
        message(caption, text, icon);
        return Answer::No;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openDocument(const QString&) override { return false; }
};

class SaysWaiting : public ImportObserver {
public:
    void pause(int ms) override
    {
        if (!m_said) {
            std::puts("waiting");
            std::fflush(stdout);
            m_said = true;
        }
        ImportObserver::pause(ms);
    }

private:
    bool m_said = false;
};

const QMap<QString, ImportStep> kSteps = {
    {"Locked", ImportStep::Locked},
    {"LeftDone", ImportStep::LeftDone},
    {"Taken", ImportStep::Taken},
    {"BlocksWritten", ImportStep::BlocksWritten},
    {"Committed", ImportStep::Committed},
    {"LogSizeNamed", ImportStep::LogSizeNamed},
    {"LogAppended", ImportStep::LogAppended},
    {"LogCompleted", ImportStep::LogCompleted},
    {"FileReleased", ImportStep::FileReleased},
    {"Done", ImportStep::Done},
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    // The engine set-up takes standard input away; the parent's end of it says when to go on.
    const int parent = ::dup(STDIN_FILENO);
    useEmbeddedEngine();
    const QString root = args[1];
    const QString mode = args.value(3);
    const std::optional<ImportStep> at =
        kSteps.contains(args.value(4)) ? std::optional(kSteps[args.value(4)]) : std::nullopt;
    int times = mode == QLatin1String("stop") ? args.value(5).toInt() : 1;

    TerminalLayout layout = driverLineLayout();
    layout.name = QStringLiteral("PENDRAKE");
    layout.transferFile = root + QStringLiteral("/Pendrake/AccessFile.txt");
    TransferRequest request{root, layout, QStringLiteral("5"), QStringLiteral("TEST"), {}};
    request.atStep = [&](ImportStep done) {
        if (!at || done != *at || --times != 0)
            return;
        if (mode == QLatin1String("stop"))
            ::raise(SIGKILL);
        std::puts("holding");
        std::fflush(stdout);
        char byte;
        while (::read(parent, &byte, 1) > 0) {
        }
    };
    PrintedMessages messages;
    SaysWaiting observer;
    TDmod dmod;
    try {
        dmod.connect(args[2], ConnectOptions().user(QStringLiteral("SYSDBA")));
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    const TransferOutcome outcome = runTransfer(dmod, messages, request, observer);
    const ImportCounters& c = outcome.counters;
    std::printf("%d %d %d %d %d %d %d\n", int(outcome.status), c.accepted, c.unknownCard, c.invalidDateTime,
                c.repeatedCard, c.invalidTerminal, c.invalidSpecialCard);
    return 0;
}
