#pragma once

#include <QDate>
#include <QTime>

#include "drivers/frame/download_run.h"
#include "drivers/frame/download_time_limit.h"

class Tc400Library;
struct ClockingRecord;

// The date and time of a record's time text ("yyyy-mm-dd hh:mm:ss"); parts that are
// not a date or a time give invalid values.
QDate clockingDate(const ClockingRecord& record);
QTime clockingTime(const ClockingRecord& record);

// Pendrake's download of one terminal over the tc400 library: connect, count, take the
// batches until the library has no further one or the deadline passes, write a line
// per record, clear the terminal only after a complete download, disconnect.
class Tc400Download : public TerminalDownload {
public:
    Tc400Download(Tc400Library& library, const QString& folder);

    // The time allowed for the batches of one terminal, 60 seconds unless set.
    void setTimeLimit(DownloadTimeLimit limit) { m_timeLimit = std::move(limit); }

protected:
    void downloadTerminal(int index, const DeviceRecord& device, DownloadView& view) override;

private:
    Tc400Library& m_library;
    DownloadTimeLimit m_timeLimit;
};
