#pragma once

#include <functional>

#include <QtGlobal>

// Told how far a long step is (done of total: rows, pages; a total below 0 is not known yet)
// on the thread that does it; answers false to stop it.
using ReportProgress = std::function<bool(qint64 done, qint64 total)>;
