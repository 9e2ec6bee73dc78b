#include "Graphics/GlyphPainter.h"

#include "Graphics/DeviceGrid.h"
#include "Graphics/DirectTarget.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// What is known of a glyph: the pixels its coverage holds, from its origin, and the coverage.
struct GlyphShape {
    bool drawable = false;  // too large a glyph, or one Cairo cannot draw, is left to it
    int left = 0, top = 0, width = 0, height = 0;  // none for a glyph without ink
    std::vector<uint8_t> weights;                  // row by row, once drawn
};

// The glyphs' coverage, in pixman's glyph cache as Cairo keeps its own, shared by every font;
// one lock for the cache and the fonts' shapes. The cache bounds itself (it empties past some
// thousands of glyphs, which are then drawn again).
struct GlyphStore {
    std::mutex mutex;
    pixman_glyph_cache_t* cache = pixman_glyph_cache_create();
};

GlyphStore& store()
{
    static GlyphStore* const kept = new GlyphStore;
    return *kept;
}

void* keyOf(unsigned long index)
{
    return reinterpret_cast<void*>(uintptr_t(index));
}

// The shapes of a font's glyphs, kept with the font; when the font goes, its glyphs leave the
// cache, so that a font made later at the same address cannot meet them. A font whose text
// brought more than kShapesKept glyphs (a page of Chinese) forgets them and starts again.
struct FontGlyphs {
    static constexpr size_t kShapesKept = 2048;

    cairo_scaled_font_t* font = nullptr;
    std::unordered_map<unsigned long, GlyphShape> shapes;

    // With the store locked.
    void forget()
    {
        for (const auto& [index, shape] : shapes)
            pixman_glyph_cache_remove(store().cache, font, keyOf(index));
        shapes.clear();
    }

    ~FontGlyphs()
    {
        const std::lock_guard lock(store().mutex);
        forget();
    }
};

const cairo_user_data_key_t kGlyphsKey{};

// With the store locked.
FontGlyphs* glyphsOf(cairo_scaled_font_t* font)
{
    if (void* held = cairo_scaled_font_get_user_data(font, &kGlyphsKey))
        return static_cast<FontGlyphs*>(held);
    auto made = std::make_unique<FontGlyphs>();
    made->font = font;
    // Released when the font goes, which locks the store itself: never while it is held here.
    const auto release = [](void* data) { delete static_cast<FontGlyphs*>(data); };
    if (cairo_scaled_font_set_user_data(font, &kGlyphsKey, made.get(), release) !=
        CAIRO_STATUS_SUCCESS)
        return nullptr;
    return made.release();
}

// The largest glyph drawn here, in pixels a side; a larger one is left to Cairo.
constexpr int kLargestGlyph = 256;

GlyphShape shapeOf(cairo_scaled_font_t* font, unsigned long index)
{
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font, &glyph, 1, &extents);
    GlyphShape shape;
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS)
        return shape;
    // Antialiasing may reach a pixel past the outline's box.
    constexpr int kMargin = 2;
    shape.left = int(std::floor(std::max<double>(extents.x_bearing, -kLargestGlyph))) - kMargin;
    shape.top = int(std::floor(std::max<double>(extents.y_bearing, -kLargestGlyph))) - kMargin;
    shape.width =
        int(std::ceil(std::min<double>(extents.x_bearing + extents.width, kLargestGlyph))) +
        kMargin - shape.left;
    shape.height =
        int(std::ceil(std::min<double>(extents.y_bearing + extents.height, kLargestGlyph))) +
        kMargin - shape.top;
    shape.drawable = shape.width <= kLargestGlyph && shape.height <= kLargestGlyph;
    if (!(extents.width > 0 && extents.height > 0))
        shape.width = shape.height = 0;
    return shape;
}

// Cairo draws the glyph alone, in opaque ink on nothing: what it leaves is the coverage it
// blends through. The picture is cut to the pixels holding any; the shape learns where they
// lie. Null where Cairo draws nothing.
pixman_image_t* drawCoverage(cairo_scaled_font_t* font, unsigned long index, GlyphShape& shape)
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_A8, shape.width, shape.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_scaled_font(cr, font);
    const cairo_glyph_t glyph{index, double(-shape.left), double(-shape.top)};
    cairo_show_glyphs(cr, &glyph, 1);
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    pixman_image_t* image = nullptr;
    const uint8_t* data = cairo_image_surface_get_data(surface);
    if (drawn && data != nullptr) {
        const int stride = cairo_image_surface_get_stride(surface);
        int x0 = shape.width, y0 = shape.height, x1 = 0, y1 = 0;
        for (int y = 0; y < shape.height; ++y) {
            for (int x = 0; x < shape.width; ++x) {
                if (data[y * stride + x] != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y + 1);
                }
            }
        }
        shape.weights.clear();
        if (x0 < x1) {
            image = pixman_image_create_bits(PIXMAN_a8, x1 - x0, y1 - y0, nullptr, 0);
            uint8_t* bits = reinterpret_cast<uint8_t*>(pixman_image_get_data(image));
            const int bitsStride = pixman_image_get_stride(image);
            for (int y = y0; y < y1; ++y) {
                const uint8_t* row = data + y * stride + x0;
                std::memcpy(bits + (y - y0) * bitsStride, row, size_t(x1 - x0));
                shape.weights.insert(shape.weights.end(), row, row + (x1 - x0));
            }
        }
        shape.left += x0;
        shape.top += y0;
        shape.width = std::max(0, x1 - x0);
        shape.height = std::max(0, y1 - y0);
    }
    cairo_surface_destroy(surface);
    return image;
}

