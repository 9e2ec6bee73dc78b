#pragma once

#include "Graphics/Surface.h"

#include <cairo.h>

#include <cstddef>

// A picture drawn at another size than its own is resampled by Cairo's filter at every draw:
// for a button's stretched background, most of what the button costs. A frozen picture (one
// whose pixels never change) keeps its resampled copy for each size in pixels it was drawn at,
// and a draw on whole pixels puts that copy down one to one. The copy holds the filter's results
// as the draw would blend them, so the pixels come out the same. A picture's copies go with it;
// all copies together hold at most kMostBytes, the least recently used going first, and a memory
// warning frees them.
namespace ScaledPictures {

constexpr size_t kMostBytes = size_t(4) << 20;

// A new reference (the caller destroys it) to `picture` resampled to `width` x `height` pixels
// by Cairo's default filter, its edges padded; null for a picture that is not frozen or a copy
// that alone would pass the bound.
cairo_surface_t* copyAt(const Surface& picture, int width, int height);
// Frees every copy.
void releaseIdle();

}  // namespace ScaledPictures
