/*
 * Wraps the functions of the tc400 library one for one, looking each up by name when it is called.
 * Those with a result return it unchanged inside an optional, and an empty optional means the
 * function could not be found, which keeps that case apart from any number the library may answer.
 * The two without a result do nothing in that case.
 */
#include "drivers/pendrake/tc400_library.h"

#include "drivers/devices/tc400_api.h"

// Constructing a QLibrary does not load the file; the first resolve does, so a missing library
// shows up only as empty answers.
Tc400Library::Tc400Library(const QString& folder) : m_library(folder + QStringLiteral("/libtc400.so")) {}

std::optional<qint32> Tc400Library::registerNet(qint32 terminal, const QByteArray& address)
{
    if (auto f = function<CKT_RegisterNet_t>("CKT_RegisterNet"))
        return f(terminal, address.constData());
    return std::nullopt;
}

std::optional<qint32> Tc400Library::registerSno(qint32 terminal, qint32 comPort)
{
    if (auto f = function<CKT_RegisterSno_t>("CKT_RegisterSno"))
        return f(terminal, comPort);
    return std::nullopt;
}

// When the function is missing the three counts are not touched, so the caller should initialise
// them, as Tc400Download does with 0.
std::optional<qint32> Tc400Library::getCounts(qint32 terminal, qint32& persons, qint32& fingerprints,
                                              qint32& records)
{
    if (auto f = function<CKT_GetCounts_t>("CKT_GetCounts"))
        return f(terminal, &persons, &fingerprints, &records);
    return std::nullopt;
}

std::optional<qint32> Tc400Library::getClockingRecordEx(qint32 terminal, qint32& handle)
{
    if (auto f = function<CKT_GetClockingRecordEx_t>("CKT_GetClockingRecordEx"))
        return f(terminal, &handle);
    return std::nullopt;
}

// Passes the address of the caller's pointer so that the library can set it; Tc400Download gives a
// batch back through freeMemory after reading it.
std::optional<qint32> Tc400Library::getClockingRecordProgress(qint32 handle, qint32& taken, qint32& count,
                                                              void*& batch)
{
    if (auto f = function<CKT_GetClockingRecordProgress_t>("CKT_GetClockingRecordProgress"))
        return f(handle, &taken, &count, &batch);
    return std::nullopt;
}

void Tc400Library::freeMemory(void* batch)
{
    if (auto f = function<CKT_FreeMemory_t>("CKT_FreeMemory"))
        f(batch);
}

std::optional<qint32> Tc400Library::clearClockingRecord(qint32 terminal)
{
    if (auto f = function<CKT_ClearClockingRecord_t>("CKT_ClearClockingRecord"))
        return f(terminal, 0, 0);
    return std::nullopt;
}

void Tc400Library::unregisterSnoNet(qint16 terminal)
{
    if (auto f = function<CKT_UnregisterSnoNet_t>("CKT_UnregisterSnoNet"))
        f(terminal);
}
