#include "platform/freed_memory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void returnFreedMemoryToTheSystem() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
