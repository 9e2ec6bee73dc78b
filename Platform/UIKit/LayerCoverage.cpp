#include "UIKit/LayerCoverage.h"

#include "Graphics/DirectTarget.h"
#include "Graphics/SolidOver.h"
#include "UIKit/CairoPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace {

// A shape's coverage at a fraction of a pixel from the pixel grid, as runs of pixels a row in
// whole pixels from the shift's whole part (so it lands the same at any whole shift): runs
// covered whole, and runs with their weights.
struct Coverage {
    static constexpr size_t kWhole = std::numeric_limits<size_t>::max();
    struct Run {
        int x, y, length;
        size_t weights;  // where its weights start in `weights`; kWhole for none
    };
    Rect rect;
    Point fraction;                                // of the shift to the target
    double radius = 0, width = 0;                  // width 0: filled
    int left = 0, top = 0, right = 0, bottom = 0;  // the pixels the runs lie in, for safety
    std::vector<Run> runs;
    std::vector<uint8_t> weights;

    bool isOf(const Rect& r, Point f, double rad, double w) const
    {
        return rect == r && fraction == f && radius == rad && width == w;
    }
    void add(int x, int y, const uint8_t* from, int length);
};

// Splits a row's covered pixels into whole runs and weighted ones.
void Coverage::add(int x, int y, const uint8_t* from, int length)
{
    for (int at = 0; at < length;) {
        const bool whole = from[at] == 0xff;
        const int start = at;
        while (at < length && (from[at] == 0xff) == whole) {
            ++at;
        }
        runs.push_back({x + start, y, at - start, whole ? kWhole : weights.size()});
        if (!whole) {
            weights.insert(weights.end(), from + start, from + at);
        }
    }
    left = std::min(left, x);
    right = std::max(right, x + length);
    top = std::min(top, y);
    bottom = std::max(bottom, y + 1);
}

// Cairo's fill or stroke of the shape with Cairo's defaults but the width, on a blank 8-bit
// surface with room around it: what is left is its coverage. None when Cairo could not make the
// surface: the caller then leaves the shape to Cairo rather than put nothing on.
std::optional<Coverage> drawCoverage(const Rect& rect, Point fraction, double radius, double width)
{
    Coverage kept;
    kept.rect = rect;
    kept.fraction = fraction;
    kept.radius = radius;
    kept.width = width;
    const double reach = width / 2 + 2;
    const int left = int(std::floor(rect.x - reach)), top = int(std::floor(rect.y - reach));
    const int right = int(std::ceil(rect.maxX() + reach));
    const int bottom = int(std::ceil(rect.maxY() + reach));
    kept.left = right;
    kept.top = bottom;
    kept.right = left;
    kept.bottom = top;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, right - left, bottom - top);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mask);
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(mask);
    cairo_translate(cr, fraction.x - left, fraction.y - top);
    addRoundedRect(cr, rect, radius);
    if (width > 0) {
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    const uint8_t* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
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
            kept.add(left + start, top + y, row + start, x - start);
        }
    }
    cairo_surface_destroy(mask);
    return kept;
}

const Coverage* coverageOf(const Rect& rect, Point fraction, double radius, double width)
{
    // A screen's dialogs, backdrops and buttons: a few shapes, kept for the run of the thread.
    constexpr size_t kKept = 16;
    thread_local std::vector<Coverage> kept;
    const auto found = std::find_if(kept.begin(), kept.end(),
        [&](const Coverage& c) { return c.isOf(rect, fraction, radius, width); });
    if (found != kept.end()) {
        return &*found;
    }
    std::optional<Coverage> made = drawCoverage(rect, fraction, radius, width);
    if (!made) {
        return nullptr;
    }
    if (kept.size() >= kKept) {
        kept.erase(kept.begin());
    }
    kept.push_back(std::move(*made));
    return &kept.back();
}

bool isWholeRect(const Rect& rect)
{
    return rect.x == std::floor(rect.x) && rect.y == std::floor(rect.y) &&
        rect.maxX() == std::floor(rect.maxX()) && rect.maxY() == std::floor(rect.maxY());
}

