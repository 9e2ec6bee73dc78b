#pragma once

#include "Graphics/Geometry.h"

#include <cairo.h>

class Surface;

// A view's picture placed a fraction of a pixel up or down (a strip laid out from a font's
// height) painted onto the window's: Cairo filters it through pixman's general bilinear path,
// many times the cost of a plain blend; here its rows are mixed with the filter's 7-bit
// weights and put on by pixman's plain OVER, straight on the target's pixels, the pixels
// exactly Cairo's. The target must be as `directTarget` takes it (an image with 32-bit pixels
// with alpha here, nothing drawn outside the one clip rectangle).
namespace DirectPaint {

// Cairo's paint of a picture holding one pixel a point with its top-left corner at `at` (user
// space): false, having drawn nothing, unless it lands on whole pixels across and between
// pixels down, on a target that allows it; the caller then paints through Cairo.
bool paintSurface(cairo_t* cr, const Surface& picture, Point at);

}  // namespace DirectPaint
