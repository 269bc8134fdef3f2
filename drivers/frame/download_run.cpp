#include "drivers/frame/download_run.h"

#include "drivers/frame/device_table.h"

TerminalDownload::TerminalDownload(const QString& folder) : m_accessFile(folder) {}

void TerminalDownload::download(int index, const DeviceRecord& device, DownloadView& view)
{
    downloadTerminal(index, device, view);
    // A clear has synced its lines already; without one they are synced here, so that the
    // files are closed instead of held until a clear that may never come.
    m_accessFile.SyncToDisk();
}

void runDownload(const DeviceTable& table, DownloadView& view, TerminalDownload& device)
{
    for (int n = 1; n <= DeviceTable::Shown; ++n) {
        view.processEvents();
        const DeviceRecord& record = table.entry(n);
        if (record.Active != 1)
            continue;
        view.showEntry(n);
        view.setMessage({});
        view.setProgress({});
        for (int i = 0; i < 5; ++i)
            view.processEvents();
        if (view.stopRequested())
            return;
        device.download(n, record, view);
    }
}
