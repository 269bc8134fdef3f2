#pragma once

#include <QString>

class DeviceTable;
struct DeviceRecord;

// What the download run and a device part reach of the driver's window.
class DownloadView {
public:
    virtual ~DownloadView() = default;
    // Lets pending window messages be processed.
    virtual void processEvents() = 0;
    // Waits a while, processing window messages, before a terminal that had nothing to
    // give yet is asked again.
    virtual void pause(int milliseconds) = 0;
    // Selects and shows entry n (SelectFlexRow and SelectDevice).
    virtual void showEntry(int index) = 0;
    // The status line lblMesg and the progress counter lblPBar.
    virtual void setMessage(const QString& text) = 0;
    virtual void setProgress(const QString& text) = 0;
    // "Aldıktan Sonra Belleği Sil".
    virtual bool clearAfterDownload() const = 0;
    // The program is ending: no terminal after the current one.
    virtual bool stopRequested() const { return false; }
};

// How long a device part waits before it asks a terminal again that had nothing to give.
constexpr int AskAgainPauseMs = 100;

// A driver's device part: the download of one active terminal.
class TerminalDownload {
public:
    virtual ~TerminalDownload() = default;
    virtual void download(int index, const DeviceRecord& device, DownloadView& view) = 0;
};

// Downloads every entry 1 to 100 whose Active is exactly 1, in index order; the others
// are passed over without a message. A terminal once begun is always finished.
void runDownload(const DeviceTable& table, DownloadView& view, TerminalDownload& device);
