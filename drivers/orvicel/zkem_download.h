#pragma once

#include "drivers/frame/download_run.h"
#include "drivers/frame/download_time_limit.h"

class ZkemControl;

// Orvicel's download of one terminal over the zkemkeeper control: connect, read the
// log, take its records one by one writing a line each under the configured terminal
// number until the log ends or the deadline passes, clear the log only after a complete
// download whose every record was written, disconnect.
class ZkemDownload : public TerminalDownload {
public:
    ZkemDownload(ZkemControl& control, const QString& folder);

    // The time allowed for the records of one terminal, 60 seconds unless set.
    void setTimeLimit(DownloadTimeLimit limit) { m_timeLimit = std::move(limit); }

protected:
    void downloadTerminal(int index, const DeviceRecord& device, DownloadView& view) override;

private:
    ZkemControl& m_control;
    DownloadTimeLimit m_timeLimit;
};
