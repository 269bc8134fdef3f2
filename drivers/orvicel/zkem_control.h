#pragma once

#include <QByteArray>
#include <QLibrary>

// One attendance record as the control hands it out.
struct ZkemRecord {
    QByteArray enrolNumber;
    qint32 verifyMode = 0;
    qint32 inOutMode = 0;
    qint32 year = 0;
    qint32 month = 0;
    qint32 day = 0;
    qint32 hour = 0;
    qint32 minute = 0;
    qint32 second = 0;
    qint32 workCode = 0;
};

// The zkemkeeper control: an instance made with the window from libzkemkeeper.so in
// the driver's folder, its members reached by role. A member that cannot be called
// (no library, no function, no instance) answers false.
class ZkemControl {
public:
    explicit ZkemControl(const QString& folder);
    ZkemControl(const ZkemControl&) = delete;
    ZkemControl& operator=(const ZkemControl&) = delete;
    ~ZkemControl();

    void setConnectOption(qint32 value);
    bool connectNet(const QByteArray& ip, qint32 port);
    bool connectSerial(qint32 comPort, qint32 machine, qint32 baudRate);
    bool readAttendanceLog(qint32 machine);
    // The next record of the log read; NotYet while the terminal has none to give but
    // says more are to come.
    enum class Next { Record, NotYet, End };
    Next nextAttendanceRecord(qint32 machine, ZkemRecord& record);
    bool clearAttendanceLog(qint32 machine);
    void afterAttempt(qint32 value);
    void disconnect();

private:
    template <typename Function> Function member(const char* name)
    {
        return m_instance ? reinterpret_cast<Function>(m_library.resolve(name)) : nullptr;
    }

    QLibrary m_library;
    void* m_instance = nullptr;
};
