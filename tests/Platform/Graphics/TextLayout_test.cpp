/*
 * Checks text layout in two ways: by drawing into a small surface and measuring the ink left
 * there, and by asking a TextLayout for its size, line count and visible text without drawing. The
 * fixture's draw starts from a new surface on each call and returns the box of the ink, so a test
 * that probes the surface afterwards sees the latest text alone. Ink boxes have inclusive edges,
 * which is why several checks add 1 to the right edge.
 */
#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"
#include "Graphics/TextLayout.h"

#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Draws black text into the surface and returns the ink's box.
    InkBounds draw(const char* text, const Rect& rect, const Font& font,
        TextAlignment alignment = TextAlignment::Left, LineBreakMode mode = LineBreakMode::WordWrap)
    {
        // A new surface of the same size replaces the old one, so ink from an earlier draw in the
        // same test can't widen the box returned.
        surface = Surface(surface.width(), surface.height());
        CairoContext context(surface);
        context.drawText(text, rect, font, alignment, mode);
        return inkBounds(surface);
    }

    Surface surface{240, 80};
    // Must stay declared after surface: members are built in order and destroyed in reverse, so
    // the surface exists for the saver's whole life.
    SavePictureOnFailure saver{surface};
};

// A missing glyph is drawn as a box: its ink's top and bottom rows are inked almost across.
bool looksLikeBox(const Surface& surface, const InkBounds& ink)
{
    const auto rowCoverage = [&](int y) {
        int inked = 0;
        for (int x = ink.left; x <= ink.right; ++x) {
            inked += isInk(surface.pixel(x, y)) ? 1 : 0;
        }
        // Divides by the ink's width, so callers first make sure the ink is not empty.
        return double(inked) / ink.width();
    };
    return rowCoverage(ink.top) > 0.8 && rowCoverage(ink.bottom) > 0.8;
}

TEST_F(TextLayoutTest, ChineseIsDrawnAsGlyphsNotBoxes)
{
    const Font font = Font::system(40);
    const InkBounds missing = draw("\uE000", {10, 10, 200, 60}, font);  // no configured font has it
    ASSERT_FALSE(missing.empty());
    // Proves the probe on a real box first; a probe that never recognised one would let the checks
    // below pass for nothing.
    EXPECT_TRUE(looksLikeBox(surface, missing)) << "the probe must recognise a box";

    for (const char* text : {"中", "文", "涨"}) {
        const InkBounds ink = draw(text, {10, 10, 200, 60}, font);
        ASSERT_FALSE(ink.empty()) << text;
        EXPECT_FALSE(looksLikeBox(surface, ink)) << text;
        EXPECT_GT(ink.height(), 25) << text;
    }
}

// The Chinese fallback face is taller than the sans; the line still sits on the sans baseline.
TEST_F(TextLayoutTest, MixedLineKeepsTheLatinWhereItIsAlone)
{
    const Font font = Font::system(20);
    const Rect rect{4, 10, 230, 40};
    const InkBounds latin = draw("Hxg", rect, font);
    ASSERT_FALSE(latin.empty());
    draw("Hxg中文", rect, font);
    // The window stops just after the last column the Latin text inked when alone, which keeps the
    // Chinese glyphs out of the comparison.
    const InkBounds latinPart = inkBounds(surface, 0, 0, latin.right + 1, surface.height());
    EXPECT_EQ(latinPart.top, latin.top);
    EXPECT_EQ(latinPart.bottom, latin.bottom);
    EXPECT_EQ(latinPart.left, latin.left);
    const InkBounds chinesePart =
        inkBounds(surface, latin.right + 2, 0, surface.width(), surface.height());
    EXPECT_FALSE(chinesePart.empty());
}

TEST_F(TextLayoutTest, TruncationModes)
{
    struct Case {
        LineBreakMode mode;
        std::string expectedStart;
        std::string expectedEnd;
    };
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    const Case cases[] = {
        {LineBreakMode::TailTruncation, "abc", "…"},
        {LineBreakMode::HeadTruncation, "…", "xyz"},
        {LineBreakMode::MiddleTruncation, "abc", "xyz"},
        {LineBreakMode::Clip, text, text},
    };
    const Font font = Font::system(16);
    const Size box{90, 20};
    for (const Case& c : cases) {
        const TextLayout layout(text, font, box, TextAlignment::Left, c.mode);
        const std::string shown = layout.visibleText();
        EXPECT_TRUE(shown.starts_with(c.expectedStart)) << shown;
        EXPECT_TRUE(shown.ends_with(c.expectedEnd)) << shown;
        EXPECT_EQ(layout.lineCount(), 1) << shown;
        // Clip reports the whole text even though the box is too narrow for it, so neither the
        // ellipsis nor the width limit applies.
        if (c.mode == LineBreakMode::Clip) {
            continue;
        }
        EXPECT_NE(shown.find("…"), std::string::npos) << shown;
        EXPECT_LE(layout.size().width, box.width) << shown;
    }
}

