#pragma once

#include <cstddef>

// The heap memory drawing works in. Cairo and pixman take the working memory of a stroke or a
// composite (edge pools, span and mask buffers: a few hundred KiB for a time-share chart's
// curve) from the heap and free it when the call ends. With glibc's defaults, free memory past
// 128 KiB at the top of the heap goes back to the kernel at that free, so every curve drawn paid
// for a trim, a TLB flush and fresh pages on the next one: most of a chart's frame. The heap
// keeps up to kKeptTopBytes free at its top instead. Fixing that bound stops glibc from raising
// its mapping bound as it sees large blocks freed, so blocks up to kHeapBlockBytes are set to
// come from the heap too, as they did once the process had run a while; larger ones are mapped
// and unmapped on their own. A memory warning gives the free memory back.
namespace DrawingHeap {

constexpr size_t kKeptTopBytes = size_t(8) << 20;
constexpr size_t kHeapBlockBytes = size_t(4) << 20;

// Sets the bounds; the first drawing context does, once for the process.
void keepWorkingMemory();
// Gives the heap's free memory back to the system.
void releaseIdle();

}  // namespace DrawingHeap
