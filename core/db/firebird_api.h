#pragma once

// Private to the database layer: the engine's interfaces and the one place that
// turns their failures into DbError.
#include <firebird/Interface.h>

#include <QString>

#include "core/db/db_error.h"

namespace FirebirdApi {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

// Wraps every engine call: a failed call throws DbError with the engine's text.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::ThrowStatusWrapper* operator&() { return &m_wrapper; }
    Firebird::ThrowStatusWrapper* get() { return &m_wrapper; }

private:
    Firebird::IStatus* m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

// Turns a caught engine exception into DbError.
[[noreturn]] void rethrow(const Firebird::FbException& e);

// Runs f(status) and rethrows an engine failure as DbError. A status may serve many
// calls: each engine call clears it first.
template <typename F>
auto call(Status& status, F&& f) -> decltype(f(std::declval<Firebird::ThrowStatusWrapper*>()))
{
    try {
        return f(status.get());
    } catch (const Firebird::FbException& e) {
        rethrow(e);
    }
}

template <typename F> auto call(F&& f) -> decltype(f(std::declval<Firebird::ThrowStatusWrapper*>()))
{
    Status status;
    return call(status, std::forward<F>(f));
}

// Parameter blocks.
class Xpb {
public:
    Xpb(unsigned kind, const unsigned char* buffer = nullptr, unsigned length = 0);
    ~Xpb();
    Xpb(const Xpb&) = delete;
    Xpb& operator=(const Xpb&) = delete;

    Xpb& tag(unsigned char t);
    Xpb& integer(unsigned char t, int value);
    Xpb& bigint(unsigned char t, qint64 value);
    Xpb& string(unsigned char t, const QByteArray& value);
    const unsigned char* buffer();
    unsigned length();

private:
    Firebird::IXpbBuilder* m_builder;
};

} // namespace FirebirdApi
