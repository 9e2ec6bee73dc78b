#include "Graphics/CachedLayer.h"

#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"

#include <cstring>

void CachedLayer::draw(const Place& place, const PixelTarget& target, const Painter& paint)
{
    RecordingContext recorder;
    {
        const GraphicsContext::Scope scope(recorder);
        paint(recorder);
    }
    if (!drawn_ || place != place_ || recorder.operations() != operations_) {
        redraw(place, paint);
        operations_ = recorder.operations();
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
        context.translate(place.translation.x, place.translation.y);
        context.clipToRect(place.clip);
        const GraphicsContext::Scope scope(context);
        paint(context);
    }
    cairo_surface_flush(surface);
    runs_.clear();
    pixels_.clear();
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; data != nullptr && y < place.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + ptrdiff_t(y) * stride);
        for (int x = 0; x < place.width;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < place.width && row[x] != 0) {
                pixels_.push_back(row[x++]);
            }
            runs_.push_back({start, y, x - start});
        }
    }
    place_ = place;
    drawn_ = true;
}

void CachedLayer::putBack(const PixelTarget& target) const
{
    const uint32_t* from = pixels_.data();
    for (const Run& run : runs_) {
        auto* to =
            reinterpret_cast<uint32_t*>(target.data + ptrdiff_t(run.y) * target.stride) + run.x;
        // Most runs are a pixel of an upright line.
        if (run.length == 1)
            *to = *from;
        else
            std::memcpy(to, from, size_t(run.length) * 4);
        from += run.length;
    }
}
