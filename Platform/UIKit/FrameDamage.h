#pragma once

#include "Graphics/Geometry.h"

#include <cairo.h>

#include <cstddef>
#include <vector>

// A box of whole pixels of the screen's picture: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox unitedWith(const PixelBox& other) const;
    PixelBox intersectedWith(const PixelBox& other) const;
    // Whether every pixel of the other box is one of this box's (an empty one always is).
    bool encloses(const PixelBox& inner) const;
    bool operator==(const PixelBox&) const = default;

    // Every pixel a rectangle of the picture touches, even in part; a rectangle that is not
    // finite or lies far off is taken as the whole plane, so it is never under-counted.
    static PixelBox around(const Rect& rect);
    // Every pixel a rectangle covers whole; none for a rectangle that is not finite or lies
    // far off, so it is never over-counted.
    static PixelBox within(const Rect& rect);
    static PixelBox everything();
};

// The pixels of the screen's picture a frame must put together again: the places that changed
// since the last frame, as a set of whole-pixel boxes. Compositing clipped to them produces
// exactly the pixels a full composite would, while the rest of the picture keeps what it held.
class FrameDamage {
public:
    explicit FrameDamage(Size picture);
    ~FrameDamage();
    FrameDamage(const FrameDamage&) = delete;
    FrameDamage& operator=(const FrameDamage&) = delete;

    // The part of the box inside the picture is added.
    void add(const PixelBox& box);
    void addWhole();
    bool isWhole() const;
    bool isEmpty() const;
    // Whether any pixel of the box is damaged.
    bool meets(const PixelBox& box) const;
    // Boxes covering the damage, at most `limit` (past it, the box around all), pieces close by
    // joined (see the source). Each is put together on its own, clipped to that box alone:
    // Cairo blends the partly covered edge pixels of a fill the same way with or without a clip
    // to one whole-pixel box, but not always under a clip made of several.
    std::vector<PixelBox> boxes(std::size_t limit) const;

private:
    PixelBox picture_;
    cairo_region_t* region_;
};
