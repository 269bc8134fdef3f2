// libtc400.so: the tc400 terminal functions over the terminal line protocol.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "drivers/devices/c_boundary.h"
#include "drivers/devices/tc400_api.h"
#include "drivers/devices/terminal_link.h"

// The driver looks the functions up by name, so extern "C" keeps the names unmangled and default
// visibility keeps them exported even in a build that hides symbols.
#define TC400_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int DefaultTcpPort = 5005;
constexpr int SerialBaudRate = 115200;

// One registered terminal. The struct owns its link, so erasing the map entry also closes the
// socket or serial device.
struct Terminal {
    TerminalLink link;
    // Records handed out since the last CKT_GetClockingRecordEx. It belongs to the terminal, not
    // to the download handle, so a second download restarts the total for both handles.
    int32_t taken = 0;
};

// Guards the two maps, the handle counter and every exchange on a link. It is held for the whole
// call, so two threads cannot mix their lines on one link.
std::mutex g_mutex;
std::map<int32_t, std::unique_ptr<Terminal>> g_terminals;
// Download handle -> terminal number.
std::map<int32_t, int32_t> g_downloads;
int32_t g_nextHandle = 1;

// Null for an unknown terminal and for one whose link was closed after a fault. Such an entry
// stays in the map until the terminal is registered again or unregistered. Call with g_mutex held.
Terminal* openTerminal(int32_t terminal)
{
    const auto it = g_terminals.find(terminal);
    return it != g_terminals.end() && it->second->link.isOpen() ? it->second.get() : nullptr;
}

// Removes the terminal together with its download handles, so an old handle cannot reach a later
// connection under the same number. The link is dropped without a goodbye.
void forget(int32_t terminal)
{
    g_terminals.erase(terminal);
    std::erase_if(g_downloads, [terminal](const auto& d) { return d.second == terminal; });
}

// Stores the terminal only once it has answered OK; on any other outcome t is destroyed here and
// its link closes. noAnswer lets each caller choose its own code for silence: -4 over TCP, -1 over
// serial.
int32_t greet(int32_t terminal, std::unique_ptr<Terminal> t, int32_t noAnswer)
{
    switch (sayHello(t->link, terminal)) {
    case Hello::Ok:
        g_terminals[terminal] = std::move(t);
        return 1;
    case Hello::WrongParameter:
        return -2;
    case Hello::Refused:
        return -1;
    case Hello::NoAnswer:
        break;
    }
    return noAnswer;
}

// A call cut short by an exception in the middle of an exchange drops the terminal's
// link, so nothing (a clear above all) can follow it.
auto dropOnException(Terminal* t)
{
    return OnException([t]() noexcept { t->link.drop(); });
}

// The whole text must be a number that fits int32_t: "0042" gives 42, while "", "42A" and
// "3000000000" fail.
bool cardNumber(const std::string& text, int32_t& card)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), card);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

TC400_EXPORT int32_t CKT_RegisterNet(int32_t terminal, const char* address)
{
    return guarded(-1, [&] {
        std::lock_guard lock(g_mutex);
        // The old link goes first, whatever happens next, so even a null address leaves the
        // terminal unregistered.
        forget(terminal);
        if (!address)
            return -2;
        auto t = std::make_unique<Terminal>();
        switch (t->link.openTcp(address, DefaultTcpPort)) {
        case TerminalLink::Opened::Ok:
            break;
        case TerminalLink::Opened::BadParameter:
            return -2;
        case TerminalLink::Opened::SocketError:
        case TerminalLink::Opened::Failed:
            return -4;
        }
        return greet(terminal, std::move(t), -4);
    });
}

TC400_EXPORT int32_t CKT_RegisterSno(int32_t terminal, int32_t comPort)
{
    return guarded(-1, [&] {
        std::lock_guard lock(g_mutex);
        // Dropping the old link before opening also releases the serial device it held.
        forget(terminal);
        auto t = std::make_unique<Terminal>();
        switch (t->link.openSerial(comPort, SerialBaudRate)) {
        case TerminalLink::Opened::Ok:
            break;
        case TerminalLink::Opened::BadParameter:
            return -2;
        case TerminalLink::Opened::SocketError:
        case TerminalLink::Opened::Failed:
            return -1;
        }
        return greet(terminal, std::move(t), -1);
    });
}

