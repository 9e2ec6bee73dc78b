#pragma once

#include "Graphics/PathSteps.h"
#include "Graphics/PixelTarget.h"

#include <cairo.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Strokes Cairo draws straight into the pixels (a chart's curve turning too sharply for the
// thin-line raster), kept with the pixels they went over and the pixels they left. A stroke put
// on again as it was, over the same pixels (a screen drawn anew), leaves what Cairo left then:
// Cairo's stroke of a pixel depends on nothing but the stroke and the pixel beneath, so the
// pixels come out as Cairo's to the bit without stroking again.
class KeptStrokes {
public:
    // Where the stroke is put: the target's pixels (its clip the context's, one box) and the
    // context's shift from user space to them.
    struct Place {
        PixelTarget pixels;
        double shiftX = 0, shiftY = 0;
    };
    enum class Drawn { ByCairo, FromKept };

    // Strokes the context's path in its source as cairo_stroke does, the path read out as
    // Cairo flattens it (`flattened`, in the target's pixels) bounding the pixels it may touch;
    // the path is used up either way.
    Drawn stroke(cairo_t* cr, const Place& place, std::span<const PathSteps::DeviceStep> flattened);

private:
    // The pixels a stroke may touch, within the clip.
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
        size_t width() const { return size_t(right - left); }
        size_t height() const { return size_t(bottom - top); }
    };
    // The pixels a stroke changed in a row of its box: from `left` up to `right`, their values
    // from `first` on.
    struct ChangedRun {
        int left = 0, right = 0;
        size_t first = 0;
    };
    struct Kept {
        std::vector<double> key;
        Box box;
        std::vector<uint32_t> before;  // the box's pixels, row by row
        std::vector<ChangedRun> runs;  // one a row of the box
        std::vector<uint32_t> after;
        uint64_t lastUse = 0;
    };
    // Strokes whose box holds more pixels are left to Cairo alone; a few strokes a screen.
    static constexpr size_t kMostBoxPixels = 1 << 18;
    static constexpr size_t kKeptStrokes = 4;

    // Everything the stroke's pixels depend on besides the pixels beneath; false for a source
    // that is not one colour.
    static bool describe(cairo_t* cr, const Place& place, const Box& box, std::vector<double>& key);
    static Box boxOf(
        cairo_t* cr, const PixelTarget& pixels, std::span<const PathSteps::DeviceStep> flattened);
    static bool sameBeneath(const Kept& kept, const PixelTarget& pixels);
    static void putAfter(const Kept& kept, const PixelTarget& pixels);
    static void keepBefore(Kept& kept, const PixelTarget& pixels);
    static void keepAfter(Kept& kept, const PixelTarget& pixels);
    Kept* find(const std::vector<double>& key);
    Kept& leastRecentlyUsed();

    std::array<Kept, kKeptStrokes> kept_;
    uint64_t uses_ = 0;
    std::vector<double> key_;  // the stroke under way's
};
