#include "Graphics/GlyphPainter.h"

#include "Graphics/Color.h"
#include "Graphics/Font.h"
#include "Graphics/FontSystem.h"
#include "Graphics/Surface.h"

#include "support/PixelProbe.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct LayoutRelease {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};

// A line's first run as Pango shapes it: its font and its glyphs placed from `at`.
struct ShapedRun {
    std::unique_ptr<PangoLayout, LayoutRelease> layout;
    cairo_scaled_font_t* font = nullptr;
    std::vector<cairo_glyph_t> glyphs;
};

ShapedRun shape(const char* text, const Font& font, Point at)
{
    ShapedRun run;
    run.layout.reset(pango_layout_new(FontSystem::Instance().context()));
    pango_layout_set_text(run.layout.get(), text, -1);
    PangoFontDescription* description = font.newPangoDescription();
    pango_layout_set_font_description(run.layout.get(), description);
    pango_font_description_free(description);
    PangoLayoutLine* line = pango_layout_get_line_readonly(run.layout.get(), 0);
    const auto& item = *static_cast<PangoGlyphItem*>(line->runs->data);
    run.font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(item.item->analysis.font));
    int advance = 0;
    for (int i = 0; i < item.glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& glyph = item.glyphs->glyphs[i];
        run.glyphs.push_back({glyph.glyph, at.x + double(advance) / PANGO_SCALE, at.y});
        advance += glyph.geometry.width;
    }
    return run;
}

void clipTo(cairo_t* cr, const std::optional<Rect>& box)
{
    if (box) {
        cairo_rectangle(cr, box->x, box->y, box->width, box->height);
        cairo_clip(cr);
    }
}

void showByCairo(cairo_t* cr, const ShapedRun& run)
{
    cairo_set_scaled_font(cr, run.font);
    cairo_show_glyphs(cr, run.glyphs.data(), int(run.glyphs.size()));
}

struct Ink {
    Color color;
    Color ground;  // what lies beneath; alpha 0 for nothing
};

void prepare(const Ink& ink, cairo_t* cr)
{
    if (ink.ground.alpha > 0) {
        cairo_set_source_rgba(
            cr, ink.ground.red, ink.ground.green, ink.ground.blue, ink.ground.alpha);
        cairo_paint(cr);
    }
    cairo_set_source_rgba(cr, ink.color.red, ink.color.green, ink.color.blue, ink.color.alpha);
}

// Glyphs put on straight leave Cairo's pixels: at whole, fractional and half-pixel places (which
// Cairo rounds up), in opaque and see-through ink, over nothing, an opaque and a see-through
// ground, in the faces a label mixes, partly off the surface's edge, kerned close, and within a
// text box or a known clip whose fractional edges cut no glyph. Glyphs covering a pixel each
// (tight letters, a glyph over another) are left to Cairo, which may add such coverage up first.
TEST(GlyphPainter, LeavesCairosPixels)
{
    struct Case {
        const char* text;
        Font font;
        Point at;
        Ink ink;
        std::optional<Rect> box;
        double echo = 0;  // each glyph shown again this far to the right, over itself
        // A clip with fractional edges, which only the caller knows to be one box.
        std::optional<Rect> knownClip = std::nullopt;
        bool coverageMeets = false;  // two glyphs cover a pixel: left to Cairo
    };
    const Color red{0.75f, 0.125f, 0.0625f, 1};
    const Color seeThroughBlue{0.1f, 0.3f, 0.9f, 0.6f};
    const Color nothing{0, 0, 0, 0};
    const Color white{1, 1, 1, 1};
    const Color haze{0.2f, 0.8f, 0.4f, 0.35f};
    const Case cases[] = {
        {"5:12.34  10:-0.56", Font::system(14), {10, 20}, {red, white}, {}},
        {"1 2 3 4", Font::boldSystem(14), {10.3, 20.7}, {seeThroughBlue, white}, {}},
        {"M A 5", Font::system(11), {4.5, 17.5}, {red, nothing}, {}},
        {"- 0 . 5", Font::system(12), {-3.5, 12.49}, {seeThroughBlue, haze}, {}},
        {"成交量 1234 手", Font::system(16), {3.25, 25.5}, {red, haze}, {}},
        {"2026-12-16", Font::boldSystem(13), {200, 30}, {red, white}, {}},
        {"AVAWAY Te//", Font::boldSystem(22), {2.6, 30.3}, {seeThroughBlue, white}, {}},
        {"12.34", Font::system(14), {10, 20}, {red, haze}, {}, 0, Rect{3.3, 0.5, 90.25, 40.2}},
        {"12.34", Font::system(14), {10, 20}, {red, white}, Rect{8.4, 5.6, 60.2, 20.1}},
        {"VOL:123456", Font::boldSystem(14), {10.3, 20.7}, {seeThroughBlue, white}, {}, 0, {},
            true},
        {"#88", Font::boldSystem(18), {20.2, 30}, {red, white}, {}, 1.4, {}, true},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.text) + " at " + std::to_string(c.at.x);
        ShapedRun run = shape(c.text, c.font, c.at);
        if (c.echo != 0) {
            const std::vector<cairo_glyph_t> once = run.glyphs;
            for (cairo_glyph_t glyph : once) {
                glyph.x += c.echo;
                run.glyphs.push_back(glyph);
            }
        }
        Surface byCairo(240, 48);
        Surface straight(240, 48);
        {
            cairo_t* cr = cairo_create(byCairo.cairoSurface());
            prepare(c.ink, cr);
            clipTo(cr, c.knownClip);
            clipTo(cr, c.box);
            showByCairo(cr, run);
            cairo_destroy(cr);
        }
        {
            cairo_t* cr = cairo_create(straight.cairoSurface());
            prepare(c.ink, cr);
            clipTo(cr, c.knownClip);
            const std::optional<GlyphPainter::Target> target =
                GlyphPainter::targetOf(cr, c.knownClip, c.box);
            ASSERT_TRUE(target) << name;
            EXPECT_EQ(GlyphPainter::paint(*target, run.font, run.glyphs), !c.coverageMeets) << name;
            if (c.coverageMeets) {
                // What the caller does then.
                clipTo(cr, c.box);
                showByCairo(cr, run);
            }
            cairo_destroy(cr);
        }
        SavePictureOnFailure saver(straight);
        EXPECT_EQ(differentPixels(byCairo, straight), 0) << name;
    }
}

