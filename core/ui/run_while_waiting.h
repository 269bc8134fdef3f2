#pragma once

#include <functional>

// Runs a blocking job (an engine service, an attach) on a worker thread under a wait
// cursor while the windows keep painting; returns when the job has finished and throws
// its exception again here. HoldUserInput keeps clicks and keys waiting until then;
// AllowUserInput lets them through (the caller disables what must not run twice).
enum class WhileWaiting { HoldUserInput, AllowUserInput };
void runWhileWaiting(const std::function<void()>& job, WhileWaiting mode = WhileWaiting::HoldUserInput);
