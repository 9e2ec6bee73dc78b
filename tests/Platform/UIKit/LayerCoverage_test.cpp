#include "UIKit/LayerCoverage.h"

#include "Graphics/Surface.h"
#include "UIKit/CairoPath.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// A background or border put on from its kept coverage must leave the pixels Cairo's fill or
// stroke leaves, over any ground; where Cairo would blend otherwise, nothing is put on and the
// caller fills or strokes.

namespace {

constexpr int kSide = 120;

// Opaque and translucent colours, stripes and a blank corner under the border.
void paintGround(cairo_t* cr)
{
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, kSide, kSide / 3.0);
    cairo_pattern_add_color_stop_rgba(ramp, 0, 0.9, 0.2, 0.1, 1);
    cairo_pattern_add_color_stop_rgba(ramp, 0.5, 0.1, 0.3, 0.8, 0.6);
    cairo_pattern_add_color_stop_rgba(ramp, 1, 0.2, 0.9, 0.4, 0.25);
    cairo_set_source(cr, ramp);
    cairo_rectangle(cr, 0, 0, kSide, kSide - 20);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
    cairo_set_source_rgba(cr, 1, 1, 0.8, 0.7);
    for (double x = -kSide; x < kSide; x += 9.5) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + kSide, kSide);
    }
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
}

struct Outline {
    Point shift;
    Rect rect;
    double radius, width;  // width 0: filled
    Color color;
};

// Each shape on its own ground, once from its coverage and once through Cairo.
void compare(const Outline& outline)
{
    Surface expected(kSide, kSide), actual(kSide, kSide);
    for (Surface* surface : {&expected, &actual}) {
        cairo_t* cr = cairo_create(surface->cairoSurface());
        paintGround(cr);
        cairo_translate(cr, outline.shift.x, outline.shift.y);
        const Color& c = outline.color;
        const bool filled = outline.width == 0;
        if (surface == &expected) {
            addRoundedRect(cr, outline.rect, outline.radius);
            cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
            if (filled) {
                cairo_fill(cr);
            } else {
                cairo_set_line_width(cr, outline.width);
                cairo_stroke(cr);
            }
        } else if (filled) {
            EXPECT_TRUE(fillBackgroundFromCoverage(cr, outline.rect, outline.radius, c));
        } else {
            EXPECT_TRUE(
                strokeBorderFromCoverage(cr, outline.rect, outline.radius, outline.width, c));
        }
        cairo_destroy(cr);
    }
    EXPECT_EQ(differentPixels(expected, actual), 0);
}

TEST(LayerCoverageTest, LeavesThePixelsCairosStrokeLeaves)
{
    const Color white{1, 1, 1, 0.9f}, wash{1, 1, 1, 0.5f}, blue{0.06f, 0.12f, 0.32f, 0.3f};
    // Dialogs and buttons as views outline them (half the width in from the bounds), at
    // fractional sizes and places, thin and wide, and the same outline again after others were
    // kept.
    const Outline outlines[] = {
        {{5, 7}, {1, 1, 100, 80}, 9, 2, white},
        {{5, 7.5}, {1, 1, 100, 80}, 9, 2, white},
        {{10.25, 3.7}, {0.5, 0.5, 60, 30}, 5.5, 1, wash},
        {{10, 3}, {0.5, 0.5, 60, 30}, 5.5, 1, wash},
        {{0, 0}, {0.5, 0.5, 59.3, 30.6}, 5.5, 1, wash},
        {{20, 20}, {3.25, 2.75, 70, 41.5}, 12, 3.5, blue},
        {{2, 2}, {1, 1, 40, 20}, 30, 1.5, white},
        {{0, 0}, {0.4, 0.4, 100, 100}, 1, 0.8, blue},
        {{5, 7}, {1, 1, 100, 80}, 9, 2, white},
        {{5, 7}, {1, 1, 100, 80}, 9, 2, wash},
    };
    for (const Outline& outline : outlines) {
        SCOPED_TRACE(::testing::Message()
            << outline.rect.width << " x " << outline.rect.height << ", radius " << outline.radius
            << ", width " << outline.width);
        compare(outline);
    }
}

