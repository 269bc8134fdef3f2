#pragma once

#include <cstdint>

// The C interface of libtc400.so: the driver looks every function up by name.

#pragma pack(push, 1)
// One attendance record of a batch, 40 bytes, integers little-endian.
struct ClockingRecord {
    int32_t TerminalNo;
    int32_t CardNo;
    int32_t Status;
    int32_t Aux1;
    int32_t Aux2;
    // "yyyy-mm-dd hh:mm:ss", zero-terminated.
    char TimeText[20];
};
#pragma pack(pop)
static_assert(sizeof(ClockingRecord) == 40);

extern "C" {
// 1 = connection open, -2 = wrong parameter, -4 = TCP socket error, other = failure.
// The address is "a.b.c.d" or "a.b.c.d:port".
using CKT_RegisterNet_t = int32_t (*)(int32_t terminal, const char* address);
using CKT_RegisterSno_t = int32_t (*)(int32_t terminal, int32_t comPort);
// 0 = failure; otherwise *records holds the number of attendance records.
using CKT_GetCounts_t = int32_t (*)(int32_t terminal, int32_t* persons, int32_t* fingerprints,
                                    int32_t* records);
// 0 = failure; otherwise *handle is the download handle.
using CKT_GetClockingRecordEx_t = int32_t (*)(int32_t terminal, int32_t* handle);
// 0 = no further batch, 1 = the last batch, 2 = a batch with more to come. *batch is
// null or *count records that belong to the caller until CKT_FreeMemory.
using CKT_GetClockingRecordProgress_t = int32_t (*)(int32_t handle, int32_t* taken, int32_t* count,
                                                    void** batch);
using CKT_FreeMemory_t = int32_t (*)(void* batch);
// Not 0 = the terminal's attendance records are deleted.
using CKT_ClearClockingRecord_t = int32_t (*)(int32_t terminal, int32_t unused1, int32_t unused2);
using CKT_UnregisterSnoNet_t = void (*)(int16_t terminal);
}
