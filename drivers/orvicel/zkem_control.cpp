/*
 * Calls the zkemkeeper library through functions looked up by name at each call, passing along the
 * one instance the constructor created. A missing function or instance turns a call into false,
 * End or nothing at all, so callers need no separate check for the library. Where the library
 * answers with a plain result, nonzero is taken as success.
 */
#include "drivers/orvicel/zkem_control.h"

#include "drivers/devices/zkemkeeper_api.h"

ZkemControl::ZkemControl(const QString& folder) : m_library(folder + QStringLiteral("/libzkemkeeper.so"))
{
    // member() needs an instance, so the creating function is resolved directly. If it is absent,
    // m_instance stays null and later calls do nothing.
    if (auto create = reinterpret_cast<ZKEM_Create_t>(m_library.resolve("ZKEM_Create")))
        m_instance = create();
}

ZkemControl::~ZkemControl()
{
    if (auto destroy = member<ZKEM_Destroy_t>("ZKEM_Destroy"))
        destroy(m_instance);
}

void ZkemControl::setConnectOption(qint32 value)
{
    if (auto f = member<ZKEM_SetConnectOption_t>("ZKEM_SetConnectOption"))
        f(m_instance, value);
}

bool ZkemControl::connectNet(const QByteArray& ip, qint32 port)
{
    auto f = member<ZKEM_ConnectNet_t>("ZKEM_ConnectNet");
    return f && f(m_instance, ip.constData(), port) != 0;
}

bool ZkemControl::connectSerial(qint32 comPort, qint32 machine, qint32 baudRate)
{
    auto f = member<ZKEM_ConnectSerial_t>("ZKEM_ConnectSerial");
    return f && f(m_instance, comPort, machine, baudRate) != 0;
}

bool ZkemControl::readAttendanceLog(qint32 machine)
{
    auto f = member<ZKEM_ReadAttendanceLog_t>("ZKEM_ReadAttendanceLog");
    return f && f(m_instance, machine) != 0;
}

ZkemControl::Next ZkemControl::nextAttendanceRecord(qint32 machine, ZkemRecord& record)
{
    auto f = member<ZKEM_NextAttendanceRecord_t>("ZKEM_NextAttendanceRecord");
    if (!f)
        return Next::End;
    char enrol[64] = {};
    // Filled aside and copied out only for ZKEM_Record, so NotYet and End leave the caller's
    // record as it was.
    ZkemRecord r;
    switch (f(m_instance, machine, enrol, sizeof enrol, &r.verifyMode, &r.inOutMode, &r.year, &r.month,
              &r.day, &r.hour, &r.minute, &r.second, &r.workCode)) {
    case ZKEM_Record:
        break;
    case ZKEM_NotYet:
        return Next::NotYet;
    default:
        return Next::End;
    }
    // Forces a terminator, so the search for the end of the text stays inside the 64 bytes; at
    // most 63 characters are kept.
    enrol[sizeof enrol - 1] = '\0';
    r.enrolNumber = QByteArray(enrol);
    record = r;
    return Next::Record;
}

bool ZkemControl::clearAttendanceLog(qint32 machine)
{
    auto f = member<ZKEM_ClearAttendanceLog_t>("ZKEM_ClearAttendanceLog");
    return f && f(m_instance, machine) != 0;
}

void ZkemControl::afterAttempt(qint32 value)
{
    if (auto f = member<ZKEM_AfterAttempt_t>("ZKEM_AfterAttempt"))
        f(m_instance, value);
}

void ZkemControl::disconnect()
{
    if (auto f = member<ZKEM_Disconnect_t>("ZKEM_Disconnect"))
        f(m_instance);
}
