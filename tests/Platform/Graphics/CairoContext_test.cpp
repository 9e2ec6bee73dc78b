/*
 * Draws small scenes through CairoContext and reads the surface back. Some tests probe single
 * pixels at places worked out from the geometry; others count the pixels in which the picture
 * differs from a second one, which must be zero. That second picture comes from plain Cairo calls,
 * or from another context given the same scene in simpler terms. Fixture tests share one 100 by
 * 100 surface and its context, while tests that try several settings make a new surface and
 * context for each, so that no state carries over. Lines often lie on half pixels: one unit wide
 * and centred on 10.5, a line fills row 10 exactly and leaves no partial ink beside it.
 */
#include "Graphics/CairoContext.h"
#include "Graphics/Font.h"
#include "Graphics/Surface.h"

#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {

// Contexts take colours with channels from 0 to 1, while probes read bytes from 0 to 255. All
// three colours are opaque, so premultiplied and plain channel values are the same.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Surface::Pixel kRedPixel{255, 0, 0, 255};
constexpr Surface::Pixel kGreenPixel{0, 255, 0, 255};
constexpr Surface::Pixel kBluePixel{0, 0, 255, 255};
constexpr Surface::Pixel kNothing{0, 0, 0, 0};

// The surface is declared first because the context and the saver are both built on it; members
// are destroyed in reverse order, so it also outlives them.
class CairoContextTest : public ::testing::Test {
protected:
    Surface surface{100, 100};
    CairoContext context{surface};
    SavePictureOnFailure saver{surface};
};

// With phase 0 the pattern of 2 and 3 repeats every 5 pixels from x 0: pixels 0 and 1 have ink, 2
// to 4 have none, and 5 starts the next dash.
TEST_F(CairoContextTest, DashedLineIsTwoOnThreeOff)
{
    const double dash[] = {2, 3};
    context.setLineDash(0, dash);
    context.setStrokeColor(kRed);
    context.moveTo({0, 10.5});
    context.addLineTo({50, 10.5});
    context.strokePath();
    for (int x = 0; x < 50; ++x) {
        EXPECT_EQ(isInk(surface.pixel(x, 10)), x % 5 < 2) << "x = " << x;
    }
}

// Cairo itself goes into an error state, and draws nothing more, when given a negative dash length
// or lengths that are all zero. Ink in all 20 columns therefore shows that such a pattern neither
// broke the drawing nor left gaps.
TEST_F(CairoContextTest, UnusableDashPatternDrawsSolidLines)
{
    const double negative[] = {2, -1};
    const double zeros[] = {0, 0};
    for (const std::span<const double> dash :
        {std::span<const double>(negative), std::span<const double>(zeros)}) {
        Surface target(20, 20);
        CairoContext drawing(target);
        drawing.setLineDash(0, dash);
        drawing.moveTo({0, 10.5});
        drawing.addLineTo({20, 10.5});
        drawing.strokePath();
        for (int x = 0; x < 20; ++x) {
            EXPECT_TRUE(isInk(target.pixel(x, 10))) << "x = " << x;
        }
    }
}

// A quadratic curve from (10, 90) bending toward (50, 10) peaks halfway, at y 50; a cubic with
// both control points on (50, 10) would peak at y 30.
TEST_F(CairoContextTest, QuadraticCurvePeaksHalfwayToItsControlPoint)
{
    // At the peak the two-wide stroke covers y 49 to 51. The lower limit of 48 leaves one row to
    // spare and still rules out a peak at y 30.
    context.setLineWidth(2);
    context.moveTo({10, 90});
    context.addQuadCurveTo({50, 10}, {90, 90});
    context.strokePath();
    // Only the one-pixel column at x 50, under the peak, is measured. The bounds mean something
    // only when ink was found, hence the ASSERT before they are read.
    const InkBounds column = inkBounds(surface, 50, 0, 51, 100);
    ASSERT_FALSE(column.empty());
    EXPECT_GE(column.top, 48);
    EXPECT_LE(column.bottom, 51);
}

