#pragma once

#include <cairo.h>

#include <cstddef>

// The memory of the surfaces views draw into. A page of memory touched for the first time costs
// this process a fault (tens of microseconds on a loaded virtual machine, hundreds of them for
// a screen-sized picture), so the pictures of a newly reached screen would pay for every page
// they cover. Surfaces from 64 KiB to one 512 x 512 tile (1 MiB) therefore take their pixels
// from blocks of 64, 128, 256, 512 KiB or 1 MiB that are kept when their surface goes: the next
// screen draws into pages already in use. A new block is filled in by the kernel in one call
// rather than page by page. Idle blocks are kept up to kKeptBytes; past that, and all of them on
// a memory warning, they go back to the system.
namespace PixelBlocks {

constexpr size_t kKeptBytes = size_t(16) << 20;

// A transparent ARGB32 image surface of the size; the caller destroys it as any other.
cairo_surface_t* createSurface(int width, int height);

// The bytes of the idle blocks kept, for tests and memory reports.
size_t keptBytes();
// Gives idle blocks back to the system, the largest first, until at most `keptAtMost` bytes of
// them are kept: all of them by default (a memory warning), or as many as before a passing use
// (copies of pictures set aside and dropped again).
void releaseIdle(size_t keptAtMost = 0);

}  // namespace PixelBlocks
