#include "platform/freed_memory.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

void returnFreedMemoryToTheSystem() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void keepLargeBlocksApart() {
#ifdef __GLIBC__
    // A fixed threshold: by default each large block freed raises it, and later ones then land
    // among small objects, where their pages stay taken.
    constexpr int largeBlockBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}