// Three colours over y 10 to 90 put red at 10, green at 50 and blue at 90, with the end colours
// carried on to the surface's edges. Row 50 needs a tolerance because its centre is at 50.5,
// already 0.5/40 of the way to blue, or about 3 of 255. The centres of rows 9 and 90 lie beyond
// the ends, so they are pure.
TEST_F(CairoContextTest, GradientSpreadsColorsEvenlyAndExtendsItsEnds)
{
    const Color colors[] = {kRed, kGreen, kBlue};
    context.drawLinearGradient(colors, {0, 10}, {0, 90});
    EXPECT_TRUE(pixelNear(surface, 50, 0, kRedPixel));
    EXPECT_TRUE(pixelNear(surface, 50, 9, kRedPixel));
    EXPECT_TRUE(pixelNear(surface, 50, 50, kGreenPixel, 4));
    EXPECT_TRUE(pixelNear(surface, 50, 90, kBluePixel));
    EXPECT_TRUE(pixelNear(surface, 50, 99, kBluePixel));
}

// The clip and the gradient both span y 20 to 80. Rows 10 and 85 would get the extended end
// colours if the clip were not kept, so they must stay clear. Rows 20 and 79 are sampled half a
// pixel inside the ends, 0.5/60 of the way along, which shifts a channel by about 2.
TEST_F(CairoContextTest, GradientFillsOnlyTheClip)
{
    const Color colors[] = {kRed, kBlue};
    context.clipToRect({0, 20, 100, 60});
    context.drawLinearGradient(colors, {0, 20}, {0, 80});
    EXPECT_TRUE(pixelNear(surface, 5, 10, kNothing));
    EXPECT_TRUE(pixelNear(surface, 5, 20, kRedPixel, 4));
    EXPECT_TRUE(pixelNear(surface, 5, 79, kBluePixel, 4));
    EXPECT_TRUE(pixelNear(surface, 5, 85, kNothing));
}

TEST_F(CairoContextTest, ClipToRectHoldsUntilRestore)
{
    context.saveGState();
    context.clipToRect({20, 20, 30, 30});
    context.setFillColor(kRed);
    context.fillRect({0, 0, 100, 100});
    EXPECT_TRUE(pixelNear(surface, 25, 25, kRedPixel));
    EXPECT_TRUE(pixelNear(surface, 10, 10, kNothing));
    EXPECT_TRUE(pixelNear(surface, 55, 25, kNothing));

    // The point (5, 5) lies outside the box that ran from 20 to 50, so blue can appear there only
    // once the restore has lifted the clip.
    context.restoreGState();
    context.setFillColor(kBlue);
    context.fillRect({0, 0, 10, 10});
    EXPECT_TRUE(pixelNear(surface, 5, 5, kBluePixel));
}

// The slanted side of the triangle is the line x + y = 100: (10, 10) adds up to 20 and is inside,
// (90, 90) adds up to 180 and is outside.
TEST_F(CairoContextTest, ClipToPathKeepsTheInside)
{
    context.moveTo({0, 0});
    context.addLineTo({100, 0});
    context.addLineTo({0, 100});
    context.closePath();
    context.clip();
    context.setFillColor(kRed);
    context.fillRect({0, 0, 100, 100});
    EXPECT_TRUE(pixelNear(surface, 10, 10, kRedPixel));
    EXPECT_TRUE(pixelNear(surface, 90, 90, kNothing));
}

// cairo_clip() uses up the current path, so a rectangle clipped that way would take the caller's
// begun path with it. The fill after the clip finds its 10 by 10 box only if that path is kept.
TEST_F(CairoContextTest, ClipToRectLeavesTheCurrentPath)
{
    context.beginPath();
    context.addRect({0, 0, 10, 10});
    context.clipToRect({0, 0, 100, 100});
    context.setFillColor(kRed);
    context.fillPath();
    EXPECT_TRUE(pixelNear(surface, 5, 5, kRedPixel));
}