// Small labels at every eighth of a pixel, drawn as a label is (straight where the painter takes
// the run, else by Cairo), leave Cairo's pixels: where neighbouring letters share a pixel,
// Cairo blends them one by one or added up as its own test of their outlines decides, so such
// runs must stay Cairo's.
TEST(GlyphPainter, LabelsAtEveryPlaceLeaveCairosPixels)
{
    for (const char* text : {"Hello welcome logged in", "rl le li tt ft", "已登录 用户 settle"}) {
        for (const double size : {10.0, 11.0, 12.0}) {
            for (const Font::Weight weight : {Font::Weight::Regular, Font::Weight::Bold}) {
                for (int eighth = 0; eighth < 8; ++eighth) {
                    const Point at{3 + eighth / 8.0, 25.3};
                    const ShapedRun run = shape(text, Font(Font::kSansFamily, size, weight), at);
                    Surface byCairo(320, 40);
                    Surface asALabel(320, 40);
                    for (Surface* surface : {&byCairo, &asALabel}) {
                        cairo_t* cr = cairo_create(surface->cairoSurface());
                        cairo_set_source_rgba(cr, 1, 1, 1, 1);
                        const std::optional<GlyphPainter::Target> target = surface == &asALabel
                            ? GlyphPainter::targetOf(cr, std::nullopt, std::nullopt)
                            : std::nullopt;
                        if (!target || !GlyphPainter::paint(*target, run.font, run.glyphs))
                            showByCairo(cr, run);
                        cairo_destroy(cr);
                    }
                    SavePictureOnFailure saver(asALabel);
                    EXPECT_EQ(differentPixels(byCairo, asALabel), 0)
                        << text << " " << size << " at " << at.x;
                }
            }
        }
    }
}

// Where Cairo would do what the painter does not (a target at two pixels a point, a gradient,
// a clip cutting through a glyph), it draws nothing and says so, and the caller's Cairo draw is
// the only one.
TEST(GlyphPainter, LeavesWhatItCannotMatchToCairo)
{
    const ShapedRun run = shape("12.34", Font::system(14), {10, 20});
    {
        Surface doubled(Size{120, 40}, 2);
        cairo_t* cr = cairo_create(doubled.cairoSurface());
        cairo_set_source_rgba(cr, 1, 0, 0, 1);
        EXPECT_FALSE(GlyphPainter::targetOf(cr, std::nullopt, std::nullopt));
        cairo_destroy(cr);
    }
    {
        Surface surface(120, 40);
        cairo_t* cr = cairo_create(surface.cairoSurface());
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 100, 0);
        cairo_pattern_add_color_stop_rgb(gradient, 0, 1, 0, 0);
        cairo_pattern_add_color_stop_rgb(gradient, 1, 0, 0, 1);
        cairo_set_source(cr, gradient);
        EXPECT_FALSE(GlyphPainter::targetOf(cr, std::nullopt, std::nullopt));
        cairo_pattern_destroy(gradient);
        cairo_destroy(cr);
    }
    // The text's box or the known clip has an edge running through the digits.
    const std::pair<std::optional<Rect>, std::optional<Rect>> cuts[] = {
        {std::nullopt, Rect{0, 0, 100, 15.5}},
        {Rect{20.5, 0, 100, 40}, std::nullopt},
    };
    for (const auto& [clip, box] : cuts) {
        Surface surface(120, 40);
        cairo_t* cr = cairo_create(surface.cairoSurface());
        cairo_set_source_rgba(cr, 1, 0, 0, 1);
        const std::optional<GlyphPainter::Target> target = GlyphPainter::targetOf(cr, clip, box);
        ASSERT_TRUE(target);
        EXPECT_FALSE(GlyphPainter::paint(*target, run.font, run.glyphs));
        cairo_destroy(cr);
        EXPECT_EQ(differentPixels(Surface(120, 40), surface), 0);
    }
}

}  // namespace