TC400_EXPORT int32_t CKT_GetCounts(int32_t terminal, int32_t* persons, int32_t* fingerprints,
                                   int32_t* records)
{
    return guarded(0, [&] {
        std::lock_guard lock(g_mutex);
        Terminal* t = openTerminal(terminal);
        if (!t || !persons || !fingerprints || !records)
            return 0;
        const auto dropping = dropOnException(t);
        // The caller's integers are filled one by one while the reply is parsed, so after a 0 they
        // may be partly overwritten.
        return counts(t->link, *persons, *fingerprints, *records) ? 1 : 0;
    });
}

TC400_EXPORT int32_t CKT_GetClockingRecordEx(int32_t terminal, int32_t* handle)
{
    return guarded(0, [&] {
        std::lock_guard lock(g_mutex);
        Terminal* t = openTerminal(terminal);
        if (!t || !handle)
            return 0;
        const auto dropping = dropOnException(t);
        if (openLog(t->link) < 0)
            return 0;
        // openLog restarts the read at the first record, so the running total restarts with it.
        t->taken = 0;
        g_downloads[g_nextHandle] = terminal;
        *handle = g_nextHandle++;
        return 1;
    });
}

TC400_EXPORT int32_t CKT_GetClockingRecordProgress(int32_t handle, int32_t* taken, int32_t* count,
                                                   void** batch)
{
    if (!taken || !count || !batch)
        return 0;
    *count = 0;
    *batch = nullptr;
    return guarded(0, [&] {
        std::lock_guard lock(g_mutex);
        const auto d = g_downloads.find(handle);
        Terminal* t = d == g_downloads.end() ? nullptr : openTerminal(d->second);
        if (!t)
            return 0;
        const auto dropping = dropOnException(t);
        std::vector<PunchLine> punches;
        int more = 0;
        // A fault and the normal end both give 0 here. No records are lost at the end, because
        // nextBatch rejects a reply that has flag 0 and a count above 0.
        if (!nextBatch(t->link, punches, more) || more == 0)
            return 0;
        if (!punches.empty()) {
            // Allocated with calloc because CKT_FreeMemory releases it with free.
            auto* records = static_cast<ClockingRecord*>(std::calloc(punches.size(), sizeof(ClockingRecord)));
            if (!records) {
                // The terminal has already sent this batch. Closing the link keeps the caller from
                // going on to a clear with these records never delivered.
                t->link.close();
                return 0;
            }
            for (size_t i = 0; i < punches.size(); ++i) {
                const PunchLine& p = punches[i];
                ClockingRecord& r = records[i];
                if (!cardNumber(p.enrolNumber, r.CardNo)) {
                    // A tc400 card number is a number; anything else is a broken exchange.
                    std::free(records);
                    t->link.close();
                    return 0;
                }
                r.TerminalNo = p.terminal;
                r.Status = p.inOut;
                r.Aux1 = p.verify;
                r.Aux2 = p.workCode;
                // "2024-03-05 07:08:09" is 19 characters plus the terminator, which fills the 20
                // bytes. Longer values are cut by snprintf and cannot run past the field.
                std::snprintf(r.TimeText, sizeof r.TimeText, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month,
                              p.day, p.hour, p.minute, p.second);
            }
            *batch = records;
            *count = int32_t(punches.size());
            t->taken += *count;
        }
        *taken = t->taken;
        return more;
    });
}

// Takes no lock, since a batch belongs to the caller and stays valid after its terminal is
// unregistered. Null is accepted.
TC400_EXPORT int32_t CKT_FreeMemory(void* batch)
{
    std::free(batch);
    return 1;
}

TC400_EXPORT int32_t CKT_ClearClockingRecord(int32_t terminal, int32_t, int32_t)
{
    return guarded(0, [&] {
        std::lock_guard lock(g_mutex);
        Terminal* t = openTerminal(terminal);
        if (!t)
            return 0;
        const auto dropping = dropOnException(t);
        return clearLog(t->link) ? 1 : 0;
    });
}

TC400_EXPORT void CKT_UnregisterSnoNet(int16_t terminal)
{
    guarded([&] {
        std::lock_guard lock(g_mutex);
        if (const auto it = g_terminals.find(terminal); it != g_terminals.end()) {
            // Ends with this block, before forget destroys the terminal it points to. If close
            // throws, the link is dropped, forget is skipped and the entry remains with a closed
            // link.
            const auto dropping = dropOnException(it->second.get());
            it->second->link.close();
        }
        forget(terminal);
    });
}
