#pragma once

#include "Graphics/Color.h"
#include "Graphics/Geometry.h"

#include <cairo.h>

// A layer's background and border (the outline `addRoundedRect` makes, filled or stroked) in a
// translucent colour, put on without Cairo's path machinery: a dialog's dimmed backdrop, its
// rounded panel and outline and its buttons' cost more in Cairo's stroker and scan converter,
// and in its pixman calls, than in the pixels they cover, on every composite. The coverage
// Cairo's fill or stroke leaves is drawn once per shape (the last few are kept) and blended as
// Cairo blends a translucent colour: pixman's OVER with the coverage as an 8-bit mask
// (`SolidOver`).
//
// Only where Cairo would composite that way: an image of 32-bit pixels with alpha, not a group
// (Cairo fills a blank target its own way), drawn over, reached by a plain shift (a fraction of
// a pixel is kept with the coverage), Cairo's default fill and stroke settings, the shape inside
// the one pixel-aligned clip rectangle, and either rounded or (filled) on whole pixels: Cairo
// strokes squares and fills fractional boxes box by box. Each returns false, having drawn
// nothing, anywhere else: the caller fills or strokes.
bool fillBackgroundFromCoverage(cairo_t* cr, const Rect& rect, double radius, const Color& color);
bool strokeBorderFromCoverage(
    cairo_t* cr, const Rect& rect, double radius, double width, const Color& color);
