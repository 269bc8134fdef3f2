// An exception inside a device library (here: memory running out) must not reach the
// driver that calls it through the C interface: the call answers its failure value, and
// the terminal, whose exchange was cut short, cannot be cleared afterwards.

#include <optional>

#include <QLibrary>

#include <gtest/gtest.h>

#include "drivers/devices/tc400_api.h"
#include "drivers/devices/zkemkeeper_api.h"
#include "tests/drivers/driver_test_support.h"
#include "tests/drivers/failing_allocations.h"
#include "tests/support/temp_folder.h"

namespace {

// Looks up a C function by name and gives it the signature the caller states. Nothing checks that
// the two agree, so the type must belong to the name. A missing function is only noted here, since
// a function that returns a value cannot use ASSERT; the test stops at its own check of the
// pointers.
template <typename Function> Function resolved(QLibrary& library, const char* name)
{
    auto f = reinterpret_cast<Function>(library.resolve(name));
    EXPECT_NE(f, nullptr) << name;
    return f;
}

} // namespace

TEST(DeviceLibraryExceptions, Tc400AnswersAFailureAndKeepsTheRecords)
{
    // The steps stand in the order a download needs them, as they build on each other: the handle
    // from Open goes into Progress.
    enum Step { Register, Count, Open, Progress };
    const struct {
        const char* what;
        Step failing;
        // The value that means failure differs: -1 for the connection, 0 for the other calls.
        int32_t failure;
    } cases[] = {
        {"connection", Register, -1},
        {"count", Count, 0},
        {"opening the download", Open, 0},
        {"a batch", Progress, 0},
    };
    TempFolder folder;
    installLibrary(folder.path(), QStringLiteral("libtc400.so"));
    QLibrary library(folder.file(QStringLiteral("libtc400.so")));
    const auto registerNet = resolved<CKT_RegisterNet_t>(library, "CKT_RegisterNet");
    const auto getCounts = resolved<CKT_GetCounts_t>(library, "CKT_GetCounts");
    const auto recordEx = resolved<CKT_GetClockingRecordEx_t>(library, "CKT_GetClockingRecordEx");
    const auto progress = resolved<CKT_GetClockingRecordProgress_t>(library, "CKT_GetClockingRecordProgress");
    const auto freeMemory = resolved<CKT_FreeMemory_t>(library, "CKT_FreeMemory");
    const auto clear = resolved<CKT_ClearClockingRecord_t>(library, "CKT_ClearClockingRecord");
    const auto unregister = resolved<CKT_UnregisterSnoNet_t>(library, "CKT_UnregisterSnoNet");
    ASSERT_TRUE(registerNet && getCounts && recordEx && progress && freeMemory && clear && unregister);

    for (const auto& c : cases) {
        // A fresh simulator for each case keeps the punches and requests counted below apart from
        // those of earlier cases.
        TerminalSimulator terminal;
        ASSERT_TRUE(terminal.listen());
        terminal.setPunches(punches(250));
        const std::string address = terminal.address();
        int32_t result = 1;
        int32_t persons = 0, fingerprints = 0, records = 0, handle = 0, taken = 0, count = 0;
        void* batch = nullptr;
        // Each step up to the failing one; that one runs with every allocation failing.
        for (Step step : {Register, Count, Open, Progress}) {
            // Declared inside the loop, so allocations fail for a single step at most. The
            // optional holds the object in place, and emplace itself therefore needs no memory.
            std::optional<FailingAllocations> failing;
            if (step == c.failing)
                failing.emplace();
            try {
                switch (step) {
                case Register:
                    result = registerNet(1, address.c_str());
                    break;
                case Count:
                    result = getCounts(1, &persons, &fingerprints, &records);
                    break;
                case Open:
                    result = recordEx(1, &handle);
                    break;
                case Progress:
                    result = progress(handle, &taken, &count, &batch);
                    break;
                }
            } catch (...) {
                // The failing of allocations must end before the message is put together, because
                // that needs memory too.
                failing.reset();
                ADD_FAILURE() << c.what << ": an exception left the library";
                // With the expected value filled in, the check below does not report the same
                // exception a second time.
                result = c.failure;
            }
            if (step == c.failing) {
                EXPECT_EQ(result, c.failure) << c.what;
                // Later steps are left out, so the clear below follows directly on the one that
                // was broken off.
                break;
            }
            ASSERT_NE(result, 0) << c.what;
        }
        // The download did not run to its end, so the library has to refuse the clear.
        EXPECT_EQ(clear(1, 0, 0), 0) << c.what;
        unregister(1);
        EXPECT_EQ(terminal.punches().size(), 250u) << c.what;
        // The refusal comes from the library itself: no CLEAR request went out to the terminal.
        EXPECT_EQ(requestCount(terminal, "CLEAR"), 0) << c.what;
    }
}