// Where Cairo puts a glyph: its place in pixels rounded to the nearest whole one, a half up.
int roundedPlace(double x)
{
    return int(std::floor(x + 0.5));
}

// Whether the font is drawn as the context would draw it: turned, scaled or subpixel-coloured
// glyphs are Cairo's.
bool plainFont(cairo_scaled_font_t* font)
{
    cairo_matrix_t ctm;
    cairo_scaled_font_get_ctm(font, &ctm);
    if (ctm.xx != 1 || ctm.yy != 1 || ctm.xy != 0 || ctm.yx != 0)
        return false;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_get_font_options(font, options);
    const bool grey = cairo_font_options_get_antialias(options) != CAIRO_ANTIALIAS_SUBPIXEL;
    cairo_font_options_destroy(options);
    return grey;
}

// A glyph as placed: its shape and its top left pixel.
struct Placed {
    const GlyphShape* shape;
    int x, y;
};

bool coverageMeets(const Placed& a, const Placed& b)
{
    const int x0 = std::max(a.x, b.x), x1 = std::min(a.x + a.shape->width, b.x + b.shape->width);
    const int y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.shape->height, b.y + b.shape->height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (a.shape->weights[size_t(y - a.y) * size_t(a.shape->width) + size_t(x - a.x)] != 0 &&
                b.shape->weights[size_t(y - b.y) * size_t(b.shape->width) + size_t(x - b.x)] != 0)
                return true;
        }
    }
    return false;
}

// Whether two glyphs cover a pixel each: Cairo then blends them one by one or added up in a
// mask, as its own test of their outlines decides, which comes out differently there. A line's
// glyphs mostly run left to right, each clear of all before it.
bool anyCoverageMeets(std::span<const Placed> placed)
{
    int rightmost = std::numeric_limits<int>::min();
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& b = placed[i];
        if (b.x < rightmost) {
            for (size_t j = 0; j < i; ++j) {
                if (coverageMeets(placed[j], b))
                    return true;
            }
        }
        rightmost = std::max(rightmost, b.x + b.shape->width);
    }
    return false;
}

struct ImageRelease {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, ImageRelease>;

// The glyphs on the target's pixels within its clip, one by one, as Cairo's compositor puts
// glyphs whose coverage does not meet.
void composite(const GlyphPainter::Target& target, std::span<const pixman_glyph_t> glyphs)
{
    const PixelTarget& inside = target.inside;
    Image pixels(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, cairo_image_surface_get_width(target.surface),
            cairo_image_surface_get_height(target.surface),
            reinterpret_cast<uint32_t*>(inside.data), inside.stride));
    pixman_region32_t clip;
    pixman_region32_init_rect(&clip, inside.clipLeft, inside.clipTop,
        unsigned(inside.clipRight - inside.clipLeft), unsigned(inside.clipBottom - inside.clipTop));
    pixman_image_set_clip_region32(pixels.get(), &clip);
    pixman_region32_fini(&clip);
    const auto channel = [&](int shift) {
        return uint16_t(((target.pixel >> shift) & 0xff) * 0x101);
    };
    const pixman_color_t color{channel(16), channel(8), channel(0), channel(24)};
    Image source(pixman_image_create_solid_fill(&color));
    pixman_composite_glyphs_no_mask(PIXMAN_OP_OVER, source.get(), pixels.get(), 0, 0, 0, 0,
        store().cache, int(glyphs.size()), glyphs.data());
}

}  // namespace

