/*
 * Replays a Cairo stroke from remembered pixels when the same stroke meets the same background,
 * and otherwise lets Cairo draw it and remembers the result. stroke() bounds the stroke with
 * boxOf(), turns its parameters into a key with describe(), and looks for a slot with that key
 * whose saved background still matches. On a match putAfter() writes the changed runs. On a miss
 * keepBefore() has to run before cairo_stroke() and keepAfter() after it, since the second
 * compares the pixels with what the first saved.
 */
#include "Graphics/KeptStrokes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The stride counts bytes, so it is applied before the cast.
uint32_t* rowOf(const PixelTarget& pixels, int row)
{
    return reinterpret_cast<uint32_t*>(pixels.data + ptrdiff_t(row) * pixels.stride);
}

}  // namespace

KeptStrokes::Drawn KeptStrokes::stroke(
    cairo_t* cr, const Place& place, std::span<const PathSteps::DeviceStep> flattened)
{
    const Box box = boxOf(cr, place.pixels, flattened);
    const size_t boxPixels = box.width() * box.height();
    // The size test comes before describe(), so a large stroke does not also cost a path copy. An
    // empty box still goes to cairo_stroke, which uses up the path.
    if (boxPixels == 0 || boxPixels > kMostBoxPixels || !describe(cr, place, box, key_)) {
        cairo_stroke(cr);
        return Drawn::ByCairo;
    }
    cairo_surface_t* surface = cairo_get_group_target(cr);
    // The pixels are read directly from here on, so drawing Cairo still holds back has to land
    // first.
    cairo_surface_flush(surface);
    Kept* kept = find(key_);
    if (kept != nullptr && sameBeneath(*kept, place.pixels)) {
        kept->lastUse = ++uses_;
        cairo_new_path(cr);
        putAfter(*kept, place.pixels);
        cairo_surface_mark_dirty(surface);
        return Drawn::FromKept;
    }
    // A matching key over another background refills its own slot, so one key does not take up
    // two.
    Kept& fresh = kept != nullptr ? *kept : leastRecentlyUsed();
    std::swap(fresh.key, key_);
    fresh.box = box;
    fresh.lastUse = ++uses_;
    keepBefore(fresh, place.pixels);
    cairo_stroke(cr);
    cairo_surface_flush(surface);
    // An emptied key matches nothing, as describe() writes at least 23 values.
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS)
        keepAfter(fresh, place.pixels);
    else
        fresh.key.clear();  // a stroke Cairo failed on is not to be put back
    return Drawn::ByCairo;
}

// The flattened path lies within Cairo's tolerance of the curves it stands for; the stroke
// reaches half the width beyond them, a mitre or a square end's corner further, and its edge
// pixels a pixel more.
KeptStrokes::Box KeptStrokes::boxOf(
    cairo_t* cr, const PixelTarget& pixels, std::span<const PathSteps::DeviceStep> flattened)
{
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (const PathSteps::DeviceStep& step : flattened) {
        // A closing step carries the point 0, 0, which would stretch the box to the origin.
        if (step.kind == PathSteps::Kind::Close)
            continue;
        left = std::min(left, step.point.x);
        top = std::min(top, step.point.y);
        right = std::max(right, step.point.x);
        bottom = std::max(bottom, step.point.y);
    }
    // Without points left stays at +infinity and right at -infinity, so the empty box is returned.
    if (!(left <= right && top <= bottom))
        return {};
    // Width 2, mitre limit 10 and tolerance 0.1 give 10 * 2 / 2 + 0.1 + 1 = 11.1. The floor of 2
    // covers a square cap's corner, about 1.41 half widths out, under a lower mitre limit.
    const double reach = std::max(cairo_get_miter_limit(cr), 2.0) * cairo_get_line_width(cr) / 2 +
        cairo_get_tolerance(cr) + 1;
    // Clamped while still a double, since converting a value beyond int's range is undefined.
    const auto within = [](double v, int low, int high) {
        return int(std::clamp(v, double(low), double(high)));
    };
    Box box;
    box.left = within(std::floor(left - reach), pixels.clipLeft, pixels.clipRight);
    // Bounded below by box.left so that the unsigned width cannot wrap: with a clip of 0 to 100, a
    // stroke from 148 to 152 gives 100 to 100, width 0.
    box.right = within(std::ceil(right + reach), box.left, pixels.clipRight);
    box.top = within(std::floor(top - reach), pixels.clipTop, pixels.clipBottom);
    box.bottom = within(std::ceil(bottom + reach), box.top, pixels.clipBottom);
    return box;
}

