#pragma once

// Pixel probes for tests that draw into a surface. Header-only: the support folder's sources go
// into every test program, and only the programs that draw include this.

#include "Graphics/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// Writes the surface as <suite>.<test>.png into the test's working directory when the test has
// failed by the time the guard goes away, so the actual picture can be looked at.
class SavePictureOnFailure {
public:
    explicit SavePictureOnFailure(const Surface& surface)
        : surface_(surface)
    {
    }
    ~SavePictureOnFailure()
    {
        if (!::testing::Test::HasFailure()) {
            return;
        }
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".png";
        std::replace(name.begin(), name.end(), '/', '_');
        if (surface_.writePng(name)) {
            std::fprintf(stderr, "actual picture: %s\n", name.c_str());
        }
    }
    SavePictureOnFailure(const SavePictureOnFailure&) = delete;
    SavePictureOnFailure& operator=(const SavePictureOnFailure&) = delete;

private:
    const Surface& surface_;
};

inline bool isInk(Surface::Pixel pixel)
{
    return pixel.alpha >= 128;
}

// The smallest box holding every inked pixel of a region; empty when there is none.
struct InkBounds {
    int left = 0;
    int top = 0;
    int right = -1;   // inclusive
    int bottom = -1;  // inclusive
    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

inline InkBounds inkBounds(const Surface& surface, int x0, int y0, int x1, int y1)
{
    InkBounds bounds{x1, y1, x0 - 1, y0 - 1};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!isInk(surface.pixel(x, y))) {
                continue;
            }
            bounds.left = std::min(bounds.left, x);
            bounds.right = std::max(bounds.right, x);
            bounds.top = std::min(bounds.top, y);
            bounds.bottom = std::max(bounds.bottom, y);
        }
    }
    if (bounds.right < bounds.left) {
        return {};
    }
    return bounds;
}

inline InkBounds inkBounds(const Surface& surface)
{
    return inkBounds(surface, 0, 0, surface.width(), surface.height());
}

// The leftmost and rightmost columns of the box x0..x1, y0..y1 (exclusive) holding a dark pixel
// (red below half), as text drawn dark on a light ground leaves them; -1, -1 when there is none.
inline std::pair<int, int> darkColumns(const Surface& surface, int x0, int y0, int x1, int y1)
{
    std::pair<int, int> columns{-1, -1};
    for (int x = x0; x < x1; ++x) {
        for (int y = y0; y < y1; ++y) {
            if (surface.pixel(x, y).red < 128) {
                columns.first = columns.first < 0 ? x : columns.first;
                columns.second = x;
                break;
            }
        }
    }
    return columns;
}

// Each component within the tolerance.
inline ::testing::AssertionResult pixelNear(
    const Surface& surface, int x, int y, Surface::Pixel expected, int tolerance = 2)
{
    const Surface::Pixel actual = surface.pixel(x, y);
    const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.red, expected.red) && near(actual.green, expected.green) &&
        near(actual.blue, expected.blue) && near(actual.alpha, expected.alpha)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
        << "pixel (" << x << ", " << y << ") is rgba(" << int(actual.red) << ", "
        << int(actual.green) << ", " << int(actual.blue) << ", " << int(actual.alpha)
        << "), expected rgba(" << int(expected.red) << ", " << int(expected.green) << ", "
        << int(expected.blue) << ", " << int(expected.alpha) << ")";
}

// Covers the whole surface in an opaque colour.
inline void paintOpaque(Surface& surface, double red, double green, double blue)
{
    cairo_t* cr = cairo_create(surface.cairoSurface());
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_paint(cr);
    cairo_destroy(cr);
}

// An opaque grey under a translucent wash on the left half, so that a painter's blending over
// both kinds of pixel is compared.
inline void paintGreyUnderWash(Surface& surface)
{
    paintOpaque(surface, 0.3, 0.3, 0.3);
    cairo_t* cr = cairo_create(surface.cairoSurface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0.1, 0.6, 0.2, 0.45);
    cairo_rectangle(cr, 0, 0, surface.width() / 2, surface.height());
    cairo_fill(cr);
    cairo_destroy(cr);
}

// How many pixels of two surfaces of one size are not the same.
inline int differentPixels(const Surface& expected, const Surface& actual)
{
    int different = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            different += expected.pixel(x, y) == actual.pixel(x, y) ? 0 : 1;
        }
    }
    return different;
}
