/*
 * Decodes an image held in memory into a Cairo surface, or gives null when it cannot. decode()
 * feeds the bytes to a gdk-pixbuf loader, which calls checkSize() once it knows the dimensions;
 * toSurface() then converts the finished pixels.
 */
#include "Web/ImageDecoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace {

struct LoaderState {
    bool tooLarge = false;
};

void checkSize(GdkPixbufLoader* loader, int width, int height, gpointer user)
{
    if (width <= ImageDecoder::kMaxSide && height <= ImageDecoder::kMaxSide)
        return;
    static_cast<LoaderState*>(user)->tooLarge = true;
    // Keeps the loader from allocating the declared size; the result is thrown away.
    gdk_pixbuf_loader_set_size(loader, 1, 1);
}

// Cairo wants premultiplied native-endian ARGB; gdk-pixbuf gives RGB(A) bytes.
std::unique_ptr<Surface> toSurface(GdkPixbuf* pixbuf)
{
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
    // Only 8-bit samples with three or four channels fit the loop below.
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || (channels != 3 && channels != 4))
        return nullptr;
    auto surface = std::make_unique<Surface>(width, height);
    cairo_surface_t* target = surface->cairoSurface();
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < height; ++y) {
        // Each row starts from its own stride, since either side may pad its rows; size_t keeps
        // the offset from overflowing an int.
        const guchar* in = source + size_t(y) * size_t(sourceStride);
        auto* out = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x, in += channels) {
            const uint32_t alpha = channels == 4 ? in[3] : 255;
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
            // Alpha 255 leaves the value unchanged, and alpha 0 gives 0.
            const auto premultiply = [alpha](
                                         uint32_t value) { return (value * alpha + 127) / 255; };
            out[x] = alpha << 24 | premultiply(in[0]) << 16 | premultiply(in[1]) << 8 |
                premultiply(in[2]);
        }
    }
    cairo_surface_mark_dirty(target);
    return surface;
}

}  // namespace

namespace ImageDecoder {

std::unique_ptr<Surface> decode(std::string_view bytes)
{
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    LoaderState state;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(checkSize), &state);
    GError* error = nullptr;
    bool ok = gdk_pixbuf_loader_write(
        loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &error);
    // The loader must be closed even after a failed write. A failed write has already filled
    // error, so close gets null then rather than a GError that is set.
    ok = gdk_pixbuf_loader_close(loader, ok ? &error : nullptr) && ok;
    if (error != nullptr)
        g_error_free(error);
    std::unique_ptr<Surface> surface;
    // The pixbuf is owned by the loader, so its pixels are copied before the loader is released.
    GdkPixbuf* pixbuf = ok && !state.tooLarge ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf != nullptr)
        surface = toSurface(pixbuf);
    g_object_unref(loader);
    return surface;
}

}  // namespace ImageDecoder
