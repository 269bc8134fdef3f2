#pragma once

#include <QtGlobal>

#include <signal.h>
#include <sys/resource.h>

// No file of this process grows past `bytes` while the object lives (RLIMIT_FSIZE): a write
// beyond fails with EFBIG, cut short first where it crosses the limit, as a write to a full disk
// fails. Needs no root. SIGXFSZ is ignored meanwhile, so the write fails, not the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    struct sigaction m_signal {};
};