// A path keeps each point where the transform of its moment put it, whatever comes between its
// steps (a shift, a restore, a text, a clip) and whichever painter draws it: the surface comes
// out as when the same points are drawn in device pixels with nothing between them.
TEST_F(CairoContextTest, APathKeepsThePointsWhereTheirTransformPutThem)
{
    enum class Between { Shift, Restore, Text, Clip };
    struct Case {
        const char* name;
        Between between;
        bool slanted;
    };
    const Case cases[] = {
        {"lines along the axes, shifted", Between::Shift, false},
        {"slanted lines, shifted", Between::Shift, true},
        {"slanted lines, restored", Between::Restore, true},
        {"lines along the axes, text between", Between::Text, false},
        {"slanted lines, clip between", Between::Clip, true},
    };
    const Font font = Font::system(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A bend of 10.5 keeps the first segment level with its start; 30.5 makes it slant.
        const double bend = c.slanted ? 30.5 : 10.5;
        // The same points drawn in device pixels, with nothing between them.
        Surface expected(100, 100);
        {
            CairoContext plain(expected);
            // Where the third point, (60.5, 70.5), lands on the device. With both shifts, 3 + 20
            // and 4 + 30 are added, giving (83.5, 104.5), which is below the surface's edge. After
            // a restore nothing is added, and otherwise only the first shift of (3, 4) is.
            const Point last = c.between == Between::Shift ? Point{83.5, 104.5}
                : c.between == Between::Restore            ? Point{60.5, 70.5}
                                                           : Point{63.5, 74.5};
            plain.beginPath();
            plain.moveTo({13.5, 14.5});
            plain.addLineTo({63.5, bend + 4});
            plain.addLineTo(last);
            plain.setStrokeColor(kRed);
            plain.strokePath();
            // Here the text comes after the stroke and in the other picture before it. The order
            // does not show, because the text's box starts at y 80 and the path in this case ends
            // at 74.5.
            if (c.between == Between::Text) {
                plain.setFillColor(kBlue);
                plain.drawText(
                    "ab", {5, 80, 40, 15}, font, TextAlignment::Left, LineBreakMode::Clip);
            }
            plain.flush();
        }

        Surface actual(100, 100);
        {
            CairoContext drawn(actual);
            // Saved before the first shift, so that the restore case brings back the untouched
            // transform for the last point while the first two keep the shift.
            drawn.saveGState();
            drawn.translate(3, 4);
            drawn.beginPath();
            drawn.moveTo({10.5, 10.5});
            drawn.addLineTo({60.5, bend});
            if (c.between == Between::Shift)
                drawn.translate(20, 30);
            if (c.between == Between::Restore)
                drawn.restoreGState();
            if (c.between == Between::Text) {
                drawn.setFillColor(kBlue);
                drawn.drawText(
                    "ab", {2, 76, 40, 15}, font, TextAlignment::Left, LineBreakMode::Clip);
            }
            // Under the shift of (3, 4) this box is exactly the surface, 0 to 100 both ways. It
            // cuts nothing off, so a difference could come only from what clipping does to the
            // open path.
            if (c.between == Between::Clip)
                drawn.clipToRect({-3, -4, 100, 100});
            drawn.addLineTo({60.5, 70.5});
            drawn.setStrokeColor(kRed);
            drawn.strokePath();
            drawn.flush();
        }
        SavePictureOnFailure picture(actual);
        EXPECT_EQ(differentPixels(expected, actual), 0);
    }
}

