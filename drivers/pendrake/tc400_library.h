#pragma once

#include <optional>

#include <QLibrary>

// libtc400.so in the driver's folder, loaded when a function is first called and each
// function looked up by name. A call that cannot be made answers nothing.
class Tc400Library {
public:
    explicit Tc400Library(const QString& folder);

    std::optional<qint32> registerNet(qint32 terminal, const QByteArray& address);
    std::optional<qint32> registerSno(qint32 terminal, qint32 comPort);
    std::optional<qint32> getCounts(qint32 terminal, qint32& persons, qint32& fingerprints, qint32& records);
    std::optional<qint32> getClockingRecordEx(qint32 terminal, qint32& handle);
    std::optional<qint32> getClockingRecordProgress(qint32 handle, qint32& taken, qint32& count,
                                                    void*& batch);
    void freeMemory(void* batch);
    std::optional<qint32> clearClockingRecord(qint32 terminal);
    void unregisterSnoNet(qint16 terminal);

private:
    template <typename Function> Function function(const char* name)
    {
        return reinterpret_cast<Function>(m_library.resolve(name));
    }

    QLibrary m_library;
};