// Panels and buttons as views fill them, a dimmed backdrop, and square boxes of every width up
// to a few runs of eight, at fractional sizes and places where the corners are rounded.
TEST(LayerCoverageTest, LeavesThePixelsCairosFillLeaves)
{
    const Color panel{0.06f, 0.12f, 0.32f, 0.92f}, wash{1, 1, 1, 0.18f}, dim{0, 0, 0, 0.4f};
    std::vector<Outline> shapes = {
        {{5, 7}, {0, 0, 100, 80}, 10, 0, panel},
        {{5, 7.5}, {0, 0, 100, 80}, 10, 0, panel},
        {{0.3, 20.8}, {0, 0, 60.5, 30.25}, 6, 0, wash},
        {{10, 3}, {0, 0, 60.5, 30.25}, 6, 0, wash},
        {{0, 0}, {0, 0, kSide, kSide}, 0, 0, dim},
        {{2, 2}, {0.5, 1.75, 40, 20}, 30, 0, panel},
        {{5, 7}, {0, 0, 100, 80}, 10, 0, wash},
    };
    for (int width = 1; width <= 27; ++width) {
        shapes.push_back({{3, 4}, {1, 2, double(width), 9}, 0, 0, width % 2 ? dim : panel});
    }
    for (const Outline& shape : shapes) {
        SCOPED_TRACE(::testing::Message()
            << shape.rect.width << " x " << shape.rect.height << ", radius " << shape.radius);
        compare(shape);
    }
}

TEST(LayerCoverageTest, LeavesToCairoWhatCairoBlendsOtherwise)
{
    const Rect rect{1, 1, 60, 30};
    const Color wash{1, 1, 1, 0.5f};
    enum class Refused { Both, StrokeOnly, FillOnly };
    struct Case {
        std::string what;
        Rect rect;
        double radius;
        Color color;
        std::function<void(cairo_t*)> setUp;
        Refused refused = Refused::Both;
    };
    const Case cases[] = {
        {"opaque colour", rect, 6, {1, 1, 1, 1}, [](cairo_t*) {}},
        {"square corners", rect, 0, wash, [](cairo_t*) {}, Refused::StrokeOnly},
        {"square box off whole pixels", {1, 1.5, 60, 30}, 0, wash, [](cairo_t*) {}},
        {"in a group", rect, 6, wash, [](cairo_t* cr) { cairo_push_group(cr); }},
        {"square box shifted off whole pixels", rect, 0, wash,
            [](cairo_t* cr) { cairo_translate(cr, 0.5, 0); }},
        {"scaled", rect, 6, wash, [](cairo_t* cr) { cairo_scale(cr, 2, 2); }},
        {"clip through the outline", rect, 6, wash,
            [](cairo_t* cr) {
                cairo_rectangle(cr, 0, 0, 30, 30);
                cairo_clip(cr);
            }},
        {"outline past the target", {-3, 1, 60, 30}, 6, wash, [](cairo_t*) {}},
        {"dashed", rect, 6, wash,
            [](cairo_t* cr) {
                const double dash = 2;
                cairo_set_dash(cr, &dash, 1, 0);
            },
            Refused::StrokeOnly},
        {"round joins", rect, 6, wash,
            [](cairo_t* cr) { cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); },
            Refused::StrokeOnly},
        {"even-odd fill", rect, 6, wash,
            [](cairo_t* cr) { cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD); },
            Refused::FillOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface target(kSide, kSide);
        cairo_t* cr = cairo_create(target.cairoSurface());
        paintGround(cr);
        c.setUp(cr);
        if (c.refused != Refused::FillOnly) {
            EXPECT_FALSE(strokeBorderFromCoverage(cr, c.rect, c.radius, 1, c.color));
        }
        if (c.refused != Refused::StrokeOnly) {
            EXPECT_FALSE(fillBackgroundFromCoverage(cr, c.rect, c.radius, c.color));
        }
        cairo_destroy(cr);
    }
}

}  // namespace
