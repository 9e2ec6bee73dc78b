#pragma once

#include "Graphics/Geometry.h"
#include "Graphics/PixelTarget.h"

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <span>

// Glyphs put straight on a context's pixels, as Cairo's image compositor puts them: each
// glyph's coverage, drawn once by Cairo and kept in pixman's glyph cache, at the glyph's place
// rounded to a whole pixel, blended over in the context's solid colour one by one by pixman's
// own glyph compositing. A label then costs its pixels, not Cairo's walk from the context to
// the compositor.
namespace GlyphPainter {

// Where a text's glyphs may go straight: the pixels, the shift from user space to them, the
// colour, and the clip as pixels: those wholly inside it, and those it touches at all.
struct Target {
    cairo_surface_t* surface = nullptr;
    PixelTarget inside;   // its clip: the pixels wholly inside
    PixelTarget touched;  // its clip: every pixel the clip reaches into
    Point shift;
    uint32_t pixel = 0;  // the colour, premultiplied
};

// Nothing unless the target is an image of 32-bit pixels with alpha at one pixel a point, the
// context draws over in one colour, untransformed but for a shift, and its clip is one box:
// `clip` (in pixels) when the caller knows it, else a rectangle Cairo reports. A text clipped to
// its own box (in user space) gives it as `box`.
std::optional<Target> targetOf(cairo_t* cr, std::optional<Rect> clip, std::optional<Rect> box);

// False, having drawn nothing, unless the font is shown untransformed and greyscale
// antialiased and its glyphs reach no pixel the text's box cuts through.
bool paint(const Target& target, cairo_scaled_font_t* font, std::span<const cairo_glyph_t> glyphs);

}  // namespace GlyphPainter