// Lines the direct painters take (upright, between pixels) land where Cairo puts them while the
// clip and the transform change, inside saved states and after they are restored.
TEST_F(CairoContextTest, DirectlyPaintedLinesFollowTheClipAndTransformThroughRestores)
{
    enum class Step { Line, Save, Restore, Clip, Shift };
    // Each saved state changes its place before its outer state has drawn a line.
    const Step steps[] = {Step::Save, Step::Clip, Step::Line, Step::Restore, Step::Line, Step::Save,
        Step::Line, Step::Restore, Step::Line, Step::Clip, Step::Save, Step::Shift, Step::Line,
        Step::Restore, Step::Line};
    // Plain Cairo gets every step alongside the context, with the same width and colour, and gives
    // the picture to match.
    Surface expected(100, 100);
    cairo_t* cr = cairo_create(expected.cairoSurface());
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 1, 0, 0);
    // At x 4.3 a one-wide line covers 3.8 to 4.8, so it shades two columns unequally, and a line
    // placed even slightly off would show. Moving on by 9 keeps the six lines apart, also the one
    // drawn under the shift of 3.
    double x = 4.3;
    for (const Step step : steps) {
        switch (step) {
        case Step::Line:
            cairo_move_to(cr, x, 2);
            cairo_line_to(cr, x, 97);
            cairo_stroke(cr);
            context.setStrokeColor(kRed);
            context.beginPath();
            context.moveTo({x, 2});
            context.addLineTo({x, 97});
            context.strokePath();
            x += 9;
            break;
        case Step::Save:
            cairo_save(cr);
            context.saveGState();
            break;
        case Step::Restore:
            cairo_restore(cr);
            context.restoreGState();
            break;
        case Step::Clip:
            cairo_rectangle(cr, 0, 10, 100, 50);
            cairo_clip(cr);
            context.clipToRect({0, 10, 100, 50});
            break;
        case Step::Shift:
            cairo_translate(cr, 3, 5);
            context.translate(3, 5);
            break;
        }
    }
    cairo_destroy(cr);
    context.flush();
    EXPECT_EQ(differentPixels(expected, surface), 0);
}

// Each square is filled after one more restore, so its colour tells which saved state is current:
// blue innermost, then green, then red. Plain Cairo goes into an error state on a restore without
// a save, so the fourth square also shows that drawing still works after the extra one, with red
// kept.
TEST_F(CairoContextTest, SaveAndRestoreNest)
{
    context.setFillColor(kRed);
    context.saveGState();
    context.setFillColor(kGreen);
    context.saveGState();
    context.setFillColor(kBlue);
    context.fillRect({0, 0, 10, 10});
    context.restoreGState();
    context.fillRect({10, 0, 10, 10});
    context.restoreGState();
    context.fillRect({20, 0, 10, 10});
    context.restoreGState();  // one too many: ignored
    context.fillRect({30, 0, 10, 10});

    EXPECT_TRUE(pixelNear(surface, 5, 5, kBluePixel));
    EXPECT_TRUE(pixelNear(surface, 15, 5, kGreenPixel));
    EXPECT_TRUE(pixelNear(surface, 25, 5, kRedPixel));
    EXPECT_TRUE(pixelNear(surface, 35, 5, kRedPixel));
}

// The slanted line is drawn both ways because the antialiased run proves that it does produce
// alphas between 0 and 255; without it, finding none would say little.
TEST_F(CairoContextTest, AntialiasingOffLeavesNoPartialPixels)
{
    for (const bool antialias : {false, true}) {
        Surface target(40, 40);
        CairoContext drawing(target);
        drawing.setShouldAntialias(antialias);
        drawing.moveTo({0, 3});
        drawing.addLineTo({40, 31});
        drawing.strokePath();
        bool partial = false;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const uint8_t alpha = target.pixel(x, y).alpha;
                partial = partial || (alpha != 0 && alpha != 255);
            }
        }
        EXPECT_EQ(partial, antialias);
    }
}