TEST_F(TextLayoutTest, ClipCutsAtTheBoxEdge)
{
    const InkBounds ink = draw("abcdefghijklmnopqrstuvwxyz", {10, 10, 60, 30}, Font::system(16),
        TextAlignment::Left, LineBreakMode::Clip);
    // The box starts at 10 and is 60 wide, so its last column is 69; the text is longer and must
    // ink right up to it.
    EXPECT_EQ(ink.right, 69);
}

TEST_F(TextLayoutTest, WordWrapShowsTheLinesTheBoxHolds)
{
    struct Case {
        double height;
        int lines;
    };
    const Font font = Font::system(16);
    const double lineHeight = font.metrics().lineHeight;
    const std::string text = "one two three four five six";
    // A height of 0 means no limit and gives all five lines. Otherwise whole lines are counted:
    // 2.5 line heights hold two, exactly 2 also hold two, and a box of 3, lower than one line,
    // still shows one.
    for (const Case c :
        {Case{0, 5}, Case{lineHeight * 2.5, 2}, Case{lineHeight * 2, 2}, Case{3, 1}}) {
        const TextLayout layout(
            text, font, {50, c.height}, TextAlignment::Left, LineBreakMode::WordWrap);
        EXPECT_EQ(layout.lineCount(), c.lines) << c.height;
        EXPECT_DOUBLE_EQ(layout.size().height, c.lines * lineHeight) << c.height;
    }
    const TextLayout wrapped(text, font, {50, 0}, TextAlignment::Left, LineBreakMode::WordWrap);
    // Six words make five lines because "five six" fits in 50. The space at a break stays on the
    // line before it.
    EXPECT_EQ(wrapped.visibleText(), "one \ntwo \nthree \nfour \nfive six");
}

TEST_F(TextLayoutTest, MeasureRoundsUpAndMatchesTheInk)
{
    const Font font = Font::system(16);
    const Size oneLine = TextLayout::measure("SH600000", font, 300);
    EXPECT_EQ(oneLine.height, std::ceil(font.metrics().lineHeight));
    // Equal to its own floor means the width is a whole number.
    EXPECT_EQ(oneLine.width, std::floor(oneLine.width));
    const InkBounds ink = draw("SH600000", {0, 0, 300, 40}, font);
    EXPECT_LE(ink.right + 1, oneLine.width);
    // The measured width may exceed the ink by up to 3 pixels, leaving room for the rounding up
    // and the blank space beside the last glyph.
    EXPECT_GE(ink.right + 1, oneLine.width - 3);

    const Size wrapped = TextLayout::measure("one two three four", font, 60);
    EXPECT_LE(wrapped.width, 60);
    EXPECT_GE(wrapped.height, 2 * font.metrics().lineHeight);
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLine)
{
    struct Case {
        TextAlignment alignment;
        double expectedCenter;
    };
    const Rect rect{0, 0, 200, 30};
    const Font font = Font::system(16);
    // The natural width of the text, from which the expected centres follow: half of it from the
    // left edge, the middle of the 200-wide box, or half of it from the right edge.
    const double width =
        TextLayout(std::string("000"), font, {}, TextAlignment::Left, LineBreakMode::Clip)
            .size()
            .width;
    for (const Case c : {Case{TextAlignment::Left, width / 2}, Case{TextAlignment::Center, 100},
             Case{TextAlignment::Right, 200 - width / 2}}) {
        const InkBounds ink = draw("000", rect, font, c.alignment);
        // The 1 turns the inclusive right edge into an outer one: ink in columns 85 to 114 is
        // centred on (85 + 114 + 1) / 2 = 100.
        EXPECT_NEAR((ink.left + ink.right + 1) / 2.0, c.expectedCenter, 2) << int(c.alignment);
    }
}

TEST_F(TextLayoutTest, ShrinkToFitStepsDownToTheMinimum)
{
    const Font font = Font::system(16);
    const std::string text = "1234567890";
    const double natural = TextLayout::measure(text, font, 1000).width;
    // With room to spare the size stays at 16, and with far too little it stops at the minimum of
    // 9. A font already below the minimum keeps its 8 and is not enlarged.
    EXPECT_EQ(TextLayout::fittingFontSize(text, font, natural + 1, 9), 16);
    EXPECT_EQ(TextLayout::fittingFontSize(text, font, 10, 9), 9);
    EXPECT_EQ(TextLayout::fittingFontSize(text, Font::system(8), 10, 9), 8);

    const double fitted = TextLayout::fittingFontSize(text, font, natural * 0.75, 9);
    EXPECT_LT(fitted, 16);
    EXPECT_GT(fitted, 9);
    // measure rounds its width up to a whole number, so the limit is rounded up too before they
    // are compared.
    EXPECT_LE(
        TextLayout::measure(text, font.withSize(fitted), 1000).width, std::ceil(natural * 0.75));
    // The size must not shrink further than needed: one point more already has to overflow the
    // width.
    EXPECT_GT(
        TextLayout(text, font.withSize(fitted + 1), {}, TextAlignment::Left, LineBreakMode::Clip)
            .size()
            .width,
        natural * 0.75);
}

}  // namespace
