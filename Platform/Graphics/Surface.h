#pragma once

#include "Graphics/Geometry.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// A bitmap in memory, 32 bits a pixel with alpha: the target a context draws into, and the
// picture a PNG file is read into. One surface pixel is one point unless the surface is made
// with a scale: drawing on it is then in points and lands on `scale` pixels a point, and it
// paints back at its size in points. Move-only.
class Surface {
public:
    struct Pixel {
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
        uint8_t alpha = 0;
        bool operator==(const Pixel&) const = default;
    };

    // A transparent surface of the size.
    Surface(int width, int height);
    // A transparent surface for `points` at `scale` pixels a point (the pixels rounded up).
    Surface(Size points, double scale);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Null when the file is missing or not a PNG.
    static std::unique_ptr<Surface> readPng(const std::string& path);
    // The same from PNG bytes in memory; null when they are not a whole PNG or declare more
    // than 4096 x 4096 pixels.
    static std::unique_ptr<Surface> decodePng(std::span<const uint8_t> bytes);
    bool writePng(const std::string& path) const;

    int width() const;
    int height() const;
    Size size() const { return {double(width()), double(height())}; }
    // Pixels a point: 1 unless made with a scale.
    double scale() const;
    // The whole pixels a length in points takes at a scale.
    static int pixelsCovering(double points, double scale);
    // The colour at a pixel, not premultiplied; transparent outside the surface.
    Pixel pixel(int x, int y) const;

    cairo_surface_t* cairoSurface() const { return surface_; }

    // A frozen surface's pixels never change again, so what is made of them may be kept
    // (`ScaledPictures`): pictures read from PNG are, and pictures cut from them once cut.
    // Nothing may draw on it after.
    void freeze() { frozen_ = true; }
    bool isFrozen() const { return frozen_; }

private:
    explicit Surface(cairo_surface_t* surface)
        : surface_(surface)
    {
    }
    // Takes a surface the PNG reader made (destroying it), logging `source` when it failed.
    static std::unique_ptr<Surface> adoptRead(cairo_surface_t* read, const char* source);

    cairo_surface_t* surface_ = nullptr;
    bool frozen_ = false;
};
