#include "UIKit/BorderCoverage.h"

#include "Graphics/DirectTarget.h"
#include "UIKit/CairoPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// An outline's coverage as runs of pixels a row, in whole pixels of user space (the shift to
// the target is whole pixels, so the coverage lands the same anywhere).
struct Coverage {
    Rect rect;
    double radius = 0, width = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // the pixels the runs lie in
    struct Run {
        int x, y, length;
        size_t weights;  // where its coverage starts in `weights`
    };
    std::vector<Run> runs;
    std::vector<uint8_t> weights;

    bool isOf(const Rect& r, double rad, double w) const
    {
        return rect == r && radius == rad && width == w;
    }
};

// Cairo's stroke of the outline with Cairo's defaults but the width, on a blank 8-bit surface
// with room around it: what is left is its coverage.
Coverage strokeCoverage(const Rect& rect, double radius, double width)
{
    Coverage kept;
    kept.rect = rect;
    kept.radius = radius;
    kept.width = width;
    const double reach = width / 2 + 2;
    const int left = int(std::floor(rect.x - reach)), top = int(std::floor(rect.y - reach));
    const int right = int(std::ceil(rect.maxX() + reach));
    const int bottom = int(std::ceil(rect.maxY() + reach));
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, right - left, bottom - top);
    cairo_t* cr = cairo_create(mask);
    cairo_translate(cr, -left, -top);
    addRoundedRect(cr, rect, radius);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    const uint8_t* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    kept.left = right;
    kept.top = bottom;
    kept.right = left;
    kept.bottom = top;
    for (int y = 0; data != nullptr && y < bottom - top; ++y) {
        const uint8_t* row = data + ptrdiff_t(y) * stride;
        for (int x = 0; x < right - left;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < right - left && row[x] != 0) {
                ++x;
            }
            kept.runs.push_back({left + start, top + y, x - start, kept.weights.size()});
            kept.weights.insert(kept.weights.end(), row + start, row + x);
            kept.left = std::min(kept.left, left + start);
            kept.right = std::max(kept.right, left + x);
            kept.top = std::min(kept.top, top + y);
            kept.bottom = std::max(kept.bottom, top + y + 1);
        }
    }
    cairo_surface_destroy(mask);
    return kept;
}

const Coverage& coverageOf(const Rect& rect, double radius, double width)
{
    // A screen's dialogs and buttons: a few outlines, kept for the run of the thread.
    constexpr size_t kKept = 16;
    thread_local std::vector<Coverage> kept;
    const auto found = std::find_if(
        kept.begin(), kept.end(), [&](const Coverage& c) { return c.isOf(rect, radius, width); });
    if (found != kept.end()) {
        return *found;
    }
    if (kept.size() >= kKept) {
        kept.erase(kept.begin());
    }
    kept.push_back(strokeCoverage(rect, radius, width));
    return kept.back();
}

// pixman's arithmetic on four 8-bit channels at once (two a lane): each times `a` / 255,
// rounded; then, for the second, plus `y` held at 255.
constexpr uint32_t kRedBlue = 0x00ff00ff;

uint32_t laneTimes(uint32_t lanes, uint32_t a)
{
    uint32_t t = (lanes & kRedBlue) * a + 0x00800080;
    return ((t + ((t >> 8) & kRedBlue)) >> 8) & kRedBlue;
}

uint32_t laneSum(uint32_t x, uint32_t y)
{
    uint32_t t = x + y;
    t |= 0x10000100 - ((t >> 8) & kRedBlue);
    return t & kRedBlue;
}

uint32_t times(uint32_t pixel, uint32_t a)
{
    return laneTimes(pixel, a) | (laneTimes(pixel >> 8, a) << 8);
}

uint32_t timesPlus(uint32_t pixel, uint32_t a, uint32_t y)
{
    return laneSum(laneTimes(pixel, a), y & kRedBlue) |
        (laneSum(laneTimes(pixel >> 8, a), (y >> 8) & kRedBlue) << 8);
}

// OVER of the colour's pixel through a coverage weight, as pixman's solid-through-mask paths.
uint32_t over(uint32_t source, uint8_t weight, uint32_t destination)
{
    const uint32_t in = weight == 0xff ? source : times(source, weight);
    return timesPlus(destination, 0xff - (in >> 24), in);
}

}  // namespace

bool strokeBorderFromCoverage(
    cairo_t* cr, const Rect& rect, double radius, double width, const Color& color)
{
    constexpr double kCairosMiterLimit = 10, kCairosTolerance = 0.1;
    radius = std::clamp(radius, 0.0, std::min(rect.width, rect.height) / 2);
    // A square outline is stroked as boxes, which Cairo blends box by box.
    if (radius <= 0 || width <= 0 || color.alpha <= 0 || color.alpha >= 1 ||
        cairo_get_group_target(cr) != cairo_get_target(cr) ||
        cairo_image_surface_get_format(cairo_get_target(cr)) != CAIRO_FORMAT_ARGB32 ||
        cairo_get_antialias(cr) != CAIRO_ANTIALIAS_DEFAULT ||
        cairo_get_line_cap(cr) != CAIRO_LINE_CAP_BUTT ||
        cairo_get_line_join(cr) != CAIRO_LINE_JOIN_MITER ||
        cairo_get_miter_limit(cr) != kCairosMiterLimit ||
        cairo_get_tolerance(cr) != kCairosTolerance || cairo_get_dash_count(cr) != 0) {
        return false;
    }
    const std::optional<DirectTarget> target = directTarget(cr);
    if (!target) {
        return false;
    }
    const Coverage& coverage = coverageOf(rect, radius, width);
    const PixelTarget& pixels = target->pixels;
    const int dx = int(target->shift().x), dy = int(target->shift().y);
    if (coverage.left + dx < pixels.clipLeft || coverage.top + dy < pixels.clipTop ||
        coverage.right + dx > pixels.clipRight || coverage.bottom + dy > pixels.clipBottom) {
        return false;
    }
    const uint32_t source = paintedPixel(color);
    for (const Coverage::Run& run : coverage.runs) {
        auto* to =
            reinterpret_cast<uint32_t*>(pixels.data + ptrdiff_t(run.y + dy) * pixels.stride) +
            run.x + dx;
        const uint8_t* weights = coverage.weights.data() + run.weights;
        for (int i = 0; i < run.length; ++i) {
            to[i] = over(source, weights[i], to[i]);
        }
    }
    cairo_surface_mark_dirty(cairo_get_target(cr));
    return true;
}