// Both arcs run from angle 0 to pi, and closing the path joins their ends along the diameter, so
// the fill is a half disc. The probes lie 10 above and below the centre, well within the radius of
// 20.
TEST_F(CairoContextTest, ArcDirection)
{
    struct Case {
        bool clockwise;
        int insideY;
        int outsideY;
    };
    // Growing angles from +x run through +y, the lower half on the screen.
    for (const Case c : {Case{false, 60, 40}, Case{true, 40, 60}}) {
        Surface target(100, 100);
        CairoContext drawing(target);
        drawing.addArc({50, 50}, 20, 0, std::numbers::pi, c.clockwise);
        drawing.closePath();
        drawing.fillPath();
        EXPECT_TRUE(isInk(target.pixel(50, c.insideY))) << "clockwise " << c.clockwise;
        EXPECT_FALSE(isInk(target.pixel(50, c.outsideY))) << "clockwise " << c.clockwise;
    }
}

TEST_F(CairoContextTest, ArcToPointRoundsCorners)
{
    context.moveTo({50, 10});
    context.addArcToPoint({90, 10}, {90, 90}, 20);
    context.addArcToPoint({90, 90}, {10, 90}, 20);
    context.addArcToPoint({10, 90}, {10, 10}, 20);
    context.addArcToPoint({10, 10}, {50, 10}, 20);
    context.closePath();
    context.fillPath();
    for (const auto& [x, y] : {std::pair{88, 12}, {12, 88}, {11, 11}, {88, 88}}) {
        EXPECT_FALSE(isInk(surface.pixel(x, y))) << x << ", " << y;
    }
    for (const auto& [x, y] : {std::pair{80, 15}, {50, 11}, {50, 50}, {15, 80}, {88, 50}}) {
        EXPECT_TRUE(isInk(surface.pixel(x, y))) << x << ", " << y;
    }
}

// The scale applies within the shift, so the 2 by 2 square covers 10 to 20. In the opposite order
// the shift would be scaled too and the square would start at 50.
TEST_F(CairoContextTest, TransformsApplyInOrder)
{
    context.saveGState();
    context.translate(10, 10);
    context.scale(5, 5);
    context.fillRect({0, 0, 2, 2});
    context.restoreGState();
    EXPECT_TRUE(isInk(surface.pixel(15, 15)));
    EXPECT_FALSE(isInk(surface.pixel(21, 15)));
    EXPECT_FALSE(isInk(surface.pixel(9, 9)));

    context.translate(50, 50);
    context.rotate(std::numbers::pi / 2);
    context.fillRect({0, 0, 20, 4});  // now x 46..50, y 50..70
    EXPECT_TRUE(isInk(surface.pixel(48, 60)));
    EXPECT_FALSE(isInk(surface.pixel(60, 48)));
}

// The four image pixels are red and green above blue and white. Stretched to 40 by 40 each one
// covers 20 by 20, and the probes stay well away from the seams at 20, where neighbouring colours
// may blend.
TEST_F(CairoContextTest, ImagesDrawStretchedOrAtTheirSize)
{
    Surface image(2, 2);
    {
        CairoContext painter(image);
        const Color colors[] = {kRed, kGreen, kBlue, Color::white()};
        for (int i = 0; i < 4; ++i) {
            painter.setFillColor(colors[i]);
            painter.fillRect({double(i % 2), double(i / 2), 1, 1});
        }
    }
    context.drawImage(image, {0, 0, 40, 40});
    EXPECT_TRUE(pixelNear(surface, 5, 5, kRedPixel));
    EXPECT_TRUE(pixelNear(surface, 34, 5, kGreenPixel));
    EXPECT_TRUE(pixelNear(surface, 5, 34, kBluePixel));
    EXPECT_TRUE(pixelNear(surface, 34, 34, {255, 255, 255, 255}));
    EXPECT_TRUE(pixelNear(surface, 41, 20, kNothing));

    context.drawImageAt(image, {60, 60});
    EXPECT_TRUE(pixelNear(surface, 60, 60, kRedPixel));
    EXPECT_TRUE(pixelNear(surface, 61, 61, {255, 255, 255, 255}));
    EXPECT_TRUE(pixelNear(surface, 62, 62, kNothing));
}

