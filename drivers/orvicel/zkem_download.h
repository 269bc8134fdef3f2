#pragma once

#include "drivers/frame/access_file_writer.h"
#include "drivers/frame/download_run.h"

class ZkemControl;

// Orvicel's download of one terminal over the zkemkeeper control: connect, read the
// log, take its records one by one writing a line each under the configured terminal
// number, clear the log only when every record taken was written, disconnect.
class ZkemDownload : public TerminalDownload {
public:
    ZkemDownload(ZkemControl& control, const QString& folder);

    void download(int index, const DeviceRecord& device, DownloadView& view) override;

private:
    ZkemControl& m_control;
    AccessFileWriter m_writer;
};
