#include "core/platform/freed_memory.h"

#include <cstdlib> // defines __GLIBC__ with the C library's features

#ifdef __GLIBC__
#include <malloc.h>
#endif

void releaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
