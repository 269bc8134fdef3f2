#pragma once

// Gives the memory the process has freed back to the system. The C library keeps freed blocks
// in the heap of the thread that allocated them; once a worker thread that laid out a long
// report has ended, its heap may go to another thread and the next report's worker gets a new
// one, so every report over a million rows would leave some hundred megabytes behind.
void releaseFreedMemory();