TEST(DeviceLibraryExceptions, ZkemkeeperAnswersAFailureAndKeepsTheLog)
{
    enum Step { Create, Read, Next };
    const struct {
        const char* what;
        Step failing;
    } cases[] = {
        {"making the control", Create},
        {"reading the log", Read},
        {"the next record", Next},
    };
    TempFolder folder;
    installLibrary(folder.path(), QStringLiteral("libzkemkeeper.so"));
    QLibrary library(folder.file(QStringLiteral("libzkemkeeper.so")));
    const auto create = resolved<ZKEM_Create_t>(library, "ZKEM_Create");
    const auto destroy = resolved<ZKEM_Destroy_t>(library, "ZKEM_Destroy");
    const auto connectNet = resolved<ZKEM_ConnectNet_t>(library, "ZKEM_ConnectNet");
    const auto readLog = resolved<ZKEM_ReadAttendanceLog_t>(library, "ZKEM_ReadAttendanceLog");
    const auto next = resolved<ZKEM_NextAttendanceRecord_t>(library, "ZKEM_NextAttendanceRecord");
    const auto clear = resolved<ZKEM_ClearAttendanceLog_t>(library, "ZKEM_ClearAttendanceLog");
    const auto disconnect = resolved<ZKEM_Disconnect_t>(library, "ZKEM_Disconnect");
    ASSERT_TRUE(create && destroy && connectNet && readLog && next && clear && disconnect);

    for (const auto& c : cases) {
        TerminalSimulator terminal;
        ASSERT_TRUE(terminal.listen());
        // With three records in the log, a 0 from the next step cannot be taken for an empty log.
        terminal.setPunches(punches(3));
        void* control = nullptr;
        try {
            // This object lives inside the try block, so it is gone before the handler runs and
            // the message can be built without a reset.
            std::optional<FailingAllocations> failing;
            if (c.failing == Create)
                failing.emplace();
            control = create();
        } catch (...) {
            ADD_FAILURE() << c.what << ": an exception left the library";
        }
        // Without a control there is nothing to connect or read, so this case goes straight to the
        // clear at the end.
        if (c.failing == Create) {
            EXPECT_EQ(control, nullptr) << c.what;
        } else {
            ASSERT_NE(control, nullptr);
            ASSERT_EQ(connectNet(control, "127.0.0.1", terminal.port()), 1) << c.what;
            int32_t result = 1;
            for (Step step : {Read, Next}) {
                // The call needs somewhere to put its values, but the test looks only at the
                // answer.
                char enrol[64];
                int32_t verify, inOut, year, month, day, hour, minute, second, workCode;
                // Here the object is declared outside the try block, so the handler has to reset
                // it first.
                std::optional<FailingAllocations> failing;
                if (step == c.failing)
                    failing.emplace();
                try {
                    result = step == Read ? readLog(control, 1)
                                          : next(control, 1, enrol, sizeof enrol, &verify, &inOut, &year,
                                                 &month, &day, &hour, &minute, &second, &workCode);
                } catch (...) {
                    failing.reset();
                    ADD_FAILURE() << c.what << ": an exception left the library";
                    result = 0;
                }
                if (step == c.failing) {
                    EXPECT_EQ(result, 0) << c.what;
                    break;
                }
                ASSERT_EQ(result, 1) << c.what;
            }
        }
        // After a failed create these three calls get a null control; the clear must then answer 0
        // and the other two must simply return.
        EXPECT_EQ(clear(control, 1), 0) << c.what;
        disconnect(control);
        destroy(control);
        EXPECT_EQ(terminal.punches().size(), 3u) << c.what;
        EXPECT_EQ(requestCount(terminal, "CLEAR"), 0) << c.what;
    }
}
