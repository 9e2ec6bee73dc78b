#include "Graphics/Font.h"
#include "Graphics/FontSystem.h"
#include "Graphics/TextLayout.h"

#include <gtest/gtest.h>
#include <pango/pango.h>

#include <string>
#include <vector>

namespace {

TEST(Font, FaceNamesMapToTheSansFamily)
{
    struct Case {
        const char* name;
        Font expected;
    };
    const Case cases[] = {
        {"Helvetica", Font("Nimbus Sans", 16)},
        {"Helvetica-Bold", Font("Nimbus Sans", 16, Font::Weight::Bold)},
        {"WenQuanYi Micro Hei", Font("WenQuanYi Micro Hei", 16)},
        {"Nimbus Sans-Bold", Font("Nimbus Sans", 16, Font::Weight::Bold)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Font::named(c.name, 16), c.expected) << c.name;
    }
}

// The family of the face Pango picks for each run of the text.
std::vector<std::string> faceFamilies(const Font& font, const char* text)
{
    PangoLayout* layout = pango_layout_new(FontSystem::Instance().context());
    PangoFontDescription* description = font.newPangoDescription();
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, text, -1);
    std::vector<std::string> families;
    for (GSList* run = pango_layout_get_line_readonly(layout, 0)->runs; run != nullptr;
         run = run->next) {
        PangoFont* face = static_cast<PangoGlyphItem*>(run->data)->item->analysis.font;
        PangoFontDescription* described = pango_font_describe(face);
        families.emplace_back(pango_font_description_get_family(described));
        pango_font_description_free(described);
    }
    g_object_unref(layout);
    return families;
}

// Only the configured fonts are used: a family installed on the machine but not configured
// falls back like an unknown one, Chinese always takes the fallback family, and the symbol face
// draws only what neither of the pair has, even when asked for by name.
TEST(Font, FacesComeOnlyFromTheConfiguredFonts)
{
    struct Case {
        Font font;
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Font::named("Helvetica", 16), "Price 12.5", {"Nimbus Sans"}},
        {Font::named("Helvetica-Bold", 16), "Price", {"Nimbus Sans"}},
        {Font::named("Helvetica", 16), "中文", {"WenQuanYi Micro Hei"}},
        {Font::named("Helvetica", 16), "SH600000 浦发银行", {"Nimbus Sans", "WenQuanYi Micro Hei"}},
        {Font("DejaVu Sans", 16), "Price", {"Nimbus Sans"}},
        {Font("No Such Family", 16), "Price 中", {"Nimbus Sans", "WenQuanYi Micro Hei"}},
        {Font("DejaVu Serif", 16), "Price", {"Nimbus Sans"}},
        {Font::named("Helvetica", 16), "⋇", {"DejaVu Sans"}},
        {Font::named("Helvetica-Bold", 16), "A⋇中",
            {"Nimbus Sans", "DejaVu Sans", "WenQuanYi Micro Hei"}},
        {Font("DejaVu Sans", 16), "12 ⋇", {"Nimbus Sans", "DejaVu Sans"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(faceFamilies(c.font, c.text), c.expected) << c.font.family() << ": " << c.text;
    }
}

// Nimbus Sans has Helvetica's measures: x-height 523 and cap height 718 per 1000 units.
TEST(Font, HeightsComeFromTheFaceTables)
{
    for (const Font& font : {Font::system(100), Font::boldSystem(100)}) {
        const FontMetrics& metrics = font.metrics();
        EXPECT_NEAR(metrics.xHeight, 52.3, 1.5) << font.isBold();
        EXPECT_NEAR(metrics.capHeight, 71.8, 1.5) << font.isBold();
        EXPECT_DOUBLE_EQ(metrics.lineHeight, metrics.ascender + metrics.descender);
        EXPECT_GT(metrics.ascender, metrics.capHeight);
        EXPECT_GT(metrics.descender, 0);
    }
    const FontMetrics& small = Font::system(16).metrics();
    EXPECT_NEAR(small.xHeight + small.capHeight, 0.1241 * 160, 0.3);
}

// Pages bring fonts of any size: Pango's caches of them are let go after a bounded number of
// new ones, and text finds the same faces and widths afterwards.
TEST(Font, PageFontsPastTheBoundReleasePangosFontsAndTextMeasuresTheSame)
{
    FontSystem& fonts = FontSystem::Instance();
    const Font body("Nimbus Sans", 14);
    PangoFontDescription* description = body.newPrimaryPangoDescription();
    PangoFont* before = pango_context_load_font(fonts.context(), description);
    const std::vector<std::string> familiesBefore = faceFamilies(body, "Quote 行情");
    const double widthBefore = TextLayout::measure("Quote 行情", body, 1000).width;

    for (size_t size = 1; size <= FontSystem::kPageFontsBetweenReleases + 1; ++size)
        fonts.notePageFont(Font("Nimbus Sans", 500 - double(size), Font::Weight::Bold));

    PangoFont* after = pango_context_load_font(fonts.context(), description);
    EXPECT_NE(after, before);
    EXPECT_EQ(faceFamilies(body, "Quote 行情"), familiesBefore);
    EXPECT_EQ(TextLayout::measure("Quote 行情", body, 1000).width, widthBefore);
    g_object_unref(after);
    g_object_unref(before);
    pango_font_description_free(description);
}

}  // namespace
