#pragma once

#include "Graphics/Geometry.h"
#include "Graphics/RecordingContext.h"
#include "Graphics/ThinLineRaster.h"

#include <cstdint>
#include <functional>
#include <vector>

// Marks that stay the same from frame to frame (a chart's frame and grid), drawn once and put
// back in later frames as the pixels they left. What keys the pixels is the drawing itself:
// each frame the painter is run into a RecordingContext, and only when its operations or the
// place they land on differ from the last drawing are they drawn again, on a transparent
// scratch surface of the target's size, shift and clip. The pixels kept are the runs that
// drawing did not leave transparent.
//
// Putting the runs back gives the pixels drawing would give only over transparent pixels, from
// a context in its first state: CairoContext::drawLayer makes sure of both and otherwise
// simply draws.
class CachedLayer {
public:
    using Painter = std::function<void(GraphicsContext&)>;

    // Where the pixels land: the target surface's size, the whole-pixel shift of the transform
    // and of the surface's device offset, and the clip rectangle in user space.
    struct Place {
        int width = 0, height = 0;
        Point translation, offset;
        Rect clip;
        bool operator==(const Place&) const = default;
    };

    // Writes what `paint` draws at `place` into the target, which is transparent under it.
    void draw(const Place& place, const PixelTarget& target, const Painter& paint);

private:
    // Draws the operations on a scratch surface at the place and keeps the pixels they left.
    void redraw(const Place& place, const Painter& paint);
    void keepRuns(const uint32_t* pixels, int stride, const Place& place);
    void putBack(const PixelTarget& target) const;

    // Pixels in a row, or down a column (an upright line's pixels).
    struct Run {
        int x, y, length;
        bool upright = false;
    };
    Place place_;
    // The frame's operations (kept between frames for its room) and those drawn last.
    RecordingContext recorder_;
    std::vector<RecordingContext::Operation> operations_;
    bool drawn_ = false;
    std::vector<Run> runs_;
    std::vector<uint32_t> pixels_;  // the runs' pixels one after another
};
