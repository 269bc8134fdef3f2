#pragma once

#include <functional>

// The steps of an import between which a program may die, in their order. A test that must
// stop the program at one exactly sets TransferRequest::atStep; it is called as each is done.
enum class ImportStep {
    Locked,        // the program root's import lock is held
    LeftDone,      // what dead imports left is completed or dropped
    Taken,         // the transfer file is moved aside and the working files are read
    BlocksWritten, // the log blocks lie beside their logs, the transaction not committed
    Committed,     // the punches, the marks and the import's row are committed
    LogSizeNamed,  // a block's name holds its log's size before it
    LogAppended,   // a block is in its log, its file not yet removed
    LogCompleted,  // a block's file is removed
    FileReleased,  // a working file is removed
    Done,          // LoadedDate and the audit record are written
};
using ImportStepHook = std::function<void(ImportStep)>;
