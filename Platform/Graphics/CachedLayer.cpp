/*
 * Records what the painter would draw and compares that with the last drawing; a match skips
 * rendering and goes straight to copying kept pixels. A mismatch renders on a scratch surface,
 * which is then scanned into runs of non-zero pixels. The run list and the flat pixel list share
 * one order, and copying back walks both in step.
 */
#include "Graphics/CachedLayer.h"

#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"

#include <algorithm>
#include <cstring>

void CachedLayer::draw(const Place& place, const PixelTarget& target, const Painter& paint)
{
    recorder_.clear();
    {
        const GraphicsContext::Scope scope(recorder_);
        paint(recorder_);
    }
    // The painter runs once on an unchanged frame and twice on a changed one, so it must issue the
    // same operations both times.
    if (!drawn_ || place != place_ || recorder_.operations() != operations_) {
        redraw(place, paint);
        operations_ = recorder_.operations();
    }
    putBack(target);
}

void CachedLayer::redraw(const Place& place, const Painter& paint)
{
    Surface scratch(place.width, place.height);
    cairo_surface_t* surface = scratch.cairoSurface();
    cairo_surface_set_device_offset(surface, place.offset.x, place.offset.y);
    {
        CairoContext context(scratch);
        // The translation comes before the clip because the clip rectangle is in user space.
        context.translate(place.translation.x, place.translation.y);
        context.clipToRect(place.clip);
        const GraphicsContext::Scope scope(context);
        paint(context);
    }
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    keepRuns(data == nullptr ? nullptr : reinterpret_cast<const uint32_t*>(data),
        cairo_image_surface_get_stride(surface) / 4, place);
    place_ = place;
    drawn_ = true;
}

// A pixel alone in its row under the last pixel of an upright run (or of another such pixel)
// lengthens it.
void CachedLayer::keepRuns(const uint32_t* pixels, int stride, const Place& place)
{
    runs_.clear();
    pixels_.clear();
    // For each column, the index of the last run begun there by a lone pixel, or -1.
    std::vector<int> endingAbove(size_t(std::max(place.width, 0)), -1);
    for (int y = 0; pixels != nullptr && y < place.height; ++y) {
        const uint32_t* row = pixels + ptrdiff_t(y) * stride;
        for (int x = 0; x < place.width;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < place.width && row[x] != 0) {
                ++x;
            }
            if (x - start > 1) {
                runs_.push_back({start, y, x - start});
                continue;
            }
            int& above = endingAbove[size_t(start)];
            // Entries are not reset between rows, so this test rejects stale ones: lone pixels at
            // rows 3 to 5 make y 3, length 3, and one at row 7 starts a new run since 3 + 3 is not
            // 7.
            if (above >= 0 && runs_[size_t(above)].y + runs_[size_t(above)].length == y) {
                runs_[size_t(above)].upright = true;
                ++runs_[size_t(above)].length;
                continue;
            }
            above = int(runs_.size());
            runs_.push_back({start, y, 1});
        }
    }
    // Pixels are gathered only now because an upright run can still grow after later runs are
    // added.
    for (const Run& run : runs_) {
        const uint32_t* from = pixels + ptrdiff_t(run.y) * stride + run.x;
        for (int i = 0; i < run.length; ++i) {
            pixels_.push_back(from[run.upright ? ptrdiff_t(i) * stride : i]);
        }
    }
}

void CachedLayer::putBack(const PixelTarget& target) const
{
    const uint32_t* from = pixels_.data();
    const ptrdiff_t stride = target.stride / 4;
    for (const Run& run : runs_) {
        // Overwrites without blending or bounds checks, so the target must have the size the runs
        // were taken at.
        auto* to = reinterpret_cast<uint32_t*>(target.data) + run.y * stride + run.x;
        if (run.upright) {
            for (int i = 0; i < run.length; ++i) {
                to[i * stride] = from[i];
            }
        } else {
            std::memcpy(to, from, size_t(run.length) * 4);
        }
        from += run.length;
    }
}
