#include "platform/freed_memory.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

void reuseFreedMemoryDuringStartUp() {
#ifdef __GLIBC__
    // The largest threshold the allocator takes; fixed, so freeing does not move it.
    constexpr int heapBlockLimit = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, heapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, 2 * heapBlockLimit);
#endif
}

void returnFreedMemoryToTheSystem() {
#ifdef __GLIBC__
    malloc_trim(0);
    // Fixed thresholds: by default each large block freed raises them, and later ones then land
    // among small objects, where their pages stay taken.
    constexpr int largeBlockBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, 2 * largeBlockBytes);
#endif
}
