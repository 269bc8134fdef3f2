#pragma once

#include <QString>

#include "drivers/frame/access_file_writer.h"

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

// A driver's device part: the download of one active terminal. Its lines go to AccessFile.txt
// through the frame's writer, which puts them on the disk and lets go of every file it wrote at
// the end of each download, whether the terminal was cleared or not.
class TerminalDownload {
public:
    explicit TerminalDownload(const QString& folder);
    virtual ~TerminalDownload() = default;

    // Downloads terminal n; afterwards no file it wrote is held open.
    void download(int index, const DeviceRecord& device, DownloadView& view);

protected:
    virtual void downloadTerminal(int index, const DeviceRecord& device, DownloadView& view) = 0;
    AccessFileWriter& accessFile() { return m_accessFile; }

private:
    AccessFileWriter m_accessFile;
};

// Downloads every entry 1 to 100 whose Active is exactly 1, in index order; the others
// are passed over without a message. A terminal once begun is always finished.
void runDownload(const DeviceTable& table, DownloadView& view, TerminalDownload& device);
