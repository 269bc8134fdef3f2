#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

#include "attendance/import/import_progress.h"
#include "attendance/layouts/terminal_layout.h"

class MessageService;
class TDmod;

// What "Transfer" of the import window is given.
struct TransferRequest {
    QString programRoot;
    std::optional<TerminalLayout> layout; // the chosen terminal type; none when none is chosen
    QString toleranceText;                // the "Tolerans" field as typed
    QString userName;                     // for the audit record
};

struct TransferOutcome {
    enum class Status {
        NoType,       // nothing done: no type chosen
        NoFile,       // nothing done: no transfer file
        BadTolerance, // nothing done: the tolerance is no whole number of 0 or more
        CannotOpen,   // no file could be read; the audit record shows zeros
        Failed,       // an error rolled everything back; the punches wait in the working file
        Done,
    };
    Status status = Status::NoType;
    ImportCounters counters;
};

// "Transfer": checks the type, the file and the tolerance (each refusal shown as a message),
// runs the import hooks, takes the transfer file over from the drivers, stores its punches in
// one transaction (run again, a few times, when another workstation's import took the same keys
// or rows), puts the logs in place and releases the files after the commit, writes LoadedDate
// and appends the audit record. A file that could not be read is named with the reason. Errors
// are shown through the message service.
TransferOutcome runTransfer(TDmod& dmod, MessageService& messages, const TransferRequest& request,
                            ImportObserver& observer,
                            const std::function<QDateTime()>& now = &QDateTime::currentDateTime);

// The audit text of one transfer.
QString transferAuditText(const ImportCounters& counters);
