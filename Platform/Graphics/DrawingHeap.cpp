/*
 * Sets glibc's malloc bounds once, through a function-local static, and trims free memory on
 * request.
 */
#include "Graphics/DrawingHeap.h"

#include <malloc.h>

void DrawingHeap::keepWorkingMemory()
{
    static const bool kept = mallopt(M_TRIM_THRESHOLD, int(kKeptTopBytes)) == 1 &&
        mallopt(M_MMAP_THRESHOLD, int(kHeapBlockBytes)) == 1;
    (void)kept;
}

void DrawingHeap::releaseIdle()
{
    malloc_trim(0);
}
