#pragma once

#include <cstdint>

// The C interface of libzkemkeeper.so: one function per member role of the control,
// each on a control instance made by ZKEM_Create. Truth values are 1 and 0.

extern "C" {
using ZKEM_Create_t = void* (*)();
using ZKEM_Destroy_t = void (*)(void* control);
// The property set before each connection attempt.
using ZKEM_SetConnectOption_t = void (*)(void* control, int32_t value);
using ZKEM_ConnectNet_t = int32_t (*)(void* control, const char* ip, int32_t port);
using ZKEM_ConnectSerial_t = int32_t (*)(void* control, int32_t comPort, int32_t machine, int32_t baudRate);
// 1 = the log was read and holds records.
using ZKEM_ReadAttendanceLog_t = int32_t (*)(void* control, int32_t machine);
// The answers of ZKEM_NextAttendanceRecord.
enum : int32_t {
    ZKEM_NoRecord = 0, // no further record: the log has ended (or the exchange broke)
    ZKEM_Record = 1,   // a record was handed out
    ZKEM_NotYet = 2,   // none yet: the terminal says more are to come, ask again
};
// Asks the terminal at most once per call. The enrolment number is zero-terminated
// within enrolSize bytes.
using ZKEM_NextAttendanceRecord_t = int32_t (*)(void* control, int32_t machine, char* enrolNumber,
                                                int32_t enrolSize, int32_t* verifyMode, int32_t* inOutMode,
                                                int32_t* year, int32_t* month, int32_t* day, int32_t* hour,
                                                int32_t* minute, int32_t* second, int32_t* workCode);
using ZKEM_ClearAttendanceLog_t = int32_t (*)(void* control, int32_t machine);
// The call made after every attempt.
using ZKEM_AfterAttempt_t = void (*)(void* control, int32_t value);
using ZKEM_Disconnect_t = void (*)(void* control);
}
