#pragma once

#include "Graphics/Color.h"
#include "Graphics/Geometry.h"

#include <cairo.h>

// A layer's border (the outline `addRoundedRect` makes, stroked) in a translucent colour, put
// on without Cairo's stroker and scan converter, which cost a dialog's outline more than its
// pixels do on every composite. The coverage Cairo's stroke leaves is drawn once per outline
// (the last few are kept) and blended as Cairo blends a translucent colour: through pixman's
// OVER with the coverage as an 8-bit mask, in pixman's arithmetic.
//
// Only where Cairo would composite that way: an image of 32-bit pixels with alpha, not a group
// (Cairo fills a blank target its own way), drawn over, reached by a shift of whole pixels,
// Cairo's default stroke settings, and the outline inside the one pixel-aligned clip
// rectangle. Returns false, having drawn nothing, anywhere else: the caller strokes.
bool strokeBorderFromCoverage(
    cairo_t* cr, const Rect& rect, double radius, double width, const Color& color);
