#pragma once

#include <functional>

// Runs a blocking job (an engine service) on a worker thread under a wait cursor while
// the windows keep painting; user input waits. Returns when the job has finished and
// throws its exception again here.
void runWhileWaiting(const std::function<void()>& job);
