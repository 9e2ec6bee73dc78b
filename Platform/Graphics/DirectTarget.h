#pragma once

#include "Graphics/Color.h"
#include "Graphics/Geometry.h"
#include "Graphics/PixelTarget.h"

#include <cairo.h>

#include <cstdint>
#include <optional>

// Pixels a context draws into straight: an image target with 32-bit pixels, no error, the
// operator OVER, the transform a plain shift by whole pixels and the surface's offset whole
// pixels too, the clip one pixel-aligned rectangle. Nothing when any of that does not hold.
// The target is flushed; whoever writes into it marks it dirty.
struct DirectTarget {
    PixelTarget pixels;
    Point translation, offset;
    Rect clip;  // in user space

    // The shift from user space to pixels.
    Point shift() const { return {translation.x + offset.x, translation.y + offset.y}; }
};

// With `ShiftOf::AnyAmount` the transform may shift by a fraction of a pixel too (the painter
// then lands its shapes on the pixels itself); the surface's offset stays whole pixels.
enum class ShiftOf { WholePixels, AnyAmount };
std::optional<DirectTarget> directTarget(cairo_t* cr, ShiftOf shift = ShiftOf::WholePixels);

// The premultiplied pixel Cairo writes for a colour painted over nothing (the colour itself for
// an opaque one), read back from Cairo so that its rounding of the colour holds; the last few
// colours are kept.
uint32_t paintedPixel(const Color& color);
