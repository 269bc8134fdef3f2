#pragma once

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "drivers/frame/download_run.h"
#include "drivers/frame/download_time_limit.h"
#include "drivers/frame/driver_kind.h"
#include "drivers/simulator/terminal_simulator.h"

class Tc400Library;
class ZkemControl;

// The window side of a download, recorded.
class RecordingView : public DownloadView {
public:
    void processEvents() override {}
    void pause(int milliseconds) override { pauses << milliseconds; }
    void showEntry(int index) override { shown << index; }
    void setMessage(const QString& text) override { messages << text; }
    void setProgress(const QString& text) override { progress << text; }
    bool clearAfterDownload() const override { return clear; }

    QString message() const { return messages.isEmpty() ? QString() : messages.last(); }
    QString lastProgress() const { return progress.isEmpty() ? QString() : progress.last(); }

    bool clear = true;
    QList<int> shown;
    QStringList messages;
    QStringList progress;
    QList<int> pauses;
};

// Copies a device library ("libtc400.so", "libzkemkeeper.so") of the build into a folder.
void installLibrary(const QString& folder, const QString& fileName);
// The lines of AccessFile.txt in a folder, each checked to end with CR LF.
QStringList accessLines(const QString& folder);
// Punches of cards 1..count, on 5 March 2015 from 08:00:00 a second apart.
std::vector<TerminalSimulator::Punch> punches(int count, int terminal = 1);
// How often a request verb reached the terminal.
int requestCount(const TerminalSimulator& terminal, const std::string& verb);

// Stands in for the drivers' sync of AccessFile.txt to the disk while it lives: each sync notes
// how many lines the file held and how many clears had reached the terminal, and succeeds or
// fails as told.
class SyncSpy {
public:
    struct Moment {
        int lines;
        int clears;
    };

    SyncSpy(const TerminalSimulator& terminal, const QString& folder, bool succeeds);
    ~SyncSpy();
    SyncSpy(const SyncSpy&) = delete;
    SyncSpy& operator=(const SyncSpy&) = delete;

    std::vector<Moment> moments;

private:
    std::function<int(int)> m_real;
};

// A driver's own device part over our build of its library, installed in the folder.
class InstalledDevicePart {
public:
    InstalledDevicePart(DriverKind kind, const QString& folder, const DownloadTimeLimit& limit = {});
    ~InstalledDevicePart();
    TerminalDownload& download() { return *m_download; }

private:
    std::unique_ptr<Tc400Library> m_tc400;
    std::unique_ptr<ZkemControl> m_zkem;
    std::unique_ptr<TerminalDownload> m_download;
};
