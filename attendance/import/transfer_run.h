#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

#include "attendance/import/import_progress.h"
#include "attendance/import/import_steps.h"
#include "attendance/layouts/terminal_layout.h"

class MessageService;
class TDmod;

// What "Transfer" of the import window is given.
struct TransferRequest {
    QString programRoot;
    std::optional<TerminalLayout> layout; // the chosen terminal type; none when none is chosen
    QString toleranceText;                // the "Tolerans" field as typed
    QString userName;                     // for the audit record
    ImportStepHook atStep;                // told each step as it is done (tests stop there)
};

struct TransferOutcome {
    enum class Status {
        NoType,       // nothing done: no type chosen
        NoFile,       // nothing done: no transfer file (or a folder, a pipe, a broken link)
        BadTolerance, // nothing done: the tolerance is no whole number of 0 or more
        CannotOpen,   // no file could be read; the audit record shows zeros
        Failed,       // an error rolled everything back; the punches wait in the working file
        Done,
    };
    Status status = Status::NoType;
    ImportCounters counters;
};

// "Transfer": checks the type, the file and the tolerance (each refusal shown as a message),
// waits for an import of the same program root to end, completes what a dead import left, runs
// the import hooks, takes the transfer file over from the drivers, stores its punches with what
// was taken in one transaction (run again, a few times, when another workstation's import took
// the same keys or rows), puts the log blocks in their logs and releases the files after the
// commit, writes LoadedDate and appends the audit record. A file that could not be read is named
// with the reason. Errors are shown through the message service.
TransferOutcome runTransfer(TDmod& dmod, MessageService& messages, const TransferRequest& request,
                            ImportObserver& observer,
                            const std::function<QDateTime()>& now = &QDateTime::currentDateTime);

// The audit text of one transfer.
QString transferAuditText(const ImportCounters& counters);
