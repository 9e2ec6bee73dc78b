#include "Graphics/AxisRule.h"
#include "Graphics/CairoContext.h"
#include "Graphics/DirectTarget.h"
#include "Graphics/Surface.h"

#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 40, kHeight = 12;
constexpr double kDash[] = {2, 3};

struct Rule {
    Point from, to;
};

// How the rules are stroked.
struct Pen {
    std::span<const double> dash = {};
    double phase = 0;
    double width = 1;
};

// Shifted by whole pixels and clipped inside the surface, as a view's picture is drawn.
constexpr double kShiftX = 2, kShiftY = 1;
constexpr Rect kClip{0, 0, 33, 9};

Surface drawnByCairo(std::span<const Rule> rules, const Color& color, const Pen& pen)
{
    Surface surface(kWidth, kHeight);
    paintGreyUnderWash(surface);
    cairo_t* cr = cairo_create(surface.cairoSurface());
    cairo_translate(cr, kShiftX, kShiftY);
    cairo_rectangle(cr, kClip.x, kClip.y, kClip.width, kClip.height);
    cairo_clip(cr);
    cairo_set_line_width(cr, pen.width);
    cairo_set_dash(cr, pen.dash.data(), int(pen.dash.size()), pen.phase);
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    for (const Rule& rule : rules) {
        cairo_move_to(cr, rule.from.x, rule.from.y);
        cairo_line_to(cr, rule.to.x, rule.to.y);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    return surface;
}

Surface drawnByContext(std::span<const Rule> rules, const Color& color, const Pen& pen)
{
    Surface surface(kWidth, kHeight);
    paintGreyUnderWash(surface);
    CairoContext context(surface);
    context.translate(kShiftX, kShiftY);
    context.clipToRect(kClip);
    context.setLineWidth(pen.width);
    context.setLineDash(pen.phase, pen.dash);
    context.setStrokeColor(color);
    context.beginPath();
    for (const Rule& rule : rules) {
        context.moveTo(rule.from);
        context.addLineTo(rule.to);
    }
    context.strokePath();
    context.flush();
    return surface;
}

// The painter itself, handed the rule as the context hands it one: shifted to pixels, clipped to
// the clip's pixels, in the pixel Cairo paints for the colour. It must take the rule.
Surface paintedDirectly(const Rule& rule, const Color& color, const Pen& pen)
{
    Surface surface(kWidth, kHeight);
    paintGreyUnderWash(surface);
    cairo_surface_t* pixels = surface.cairoSurface();
    cairo_surface_flush(pixels);
    const PixelTarget target{.data = cairo_image_surface_get_data(pixels),
        .stride = cairo_image_surface_get_stride(pixels),
        .clipLeft = int(kClip.x + kShiftX),
        .clipTop = int(kClip.y + kShiftY),
        .clipRight = int(kClip.maxX() + kShiftX),
        .clipBottom = int(kClip.maxY() + kShiftY)};
    const auto shifted = [](Point p) { return Point{p.x + kShiftX, p.y + kShiftY}; };
    EXPECT_TRUE(AxisRule::paint(
        target, shifted(rule.from), shifted(rule.to), pen.width, pen.dash, paintedPixel(color)))
        << "the painter refused the rule";
    cairo_surface_mark_dirty(pixels);
    return surface;
}

// Which way the rules reach the pixels: through the context alone (which leaves to Cairo what
// the painter does not take), or also straight through the painter for an opaque colour.
enum class Route { Context, ContextAndPainter };

void expectAsCairo(std::span<const Rule> rules, const std::string& name, const Pen& pen,
    Route route = Route::Context)
{
    const Color colors[] = {{1, 0, 0, 1}, {0.5f, 0.25f, 0.7f, 1}, {0.196f, 0.804f, 0.999f, 1},
        {0.478f, 0.03f, 0.7f, 1}, {0.2f, 0.9f, 0.4f, 0.6f}};
    for (const Color& color : colors) {
        const Surface expected = drawnByCairo(rules, color, pen);
        const Surface actual = drawnByContext(rules, color, pen);
        SavePictureOnFailure saver(actual);
        const std::string colour = std::to_string(color.red) + "," + std::to_string(color.green) +
            "," + std::to_string(color.blue) + "," + std::to_string(color.alpha);
        EXPECT_EQ(differentPixels(expected, actual), 0) << name << ", colour " << colour;
        if (route == Route::Context || color.alpha != 1)
            continue;
        const Surface painted = paintedDirectly(rules.front(), color, pen);
        SavePictureOnFailure painterSaver(painted);
        EXPECT_EQ(differentPixels(expected, painted), 0)
            << "painted directly, " << name << ", colour " << colour;
    }
}

// Rules flat and upright, drawn either way, from starts every 1/256 pixel and decimal fractions
// apart (the first `starts` of them), of lengths ending on, inside and between dashes, cut by the
// clip on both sides; each through the context and, unless the route says otherwise, through the
// painter.
void expectRulesAsCairo(std::span<const double> across, int starts, const Pen& pen,
    Route route = Route::ContextAndPainter)
{
    const double lengths[] = {0, 1.3, 2, 5, 7, 12.37, 40};
    for (const double at : across) {
        for (int step = 0; step < starts; ++step) {
            const double start = -1.5 + step * 0.1 + step / 256.0;
            for (const double length : lengths) {
                const std::string name = std::to_string(pen.dash.size()) + " dash lengths, " +
                    std::to_string(pen.width) + " wide, at " + std::to_string(at) + " from " +
                    std::to_string(start) + " length " + std::to_string(length);
                const double end = start + length;
                const std::array flat{Rule{{start, at}, {end, at}}};
                expectAsCairo(flat, "flat, " + name, pen, route);
                const std::array flatBack{Rule{{end, at}, {start, at}}};
                expectAsCairo(flatBack, "flat backwards, " + name, pen, route);
                const std::array upright{Rule{{at, start}, {at, end}}};
                expectAsCairo(upright, "upright, " + name, pen, route);
                const std::array uprightBack{Rule{{at, end}, {at, start}}};
                expectAsCairo(uprightBack, "upright backwards, " + name, pen, route);
            }
        }
    }
}

// Every pixel as Cairo's own stroker draws a rule one pixel wide, solid or dashed: on a pixel's
// middle, its edge or between.
TEST(AxisRule, RulesAsCairoDrawsThem)
{
    const double across[] = {4, 4.5, 4.3, 4.75, 0, 8.6};
    const std::vector<double> patterns[] = {{}, {2, 3}, {1.7, 1.6, 3.1, 2.2}};
    for (const std::vector<double>& dash : patterns) {
        expectRulesAsCairo(across, 64, {.dash = dash});
    }
}

// Every pixel as Cairo draws thinner and wider rules (the advance/decline bars are 0.8 wide, as
// a float): half widths on and off its fixed point, rounding either way and on a tie (half of
// 15/256 and of 1 + 1/256 lie halfway between fixed units), boxes inside one column or row and
// across two or three.
TEST(AxisRule, WidthsAsCairoDrawsThem)
{
    const double across[] = {4, 4.5, 4.3, 4.75, 4.1, 8.6};
    const double widths[] = {double(0.8f), 0.8, 0.1, 0.5, 0.75, 1 + 3 / 512.0, 1 + 1 / 256.0,
        15 / 256.0, 1.3, 1.5, 1.99, 2};
    const std::vector<double> patterns[] = {{}, {2, 3}};
    for (const std::vector<double>& dash : patterns) {
        for (const double width : widths) {
            expectRulesAsCairo(across, 8, {.dash = dash, .width = width});
        }
    }
}

// Cairo strokes nothing as thin as half its tolerance, though a box of half a fixed unit or more
// either side would cover a little (3/256 wide, half of it on a tie); under 1/512 the half width
// rounds to nothing. The painter leaves all of these to Cairo.
TEST(AxisRule, HairlinesAreLeftToCairo)
{
    const double across[] = {4, 4.5, 4.3};
    const double widths[] = {AxisRule::kNarrowest, 12 / 256.0, 3 / 256.0, 1 / 1024.0, 1e-9};
    Surface surface(kWidth, kHeight);
    const PixelTarget target{.data = cairo_image_surface_get_data(surface.cairoSurface()),
        .stride = cairo_image_surface_get_stride(surface.cairoSurface()),
        .clipRight = kWidth,
        .clipBottom = kHeight};
    for (const double width : widths) {
        EXPECT_FALSE(AxisRule::paint(target, {1, 4.5}, {20, 4.5}, width, {}, 0xff000000u)) << width;
        expectRulesAsCairo(across, 4, {.width = width}, Route::Context);
    }
}

// What the painter does not take is left to Cairo and comes out the same: a slanted rule, two
// rules in one path, a phase, an odd or a fine pattern, dashes that share pixels, a rule far off,
// a width of nothing or over two pixels.
TEST(AxisRule, OtherStrokesAsCairoDrawsThem)
{
    const Pen dashed{.dash = kDash};
    const std::array slanted{Rule{{1.6, 2}, {30, 7.5}}};
    expectAsCairo(slanted, "slanted", dashed);
    const std::array two{Rule{{1.6, 2}, {30, 2}}, Rule{{3.2, 6}, {25, 6}}};
    expectAsCairo(two, "two rules", dashed);
    expectAsCairo(two, "two solid rules", {});
    const std::array chart{Rule{{3.6, 5}, {31, 5}}};
    expectAsCairo(chart, "with a phase", {.dash = kDash, .phase = 1.5});
    const double odd[] = {2, 3, 1};
    expectAsCairo(chart, "odd pattern", {.dash = odd});
    const double fine[] = {0.25, 0.5};
    expectAsCairo(chart, "fine pattern", {.dash = fine});
    const double close[] = {1.7, 0.9};
    expectAsCairo(chart, "dashes closer than a pixel", {.dash = close});
    const std::array far{Rule{{-3e6, 5}, {3e6, 5}}};
    expectAsCairo(far, "far off", dashed);
    expectAsCairo(chart, "no width", {.width = 0});
    expectAsCairo(chart, "wide", {.width = 2.5});
}

}  // namespace
