#pragma once

class TDmod;

// The engine's statistics of the suite's indexes (core/db/index_statistics.h), recomputed when
// the main program closes, after its backup: the clerk's work is done and committed, and the
// backup has just read the whole database. On an attachment of its own, so that it may run on
// a worker thread. A failure goes to the standard error only and the program closes as always;
// answers whether they were recomputed.
bool recomputeClosingStatistics(const TDmod& dmod) noexcept;
