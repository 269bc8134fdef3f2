#pragma once

#include <functional>

// Runs a blocking job (an engine service, an attach) on a worker thread while the
// window's events go on, under a wait cursor; returns when the job has finished.
// An exception of the job is thrown again here.
void runInBackground(const std::function<void()>& job);
