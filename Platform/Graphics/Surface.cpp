/*
 * A Surface owns one reference to a Cairo image surface, whose pixels come from PixelBlocks. Both
 * PNG readers end in adoptRead(), which paints the decoded picture onto a new surface and freezes
 * it. Cairo stores colours premultiplied, and pixel() divides the alpha out again.
 */
#include "Graphics/Surface.h"

#include "Foundation/Log.h"
#include "Foundation/PngOutline.h"
#include "Graphics/PixelBlocks.h"

#include <cmath>
#include <cstring>
#include <utility>

Surface::Surface(int width, int height)
    : surface_(PixelBlocks::createSurface(width, height))
{
}

// A product that misses a whole number only by the rounding of the multiplication is that
// number.
int Surface::pixelsCovering(double points, double scale)
{
    // In floating point 0.07 * 100 comes out just above 7 and would round up to 8; the small
    // subtraction keeps it at 7. A real fraction still rounds up: 33.4 points at scale 2 take 67
    // pixels.
    return int(std::ceil(points * scale - 1e-6));
}

Surface::Surface(Size points, double scale)
    : Surface(pixelsCovering(points.width, scale), pixelsCovering(points.height, scale))
{
    // width() and height() go on counting pixels: 10 x 10 points at scale 2 report 20 x 20.
    cairo_surface_set_device_scale(surface_, scale, scale);
}

Surface::~Surface()
{
    // Null once the surface has been moved from.
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
    }
}

Surface::Surface(Surface&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr))
    , frozen_(std::exchange(other.frozen_, false))
{
}

// The old surface goes to `other` and is released when that is destroyed or assigned over.
// Assigning a surface to itself changes nothing.
Surface& Surface::operator=(Surface&& other) noexcept
{
    std::swap(surface_, other.surface_);
    std::swap(frozen_, other.frozen_);
    return *this;
}

// Pictures of other formats (grey, no alpha) are copied into the one format pixel() reads.
std::unique_ptr<Surface> Surface::adoptRead(cairo_surface_t* read, const char* source)
{
    // Cairo reports a failed read through the status of the surface it returns, not through null,
    // and that surface must be destroyed too.
    if (cairo_surface_status(read) != CAIRO_STATUS_SUCCESS) {
        hylog("image: cannot read %s: %s", source,
            cairo_status_to_string(cairo_surface_status(read)));
        cairo_surface_destroy(read);
        return nullptr;
    }
    Surface converted(cairo_image_surface_get_width(read), cairo_image_surface_get_height(read));
    cairo_t* cr = cairo_create(converted.surface_);
    cairo_set_source_surface(cr, read, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(read);
    // Frozen only after the painting is done; the move below carries the flag along.
    converted.freeze();
    return std::unique_ptr<Surface>(new Surface(std::move(converted)));
}

std::unique_ptr<Surface> Surface::readPng(const std::string& path)
{
    return adoptRead(cairo_image_surface_create_from_png(path.c_str()), path.c_str());
}

std::unique_ptr<Surface> Surface::decodePng(std::span<const uint8_t> bytes)
{
    // A header declaring too many pixels is refused before they are allocated; bytes that do
    // not start like a PNG are left to the decoder, which reports them itself.
    const std::optional<PngOutline::Size> declared = PngOutline::declaredSize(bytes);
    if (declared && declared->pixels() > PngOutline::kMaxPixels) {
        hylog(
            "image: a picture of %ux%u is refused as too large", declared->width, declared->height);
        return nullptr;
    }
    // The decoder pulls the bytes through a read function; asking past the end is an error.
    std::span<const uint8_t> rest = bytes;
    const cairo_read_func_t pull = [](void* closure, unsigned char* data, unsigned int length) {
        auto& unread = *static_cast<std::span<const uint8_t>*>(closure);
        if (length > unread.size()) {
            return CAIRO_STATUS_READ_ERROR;
        }
        std::memcpy(data, unread.data(), length);
        // Each read takes its bytes off the front, so the next goes on from there: after 8 of 100
        // bytes, 92 are left.
        unread = unread.subspan(length);
        return CAIRO_STATUS_SUCCESS;
    };
    return adoptRead(cairo_image_surface_create_from_png_stream(pull, &rest), "image bytes");
}

bool Surface::writePng(const std::string& path) const
{
    const cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        hylog("image: cannot write %s: %s", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

int Surface::width() const
{
    return cairo_image_surface_get_width(surface_);
}

int Surface::height() const
{
    return cairo_image_surface_get_height(surface_);
}

double Surface::scale() const
{
    double x = 1, y = 1;
    cairo_surface_get_device_scale(surface_, &x, &y);
    // The constructor sets the same scale on both axes, so one of them is enough.
    return x;
}

// Adding half of alpha rounds to the nearest value: component 64 at alpha 128 gives (16320 + 64) /
// 128 = 128. Alpha must not be zero.
static uint8_t unpremultiply(uint32_t component, uint32_t alpha)
{
    return uint8_t((component * 255 + alpha / 2) / alpha);
}

Surface::Pixel Surface::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return {};
    }
    // Cairo must finish pending drawing before its memory is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    uint32_t argb;
    // Cairo keeps a pixel as one native-order 32-bit number, so alpha is in the high byte whatever
    // the machine's byte order.
    std::memcpy(&argb, row + x * 4, sizeof argb);
    const uint32_t alpha = argb >> 24;
    // A fully transparent pixel has no colour to recover, and the division needs a nonzero alpha.
    if (alpha == 0) {
        return {};
    }
    return {unpremultiply((argb >> 16) & 0xff, alpha), unpremultiply((argb >> 8) & 0xff, alpha),
        unpremultiply(argb & 0xff, alpha), uint8_t(alpha)};
}
