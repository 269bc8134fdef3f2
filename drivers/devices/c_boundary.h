#pragma once

#include <exception>
#include <utility>

// No C++ exception may cross into a C caller of the device libraries: each exported
// function runs its body through guarded(), which turns any exception into the
// failure value the caller already knows.
template <typename Result, typename Body> Result guarded(Result failure, Body&& body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return failure;
    }
}

template <typename Body> void guarded(Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}

// Runs an action (which must not throw) when its scope is left by an exception: a call
// cut short in the middle of an exchange closes the link, so no clear can follow it.
template <typename Action> class OnException {
public:
    explicit OnException(Action action) : m_action(std::move(action)) {}
    OnException(const OnException&) = delete;
    OnException& operator=(const OnException&) = delete;
    ~OnException()
    {
        if (std::uncaught_exceptions() > m_uncaught)
            m_action();
    }

private:
    Action m_action;
    int m_uncaught = std::uncaught_exceptions();
};