bool KeptStrokes::describe(
    cairo_t* cr, const Place& place, const Box& box, std::vector<double>& key)
{
    double red = 0, green = 0, blue = 0, alpha = 0;
    if (cairo_pattern_get_rgba(cairo_get_source(cr), &red, &green, &blue, &alpha) !=
        CAIRO_STATUS_SUCCESS) {
        return false;
    }
    cairo_surface_t* surface = cairo_get_group_target(cr);
    const int dashes = cairo_get_dash_count(cr);
    key.assign({red, green, blue, alpha, double(cairo_get_operator(cr)),
        double(cairo_image_surface_get_format(surface)), place.shiftX, place.shiftY,
        double(place.pixels.clipLeft), double(place.pixels.clipTop), double(place.pixels.clipRight),
        double(place.pixels.clipBottom), double(box.left), double(box.top), double(box.right),
        double(box.bottom), cairo_get_line_width(cr), double(cairo_get_line_cap(cr)),
        double(cairo_get_line_join(cr)), cairo_get_miter_limit(cr), cairo_get_tolerance(cr),
        double(cairo_get_antialias(cr)), double(dashes)});
    if (dashes > 0) {
        const size_t first = key.size();
        // One value more than the dashes: the offset comes first, the pattern after it.
        key.resize(first + size_t(dashes) + 1);
        cairo_get_dash(cr, key.data() + first + 1, key.data() + first);
    }
    cairo_path_t* path = cairo_copy_path(cr);
    const bool read = path->status == CAIRO_STATUS_SUCCESS;
    // A header's length counts itself and its points, so a curve's 4 means three points to read.
    for (int i = 0; read && i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t& header = path->data[i];
        key.push_back(double(header.header.type));
        for (int p = 1; p < header.header.length; ++p)
            key.insert(key.end(), {path->data[i + p].point.x, path->data[i + p].point.y});
    }
    cairo_path_destroy(path);
    return read;
}

KeptStrokes::Kept* KeptStrokes::find(const std::vector<double>& key)
{
    for (Kept& kept : kept_) {
        // Compared bit by bit, so 0.0 and -0.0 count as different; that costs a fresh stroke, not
        // a wrong picture.
        if (kept.key.size() == key.size() &&
            std::memcmp(kept.key.data(), key.data(), key.size() * sizeof(double)) == 0) {
            return &kept;
        }
    }
    return nullptr;
}

// Slots not yet used hold 0 while uses count from 1, so they are taken first.
KeptStrokes::Kept& KeptStrokes::leastRecentlyUsed()
{
    return *std::min_element(kept_.begin(), kept_.end(),
        [](const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; });
}

bool KeptStrokes::sameBeneath(const Kept& kept, const PixelTarget& pixels)
{
    const Box& box = kept.box;
    const uint32_t* before = kept.before.data();
    for (int row = box.top; row < box.bottom; ++row, before += box.width()) {
        if (std::memcmp(rowOf(pixels, row) + box.left, before, box.width() * sizeof(uint32_t)))
            return false;
    }
    return true;
}

// Relies on sameBeneath() having passed: pixels outside the runs are not written, as they already
// hold the right values.
void KeptStrokes::putAfter(const Kept& kept, const PixelTarget& pixels)
{
    for (int row = kept.box.top; row < kept.box.bottom; ++row) {
        const ChangedRun& run = kept.runs[size_t(row - kept.box.top)];
        std::copy_n(
            kept.after.data() + run.first, run.right - run.left, rowOf(pixels, row) + run.left);
    }
}

void KeptStrokes::keepBefore(Kept& kept, const PixelTarget& pixels)
{
    const Box& box = kept.box;
    kept.before.resize(box.width() * box.height());
    uint32_t* before = kept.before.data();
    for (int row = box.top; row < box.bottom; ++row, before += box.width())
        std::copy_n(rowOf(pixels, row) + box.left, box.width(), before);
}

// Each row's run reaches from its first changed pixel to its last; those between are as they
// were, and are put back as they were.
void KeptStrokes::keepAfter(Kept& kept, const PixelTarget& pixels)
{
    const Box& box = kept.box;
    kept.runs.clear();
    kept.after.clear();
    const uint32_t* before = kept.before.data();
    for (int row = box.top; row < box.bottom; ++row, before += box.width()) {
        const uint32_t* now = rowOf(pixels, row) + box.left;
        size_t first = 0, end = box.width();
        while (first < end && now[first] == before[first])
            ++first;
        while (end > first && now[end - 1] == before[end - 1])
            --end;
        // An unchanged row gets an empty run, which keeps runs indexed by row. With box.left 10
        // and changes at offsets 2 and 4, the run is 12 to 15 and three values are stored.
        kept.runs.push_back({box.left + int(first), box.left + int(end), kept.after.size()});
        kept.after.insert(kept.after.end(), now + first, now + end);
    }
}
