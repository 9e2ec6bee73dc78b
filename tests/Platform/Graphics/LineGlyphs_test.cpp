/*
 * Compares a text line drawn from LineGlyphs with the same line drawn by Pango. Both start from
 * one laid-out PangoLayoutLine and are drawn on equal surfaces from the same current point, then
 * compared byte by byte. A second test checks that a line with a missing glyph gives no LineGlyphs
 * at all.
 */
#include "Graphics/LineGlyphs.h"

#include "Graphics/Font.h"
#include "Graphics/FontSystem.h"
#include "Graphics/Surface.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cstring>
#include <memory>

namespace {

// Drops the one reference that pango_layout_new hands to its caller.
struct LayoutRelease {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutRelease>;

Layout layOut(const char* text, const Font& font, double width, PangoEllipsizeMode ellipsis)
{
    Layout layout(pango_layout_new(FontSystem::Instance().context()));
    pango_layout_set_text(layout.get(), text, -1);
    PangoFontDescription* description = font.newPangoDescription();
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);
    // A width of 0 leaves the layout unbounded, and Pango then has nothing to shorten. Pango
    // counts 1024 units to a point, so 90 becomes 92160.
    if (width > 0) {
        pango_layout_set_width(layout.get(), pango_units_from_double(width));
        pango_layout_set_ellipsize(layout.get(), ellipsis);
    }
    return layout;
}

// Demands identical bytes, with no tolerance. The stride and height come from the first surface,
// so both must have the same size and scale.
bool samePixels(const Surface& a, const Surface& b)
{
    cairo_surface_flush(a.cairoSurface());
    cairo_surface_flush(b.cairoSurface());
    const int stride = cairo_image_surface_get_stride(a.cairoSurface());
    return std::memcmp(cairo_image_surface_get_data(a.cairoSurface()),
               cairo_image_surface_get_data(b.cairoSurface()),
               size_t(stride) * size_t(a.height())) == 0;
}

// Each line shown from its glyphs leaves the pixels Pango's renderer leaves, at whole and
// fractional points, in each face a line may mix, cut short with an ellipsis, and scaled.
TEST(LineGlyphs, ShowsThePixelsPangoShows)
{
    struct Case {
        const char* text;
        Font font;
        double width;  // 0 for none
        PangoEllipsizeMode ellipsis;
        Point at;
        double scale;
    };
    const Case cases[] = {
        {"5:12.34  10:-0.56", Font::system(14), 0, PANGO_ELLIPSIZE_NONE, {10, 20}, 1},
        {"VOL:123456", Font::boldSystem(14), 0, PANGO_ELLIPSIZE_NONE, {10.3, 20.7}, 1},
        {"成交量 1234 手", Font::system(16), 0, PANGO_ELLIPSIZE_NONE, {3.5, 25.25}, 1},
        {"浦发银行 600000 a long name", Font::system(15), 90, PANGO_ELLIPSIZE_END, {2, 30}, 1},
        {"AVfi ToWa 2026-12-16", Font::system(13), 0, PANGO_ELLIPSIZE_NONE, {1.7, 18.2}, 2},
    };
    for (const Case& c : cases) {
        const Layout layout = layOut(c.text, c.font, c.width, c.ellipsis);
        // The layout owns this line, so it has to stay alive until both drawings are done.
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), 0);
        const std::optional<LineGlyphs> glyphs = LineGlyphs::of(line);
        ASSERT_TRUE(glyphs) << c.text;

        Surface byPango(Size{240, 48}, c.scale);
        Surface byGlyphs(Size{240, 48}, c.scale);
        for (Surface* surface : {&byPango, &byGlyphs}) {
            cairo_t* cr = cairo_create(surface->cairoSurface());
            // With translucent ink, a pixel covered twice looks different from one covered once,
            // so overlapping glyphs are tested too.
            cairo_set_source_rgba(cr, 0.9, 0.2, 0.1, 0.8);
            cairo_move_to(cr, c.at.x, c.at.y);
            if (surface == &byPango) {
                pango_cairo_show_layout_line(cr, line);
            } else {
                EXPECT_TRUE(glyphs->show(cr, nullptr));
            }
            // Either way of drawing must leave the current point at the line's start. Cairo rounds
            // it to 1/256 pixel, so 10.3 reads back as about 10.3008, hence the tolerance.
            double x = 0, y = 0;
            cairo_get_current_point(cr, &x, &y);
            EXPECT_NEAR(x, c.at.x, 1.0 / 256) << c.text;
            EXPECT_NEAR(y, c.at.y, 1.0 / 256) << c.text;
            cairo_destroy(cr);
        }
        EXPECT_TRUE(samePixels(byPango, byGlyphs)) << c.text;
    }
}

// A glyph no face has is drawn by Pango as a box with its code: not a line kept as glyphs.
TEST(LineGlyphs, LeavesMissingGlyphsToPango)
{
    // U+E000 is a private-use code point with no standard character. The ordinary letters around
    // it show that one missing glyph is enough to refuse the whole line.
    const Layout layout = layOut("a\uE000b", Font::system(14), 0, PANGO_ELLIPSIZE_NONE);
    EXPECT_FALSE(LineGlyphs::of(pango_layout_get_line_readonly(layout.get(), 0)));
}

}  // namespace
