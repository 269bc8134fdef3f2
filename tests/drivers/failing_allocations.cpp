#include "tests/drivers/failing_allocations.h"

#include <cstdlib>
#include <new>

// The test binary's own operator new: shared libraries, the device libraries among them,
// resolve to it, so a failure can be made to happen inside them.

namespace {

thread_local bool t_failing = false;

} // namespace

FailingAllocations::FailingAllocations()
{
    t_failing = true;
}

FailingAllocations::~FailingAllocations()
{
    t_failing = false;
}

void* operator new(std::size_t size)
{
    if (!t_failing)
        if (void* p = std::malloc(size ? size : 1))
            return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
