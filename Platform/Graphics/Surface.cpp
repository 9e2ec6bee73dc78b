#include "Graphics/Surface.h"

#include "Foundation/Log.h"

#include <cstring>
#include <utility>

Surface::Surface(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Surface::~Surface() {
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
    }
}

Surface::Surface(Surface&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
    std::swap(surface_, other.surface_);
    return *this;
}

std::unique_ptr<Surface> Surface::readPng(const std::string& path) {
    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(read) != CAIRO_STATUS_SUCCESS) {
        hylog("image: cannot read %s: %s", path.c_str(), cairo_status_to_string(cairo_surface_status(read)));
        cairo_surface_destroy(read);
        return nullptr;
    }
    // Pictures of other formats (grey, no alpha) are copied into the one format pixel() reads.
    Surface converted(cairo_image_surface_get_width(read), cairo_image_surface_get_height(read));
    cairo_t* cr = cairo_create(converted.surface_);
    cairo_set_source_surface(cr, read, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(read);
    return std::unique_ptr<Surface>(new Surface(std::move(converted)));
}

bool Surface::writePng(const std::string& path) const {
    const cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        hylog("image: cannot write %s: %s", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

int Surface::width() const {
    return cairo_image_surface_get_width(surface_);
}

int Surface::height() const {
    return cairo_image_surface_get_height(surface_);
}

static uint8_t unpremultiply(uint32_t component, uint32_t alpha) {
    return uint8_t((component * 255 + alpha / 2) / alpha);
}

Surface::Pixel Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return {};
    }
    cairo_surface_flush(surface_);
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    uint32_t argb;
    std::memcpy(&argb, row + x * 4, sizeof argb);
    const uint32_t alpha = argb >> 24;
    if (alpha == 0) {
        return {};
    }
    return {unpremultiply((argb >> 16) & 0xff, alpha), unpremultiply((argb >> 8) & 0xff, alpha),
            unpremultiply(argb & 0xff, alpha), uint8_t(alpha)};
}
