#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"

#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kSide = 24;

// A path drawn the same way through our context and through Cairo alone.
using PathMaker = std::function<void(GraphicsContext&)>;

struct StrokeCase {
    const char* name;
    PathMaker path;
};

enum class Paint { Stroke, Fill };

// The context shifted by whole pixels and clipped inside the surface, as a view's picture is.
void paintThrough(GraphicsContext& context, const PathMaker& path, const Color& color,
    bool antialias, Paint paint)
{
    context.saveGState();
    context.translate(2, 1);
    context.clipToRect({0, 0, 19, 20});
    context.setShouldAntialias(antialias);
    context.setStrokeColor(color);
    context.setFillColor(color);
    context.beginPath();
    path(context);
    if (paint == Paint::Stroke)
        context.strokePath();
    else
        context.fillPath();
    context.restoreGState();
}

// Records the path's calls and replays them into Cairo directly, with the same shift and clip.
class CairoOnly final : public GraphicsContext {
public:
    // With the line width our context starts with (Cairo starts with 2).
    explicit CairoOnly(cairo_t* cr)
        : cr_(cr)
    {
        cairo_set_line_width(cr_, 1);
    }
    void saveGState() override { cairo_save(cr_); }
    void restoreGState() override { cairo_restore(cr_); }
    void setFillColor(const Color& c) override
    {
        cairo_set_source_rgba(cr_, c.red, c.green, c.blue, c.alpha);
    }
    void setStrokeColor(const Color& c) override
    {
        cairo_set_source_rgba(cr_, c.red, c.green, c.blue, c.alpha);
    }
    void setLineWidth(double width) override { cairo_set_line_width(cr_, width); }
    void setLineDash(double, std::span<const double>) override {}
    void setShouldAntialias(bool on) override
    {
        cairo_set_antialias(cr_, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    }
    void beginPath() override { cairo_new_path(cr_); }
    void moveTo(Point p) override { cairo_move_to(cr_, p.x, p.y); }
    void addLineTo(Point p) override { cairo_line_to(cr_, p.x, p.y); }
    void addQuadCurveTo(Point, Point) override {}
    void addArc(Point, double, double, double, bool) override {}
    void addArcToPoint(Point, Point, double) override {}
    void closePath() override { cairo_close_path(cr_); }
    void addRect(const Rect& r) override { cairo_rectangle(cr_, r.x, r.y, r.width, r.height); }
    void fillPath() override { cairo_fill(cr_); }
    void strokePath() override { cairo_stroke(cr_); }
    void fillRect(const Rect&) override {}
    void strokeRect(const Rect&) override {}
    void clipToRect(const Rect& r) override
    {
        cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
        cairo_clip(cr_);
    }
    void clip() override {}
    void drawLinearGradient(std::span<const Color>, Point, Point) override {}
    void translate(double tx, double ty) override { cairo_translate(cr_, tx, ty); }
    void scale(double, double) override {}
    void rotate(double) override {}
    void flush() override {}
    Size drawText(std::string_view, const Rect&, const Font&, TextAlignment, LineBreakMode) override
    {
        return {};
    }
    void drawImage(const Surface&, const Rect&) override {}

private:
    cairo_t* cr_;
};

// Each case in each colour, with and without anti-aliasing, through our context and through
// Cairo alone: every pixel the same.
void expectAsCairo(std::span<const StrokeCase> cases, Paint paint)
{
    const Color colors[] = {{1, 0, 0, 1}, {0.5f, 0.25f, 0.7f, 1}, {0.196f, 0.804f, 0.999f, 1}};
    for (const StrokeCase& stroke : cases) {
        for (const Color& color : colors) {
            for (const bool antialias : {false, true}) {
                Surface expected(kSide, kSide);
                Surface actual(kSide, kSide);
                paintOpaque(expected, 0.3, 0.3, 0.3);
                paintOpaque(actual, 0.3, 0.3, 0.3);
                cairo_t* cr = cairo_create(expected.cairoSurface());
                CairoOnly reference(cr);
                paintThrough(reference, stroke.path, color, antialias, paint);
                cairo_destroy(cr);
                {
                    CairoContext context(actual);
                    paintThrough(context, stroke.path, color, antialias, paint);
                    context.flush();
                }
                SavePictureOnFailure saver(actual);
                EXPECT_EQ(differentPixels(expected, actual), 0)
                    << stroke.name << (antialias ? ", anti-aliased" : "") << ", colour "
                    << color.red << "," << color.green << "," << color.blue;
            }
        }
    }
}

// Every pixel as Cairo's own stroker draws it: candle outlines of every width (none, one
// pixel), wicks, frames, lines off the clip, corners and turns back, with and without
// anti-aliasing, in colours whose rounding to bytes differs.
TEST(AxisBoxStroke, StrokesAlongTheAxesAsCairoDoes)
{
    const StrokeCase cases[] = {
        {"outlined body",
            [](GraphicsContext& c) {
                c.addRect({3.5, 4.5, 4, 6});
            }},
        {"body one pixel wide",
            [](GraphicsContext& c) {
                c.addRect({3.5, 4.5, 1, 6});
            }},
        {"body of no width",
            [](GraphicsContext& c) {
                c.addRect({3.5, 4.5, 0, 6});
            }},
        {"body of no height",
            [](GraphicsContext& c) {
                c.addRect({3.5, 4.5, 5, 0});
            }},
        {"body of nothing",
            [](GraphicsContext& c) {
                c.addRect({3.5, 4.5, 0, 0});
            }},
        {"body drawn backwards",
            [](GraphicsContext& c) {
                c.addRect({9.5, 12.5, -4, -5});
            }},
        {"body on whole pixels",
            [](GraphicsContext& c) {
                c.addRect({3, 4, 5, 6});
            }},
        {"wicks above and below",
            [](GraphicsContext& c) {
                c.moveTo({6.5, 1});
                c.addLineTo({6.5, 5});
                c.moveTo({6.5, 11});
                c.addLineTo({6.5, 16});
            }},
        {"flat cross line",
            [](GraphicsContext& c) {
                c.moveTo({3, 8.5});
                c.addLineTo({9, 8.5});
            }},
        {"line between rows",
            [](GraphicsContext& c) {
                c.moveTo({3, 8});
                c.addLineTo({12, 8});
            }},
        {"corners, a turn back and a repeated point",
            [](GraphicsContext& c) {
                c.moveTo({2.5, 2.5});
                c.addLineTo({12.5, 2.5});
                c.addLineTo({12.5, 2.5});
                c.addLineTo({12.5, 9.5});
                c.addLineTo({12.5, 5.5});
                c.addLineTo({4.5, 5.5});
            }},
        {"frame running off the clip",
            [](GraphicsContext& c) {
                c.addRect({-3.5, 0.5, 30, 17});
            }},
        {"lines crossing",
            [](GraphicsContext& c) {
                c.moveTo({1, 9.5});
                c.addLineTo({18, 9.5});
                c.moveTo({8.5, 1});
                c.addLineTo({8.5, 18});
            }},
    };
    expectAsCairo(cases, Paint::Stroke);
}

// Candle bodies and volume bars: rectangles on whole and half pixels, of no width, drawn
// backwards, overlapping, running off the clip; a rectangle turning the other way, a shape that
// is not a rectangle and a triangle are left to Cairo and come out the same.
TEST(AxisBoxStroke, FillsRectanglesAlongTheAxesAsCairoDoes)
{
    const StrokeCase cases[] = {
        {"bodies",
            [](GraphicsContext& c) {
                c.addRect({3, 4, 2, 6});
                c.addRect({6, 2.5, 3, 4});
                c.addRect({10.5, 3.5, 1, 1});
            }},
        {"no width and drawn backwards",
            [](GraphicsContext& c) {
                c.addRect({3, 4, 0, 6});
                c.addRect({12, 14, -4, -3});
            }},
        {"overlapping and off the clip",
            [](GraphicsContext& c) {
                c.addRect({-4, 3, 12, 8});
                c.addRect({5, 6, 20, 20});
            }},
        {"turning the other way",
            [](GraphicsContext& c) {
                c.addRect({2, 2, 10, 10});
                c.moveTo({4, 4});
                c.addLineTo({4, 8});
                c.addLineTo({8, 8});
                c.addLineTo({8, 4});
                c.closePath();
            }},
        {"an L and a triangle",
            [](GraphicsContext& c) {
                c.moveTo({2, 2});
                c.addLineTo({8, 2});
                c.addLineTo({8, 5});
                c.addLineTo({5, 5});
                c.addLineTo({5, 9});
                c.addLineTo({2, 9});
                c.closePath();
                c.moveTo({10, 10});
                c.addLineTo({16, 10});
                c.addLineTo({10, 16});
            }},
    };
    expectAsCairo(cases, Paint::Fill);
}

}  // namespace