// Text under clips the context knows to be boxes (fractional edges, moved by the transform,
// nested, restored) leaves the pixels of the same text drawn where Cairo alone is asked about
// the clip, whether its glyphs go straight on the pixels or an edge cuts through them.
TEST(CairoContextText, KeepsCairosPixelsUnderTheClipsItKnows)
{
    struct Case {
        const char* name;
        Point shift;
        std::vector<Rect> clips;  // applied in turn, each under the shift
        bool restoreLast;         // the last clip applied inside a saved state, then restored
    };
    // The clip edge at 31.5 runs through the text, which starts at x 2.3; shifted by 30, it cuts
    // at 61.5 instead. In the restored case the small box would cut the text as well, but the
    // restore leaves only the wide one.
    const Case cases[] = {
        {"no clip", {0, 0}, {}, false},
        {"whole pixels", {3, 2}, {{0, 0, 90, 40}}, false},
        {"fractional, around the text", {2.5, 1.25}, {{1.3, 0.6, 80.4, 30.2}}, false},
        {"fractional, through the text", {0, 0}, {{0, 0, 31.5, 40}}, false},
        {"moved, through the text", {30, 0.5}, {{0, 0, 31.5, 40}}, false},
        {"nested", {1, 1}, {{0.5, 0.5, 90, 35}, {4.2, 2.1, 60.3, 25.7}}, false},
        {"restored", {0, 0}, {{0, 0, 95, 40}, {0, 0, 20.5, 10.5}}, true},
    };
    for (const Case& c : cases) {
        Surface expected(100, 40);
        Surface actual(100, 40);
        for (Surface* surface : {&expected, &actual}) {
            paintOpaque(*surface, 1, 1, 1);
            // Through a Cairo context of its own, the expected picture's clips are Cairo's to
            // report, and fractional ones it does not: its text is all Cairo's.
            cairo_t* cr = cairo_create(surface->cairoSurface());
            // The two pictures differ only in how their context is made. cairo_destroy() gives up
            // this function's reference at once, though the context made from cr goes on drawing,
            // so that context has to hold a reference of its own.
            CairoContext context = surface == &expected ? CairoContext(cr) : CairoContext(*surface);
            cairo_destroy(cr);
            context.translate(c.shift.x, c.shift.y);
            for (size_t i = 0; i < c.clips.size(); ++i) {
                // The save comes just before the last clip, so the restore after the loop takes
                // away that clip alone and keeps the earlier ones and the shift.
                if (c.restoreLast && i + 1 == c.clips.size())
                    context.saveGState();
                context.clipToRect(c.clips[i]);
            }
            if (c.restoreLast)
                context.restoreGState();
            context.setFillColor(kBlue);
            context.drawText("12.34 VOL 5678", {2.3, 4.6, 90, 20}, Font::system(14),
                TextAlignment::Left, LineBreakMode::Clip);
            context.flush();
        }
        SavePictureOnFailure saver(actual);
        EXPECT_EQ(differentPixels(expected, actual), 0) << c.name;
    }
}

// Nothing is drawn; only the addresses of the contexts are compared. Ending the inner scope has to
// bring back the outer context rather than null, and null returns only when the outermost scope
// ends.
TEST(GraphicsContextScope, NestsAndRestoresThePreviousContext)
{
    Surface surface(1, 1);
    CairoContext outer(surface);
    CairoContext inner(surface);
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    {
        const GraphicsContext::Scope outerScope(outer);
        EXPECT_EQ(GraphicsContext::current(), &outer);
        {
            const GraphicsContext::Scope innerScope(inner);
            EXPECT_EQ(GraphicsContext::current(), &inner);
        }
        EXPECT_EQ(GraphicsContext::current(), &outer);
    }
    EXPECT_EQ(GraphicsContext::current(), nullptr);
}

}  // namespace
