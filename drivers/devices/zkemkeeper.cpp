// libzkemkeeper.so: the members of the zkemkeeper control the Orvicel driver uses,
// one C function per role, over the terminal line protocol.

#include <cstring>
#include <deque>
#include <vector>

#include "drivers/devices/c_boundary.h"
#include "drivers/devices/terminal_link.h"
#include "drivers/devices/zkemkeeper_api.h"

#define ZKEM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Control {
    TerminalLink link;
    int32_t connectOption = 0;
    std::deque<PunchLine> pending;
    bool logEnded = true;

    // Closes the link at once and forgets the log read.
    void abandon() noexcept
    {
        link.drop();
        pending.clear();
        logEnded = true;
    }
};

Control* control(void* handle)
{
    return static_cast<Control*>(handle);
}

// A call cut short by an exception in the middle of an exchange abandons the link, so
// nothing (a clear above all) can follow it.
auto abandonOnException(Control* c)
{
    return OnException([c]() noexcept { c->abandon(); });
}

int32_t greet(Control* c, int32_t terminal)
{
    if (sayHello(c->link, terminal) == Hello::Ok)
        return 1;
    c->link.close();
    return 0;
}

} // namespace

ZKEM_EXPORT void* ZKEM_Create()
{
    return guarded<void*>(nullptr, [] { return new Control; });
}

ZKEM_EXPORT void ZKEM_Destroy(void* handle)
{
    delete control(handle);
}

ZKEM_EXPORT void ZKEM_SetConnectOption(void* handle, int32_t value)
{
    if (Control* c = control(handle))
        c->connectOption = value;
}

ZKEM_EXPORT int32_t ZKEM_ConnectNet(void* handle, const char* ip, int32_t port)
{
    Control* c = control(handle);
    if (!c || !ip)
        return 0;
    return guarded(0, [&] {
        const auto abandoning = abandonOnException(c);
        if (c->link.openTcp(ip, port) != TerminalLink::Opened::Ok)
            return 0;
        // Over the network the control does not name the terminal.
        return greet(c, 0);
    });
}

ZKEM_EXPORT int32_t ZKEM_ConnectSerial(void* handle, int32_t comPort, int32_t machine, int32_t baudRate)
{
    Control* c = control(handle);
    if (!c)
        return 0;
    return guarded(0, [&] {
        const auto abandoning = abandonOnException(c);
        if (c->link.openSerial(comPort, baudRate) != TerminalLink::Opened::Ok)
            return 0;
        return greet(c, machine);
    });
}

ZKEM_EXPORT int32_t ZKEM_ReadAttendanceLog(void* handle, int32_t)
{
    Control* c = control(handle);
    if (!c || !c->link.isOpen())
        return 0;
    c->pending.clear();
    c->logEnded = true;
    return guarded(0, [&] {
        const auto abandoning = abandonOnException(c);
        const int32_t records = openLog(c->link);
        c->logEnded = records <= 0;
        return records > 0 ? 1 : 0;
    });
}

ZKEM_EXPORT int32_t ZKEM_NextAttendanceRecord(void* handle, int32_t, char* enrolNumber, int32_t enrolSize,
                                              int32_t* verifyMode, int32_t* inOutMode, int32_t* year,
                                              int32_t* month, int32_t* day, int32_t* hour, int32_t* minute,
                                              int32_t* second, int32_t* workCode)
{
    Control* c = control(handle);
    if (!c || !enrolNumber || enrolSize < 1 || !verifyMode || !inOutMode || !year || !month || !day ||
        !hour || !minute || !second || !workCode)
        return ZKEM_NoRecord;
    return guarded(int32_t(ZKEM_NoRecord), [&]() -> int32_t {
        const auto abandoning = abandonOnException(c);
        // One request at most, so a terminal that keeps saying "more to come" cannot hold the caller.
        if (c->pending.empty() && !c->logEnded) {
            std::vector<PunchLine> batch;
            int more = 0;
            if (!nextBatch(c->link, batch, more)) {
                c->logEnded = true;
                return ZKEM_NoRecord;
            }
            c->pending.insert(c->pending.end(), batch.begin(), batch.end());
            c->logEnded = more != 2;
        }
        if (c->pending.empty())
            return c->logEnded ? ZKEM_NoRecord : ZKEM_NotYet;
        const PunchLine& p = c->pending.front();
        // A number that does not fit is handed out empty rather than cut, so it cannot pass for another.
        const size_t n = p.enrolNumber.size() < size_t(enrolSize) ? p.enrolNumber.size() : 0;
        std::memcpy(enrolNumber, p.enrolNumber.data(), n);
        enrolNumber[n] = '\0';
        *verifyMode = p.verify;
        *inOutMode = p.inOut;
        *year = p.year;
        *month = p.month;
        *day = p.day;
        *hour = p.hour;
        *minute = p.minute;
        *second = p.second;
        *workCode = p.workCode;
        c->pending.pop_front();
        return ZKEM_Record;
    });
}

ZKEM_EXPORT int32_t ZKEM_ClearAttendanceLog(void* handle, int32_t)
{
    Control* c = control(handle);
    if (!c || !c->link.isOpen())
        return 0;
    return guarded(0, [&] {
        const auto abandoning = abandonOnException(c);
        return clearLog(c->link) ? 1 : 0;
    });
}

ZKEM_EXPORT void ZKEM_AfterAttempt(void*, int32_t) {}

ZKEM_EXPORT void ZKEM_Disconnect(void* handle)
{
    if (Control* c = control(handle)) {
        guarded([&] { c->link.close(); });
        c->abandon();
    }
}