// What both need of the context besides the stroke settings.
bool blendsAsPixman(cairo_t* cr, const Color& color)
{
    constexpr double kCairosTolerance = 0.1;
    return color.alpha > 0 && color.alpha < 1 &&
        cairo_get_group_target(cr) == cairo_get_target(cr) &&
        cairo_image_surface_get_format(cairo_get_target(cr)) == CAIRO_FORMAT_ARGB32 &&
        cairo_get_antialias(cr) == CAIRO_ANTIALIAS_DEFAULT &&
        cairo_get_tolerance(cr) == kCairosTolerance;
}

double clampedRadius(const Rect& rect, double radius)
{
    return std::clamp(radius, 0.0, std::min(rect.width, rect.height) / 2);
}

// The shape's coverage blended in, when it lies inside the clip: first the pixels the shape
// reaches (a stroke half its width out), so that the coverage of a shape the clip cuts, or of a
// view far larger than the target, is never made; then, for safety, the pixels it covers.
bool blend(cairo_t* cr, const Rect& rect, double radius, double width, const Color& color)
{
    const std::optional<DirectTarget> target = directTarget(cr, ShiftOf::AnyAmount);
    if (!target) {
        return false;
    }
    const PixelTarget& pixels = target->pixels;
    const double dx = target->shift().x, dy = target->shift().y;
    const double reach = width / 2;
    if (std::floor(rect.x - reach + dx) < pixels.clipLeft ||
        std::floor(rect.y - reach + dy) < pixels.clipTop ||
        std::ceil(rect.maxX() + reach + dx) > pixels.clipRight ||
        std::ceil(rect.maxY() + reach + dy) > pixels.clipBottom) {
        return false;
    }
    // Cairo fills a square box off the pixel grid box by box.
    const Rect landing{rect.x + dx, rect.y + dy, rect.width, rect.height};
    if (width == 0 && clampedRadius(rect, radius) <= 0 && !isWholeRect(landing)) {
        return false;
    }
    const int x = int(std::floor(dx)), y = int(std::floor(dy));
    const Coverage* made = coverageOf(rect, {dx - x, dy - y}, radius, width);
    if (made == nullptr) {
        return false;
    }
    const Coverage& coverage = *made;
    if (coverage.left + x < pixels.clipLeft || coverage.top + y < pixels.clipTop ||
        coverage.right + x > pixels.clipRight || coverage.bottom + y > pixels.clipBottom) {
        return false;
    }
    const uint32_t source = paintedPixel(color);
    for (const Coverage::Run& run : coverage.runs) {
        uint32_t* to =
            reinterpret_cast<uint32_t*>(pixels.data + ptrdiff_t(run.y + y) * pixels.stride) +
            run.x + x;
        if (run.weights == Coverage::kWhole) {
            SolidOver::blendRun(source, to, run.length);
            continue;
        }
        const uint8_t* weights = coverage.weights.data() + run.weights;
        for (int i = 0; i < run.length; ++i) {
            to[i] = SolidOver::blend(source, weights[i], to[i]);
        }
    }
    cairo_surface_mark_dirty(cairo_get_target(cr));
    return true;
}

}  // namespace

bool fillBackgroundFromCoverage(cairo_t* cr, const Rect& rect, double radius, const Color& color)
{
    if (rect.width <= 0 || rect.height <= 0 || !blendsAsPixman(cr, color) ||
        cairo_get_fill_rule(cr) != CAIRO_FILL_RULE_WINDING) {
        return false;
    }
    return blend(cr, rect, radius, 0, color);
}

bool strokeBorderFromCoverage(
    cairo_t* cr, const Rect& rect, double radius, double width, const Color& color)
{
    constexpr double kCairosMiterLimit = 10;
    if (clampedRadius(rect, radius) <= 0 || width <= 0 || !blendsAsPixman(cr, color) ||
        cairo_get_line_cap(cr) != CAIRO_LINE_CAP_BUTT ||
        cairo_get_line_join(cr) != CAIRO_LINE_JOIN_MITER ||
        cairo_get_miter_limit(cr) != kCairosMiterLimit || cairo_get_dash_count(cr) != 0) {
        return false;
    }
    return blend(cr, rect, radius, width, color);
}