auto GlyphPainter::targetOf(cairo_t* cr, std::optional<Rect> clip, std::optional<Rect> box)
    -> std::optional<Target>
{
    cairo_surface_t* surface = cairo_get_group_target(cr);
    cairo_pattern_t* source = cairo_get_source(cr);
    double red = 0, green = 0, blue = 0, alpha = 0;
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 ||
        cairo_get_operator(cr) != CAIRO_OPERATOR_OVER ||
        cairo_pattern_get_type(source) != CAIRO_PATTERN_TYPE_SOLID ||
        cairo_pattern_get_rgba(source, &red, &green, &blue, &alpha) != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    // The colour as our contexts set it, a float one's.
    const Color color{float(red), float(green), float(blue), float(alpha)};
    if (color.red != red || color.green != green || color.blue != blue || color.alpha != alpha)
        return std::nullopt;
    const DeviceGrid grid = DeviceGrid::of(cr);
    if (!grid.onlyShifts() || grid.scaleX != 1 || grid.scaleY != 1)
        return std::nullopt;
    const Point shift{grid.matrix.x0 + grid.offsetX, grid.matrix.y0 + grid.offsetY};
    if (!clip) {
        cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
        if (clips->status == CAIRO_STATUS_SUCCESS && clips->num_rectangles == 1) {
            const cairo_rectangle_t& only = clips->rectangles[0];
            clip = Rect{only.x + shift.x, only.y + shift.y, only.width, only.height};
        }
        cairo_rectangle_list_destroy(clips);
        if (!clip)
            return std::nullopt;
    }
    Rect area = clip->intersectedWith({0, 0, double(cairo_image_surface_get_width(surface)),
        double(cairo_image_surface_get_height(surface))});
    if (box)
        area = area.intersectedWith({box->x + shift.x, box->y + shift.y, box->width, box->height});
    const bool finite =
        std::fabs(area.x) < 1e6 && std::fabs(area.y) < 1e6 && area.width < 1e6 && area.height < 1e6;
    if (!finite)
        return std::nullopt;
    cairo_surface_flush(surface);
    Target target;
    target.surface = surface;
    target.shift = shift;
    target.pixel = paintedPixel(color);
    PixelTarget pixels;
    pixels.data = cairo_image_surface_get_data(surface);
    pixels.stride = cairo_image_surface_get_stride(surface);
    if (pixels.data == nullptr)
        return std::nullopt;
    target.inside = pixels;
    target.inside.clipLeft = int(std::ceil(area.x));
    target.inside.clipTop = int(std::ceil(area.y));
    target.inside.clipRight = int(std::floor(area.maxX()));
    target.inside.clipBottom = int(std::floor(area.maxY()));
    target.touched = pixels;
    target.touched.clipLeft = int(std::floor(area.x));
    target.touched.clipTop = int(std::floor(area.y));
    target.touched.clipRight = int(std::ceil(area.maxX()));
    target.touched.clipBottom = int(std::ceil(area.maxY()));
    return target;
}

bool GlyphPainter::paint(
    const Target& target, cairo_scaled_font_t* font, std::span<const cairo_glyph_t> glyphs)
{
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS || !plainFont(font))
        return false;
    const Point shift = target.shift;
    // Pixels the clip cuts through are partly covered by it: glyphs there are Cairo's.
    const PixelTarget& inside = target.inside;
    const PixelTarget& touched = target.touched;
    thread_local std::vector<Placed> placed;
    thread_local std::vector<pixman_glyph_t> cached;
    placed.clear();
    cached.clear();
    GlyphStore& glyphStore = store();
    const std::lock_guard lock(glyphStore.mutex);
    FontGlyphs* known = glyphsOf(font);
    if (known == nullptr)
        return false;
    if (known->shapes.size() >= FontGlyphs::kShapesKept)
        known->forget();
    pixman_glyph_cache_freeze(glyphStore.cache);
    bool drawable = true;
    for (const cairo_glyph_t& glyph : glyphs) {
        const double x = glyph.x + shift.x, y = glyph.y + shift.y;
        auto found = known->shapes.find(glyph.index);
        if (found == known->shapes.end())
            found = known->shapes.emplace(glyph.index, shapeOf(font, glyph.index)).first;
        GlyphShape& shape = found->second;
        if (!shape.drawable || !(std::fabs(x) < 1e6 && std::fabs(y) < 1e6)) {
            drawable = false;
            break;
        }
        if (shape.width == 0)
            continue;
        const void* coverage =
            pixman_glyph_cache_lookup(glyphStore.cache, font, keyOf(glyph.index));
        if (coverage == nullptr) {
            pixman_image_t* image = drawCoverage(font, glyph.index, shape);
            if (image == nullptr)
                continue;
            coverage = pixman_glyph_cache_insert(
                glyphStore.cache, font, keyOf(glyph.index), -shape.left, -shape.top, image);
            pixman_image_unref(image);
            if (coverage == nullptr) {
                drawable = false;
                break;
            }
        }
        const Placed at{&shape, roundedPlace(x) + shape.left, roundedPlace(y) + shape.top};
        // What of it the clip reaches into must lie wholly inside the clip.
        const int x0 = std::max(at.x, touched.clipLeft);
        const int x1 = std::min(at.x + shape.width, touched.clipRight);
        const int y0 = std::max(at.y, touched.clipTop);
        const int y1 = std::min(at.y + shape.height, touched.clipBottom);
        if (x0 < x1 && y0 < y1 &&
            (x0 < inside.clipLeft || y0 < inside.clipTop || x1 > inside.clipRight ||
                y1 > inside.clipBottom)) {
            drawable = false;
            break;
        }
        placed.push_back(at);
        cached.push_back({roundedPlace(x), roundedPlace(y), coverage});
    }
    drawable = drawable && !anyCoverageMeets(placed);
    if (drawable && !cached.empty())
        composite(target, cached);
    pixman_glyph_cache_thaw(glyphStore.cache);
    if (drawable)
        cairo_surface_mark_dirty(target.surface);
    return drawable;
}
