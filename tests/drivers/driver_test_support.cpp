/*
 * Gives the driver tests their surroundings: a device library copied into a folder, punches to
 * load into the simulator, and ways to read back what a download wrote and requested. SyncSpy
 * swaps the static function AccessFileWriter::syncData for its lifetime, and InstalledDevicePart
 * joins a library, its wrapper and its download for either driver.
 */
#include "tests/drivers/driver_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include "drivers/frame/access_file_writer.h"
#include "drivers/orvicel/zkem_control.h"
#include "drivers/orvicel/zkem_download.h"
#include "drivers/pendrake/tc400_download.h"
#include "drivers/pendrake/tc400_library.h"

void installLibrary(const QString& folder, const QString& fileName)
{
    // A name other than libtc400.so selects the ZKEMKEEPER library. QFile::copy does not
    // overwrite, so a folder takes each library once.
    const QString source = fileName == QStringLiteral("libtc400.so") ? QStringLiteral(TC400_LIBRARY)
                                                                     : QStringLiteral(ZKEMKEEPER_LIBRARY);
    ASSERT_TRUE(QFile::copy(source, folder + u'/' + fileName)) << source.toStdString();
}

QStringList accessLines(const QString& folder)
{
    QFile file(folder + QStringLiteral("/AccessFile.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // The split leaves an empty piece after the last CR LF, and a single empty piece for an empty
    // file.
    lines.removeLast();
    return lines;
}

std::vector<TerminalSimulator::Punch> punches(int count, int terminal)
{
    std::vector<TerminalSimulator::Punch> out;
    for (int i = 0; i < count; ++i) {
        TerminalSimulator::Punch p;
        p.terminal = terminal;
        p.enrolNumber = std::to_string(i + 1);
        p.year = 2015;
        p.month = 3;
        p.day = 5;
        // For example, i = 3661 gives 09:01:01. The hour stays below 24 up to a count of 57600.
        p.hour = 8 + i / 3600;
        p.minute = i / 60 % 60;
        p.second = i % 60;
        out.push_back(p);
    }
    return out;
}

int requestCount(const TerminalSimulator& terminal, const std::string& verb)
{
    int n = 0;
    // A request counts if it is the bare verb or has a space after it, so a longer verb with the
    // same start does not.
    for (const std::string& r : terminal.requests())
        if (r == verb || r.rfind(verb + ' ', 0) == 0)
            ++n;
    return n;
}

SyncSpy::SyncSpy(const TerminalSimulator& terminal, const QString& folder, bool succeeds)
    : m_real(AccessFileWriter::syncData)
{
    // The hook refers to this object and the terminal, so both have to outlive every sync made
    // through it.
    AccessFileWriter::syncData = [this, &terminal, folder, succeeds](int) {
        moments.push_back({int(accessLines(folder).size()), requestCount(terminal, "CLEAR")});
        return succeeds ? 0 : -1;
    };
}

SyncSpy::~SyncSpy()
{
    AccessFileWriter::syncData = m_real;
}

InstalledDevicePart::InstalledDevicePart(DriverKind kind, const QString& folder,
                                         const DownloadTimeLimit& limit)
{
    if (kind == DriverKind::Orvicel) {
        installLibrary(folder, QStringLiteral("libzkemkeeper.so"));
        m_zkem = std::make_unique<ZkemControl>(folder);
        // m_download is declared last in the class and so destroyed first, before the control it
        // was given.
        auto download = std::make_unique<ZkemDownload>(*m_zkem, folder);
        download->setTimeLimit(limit);
        m_download = std::move(download);
    } else {
        installLibrary(folder, QStringLiteral("libtc400.so"));
        m_tc400 = std::make_unique<Tc400Library>(folder);
        auto download = std::make_unique<Tc400Download>(*m_tc400, folder);
        download->setTimeLimit(limit);
        m_download = std::move(download);
    }
}

// Defined here, where the forward-declared library types are complete, as unique_ptr needs them to
// be for deletion.
InstalledDevicePart::~InstalledDevicePart() = default;
