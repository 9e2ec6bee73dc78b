/*
 * Checks the drawing helpers from three sides. With a recording context the tests compare the
 * order of operations and their values; with a Cairo surface they look at the pixels left behind;
 * the text tests measure strings and see how they are cut, fitted and centred. Shape helpers take
 * their context as an argument and do nothing when it is null, while text helpers draw into the
 * current one, so tests that record or paint text open a GraphicsContext::Scope first.
 */
#include "Market/CustomClasses/Gdip.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Graphics/CairoContext.h"
#include "Graphics/RecordingContext.h"
#include "Graphics/Surface.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Kind = RecordingContext::Kind;

constexpr UIColor kRed{1, 0, 0, 1};
constexpr UIColor kBlue{0, 0, 1, 1};
constexpr Surface::Pixel kRedPixel{255, 0, 0, 255};
constexpr Surface::Pixel kBluePixel{0, 0, 255, 255};
constexpr Surface::Pixel kNothing{0, 0, 0, 0};

std::vector<Kind> kinds(const RecordingContext& context)
{
    std::vector<Kind> found;
    for (const auto& operation : context.operations())
        found.push_back(operation.kind);
    return found;
}

TEST(Gdip, RectanglesBracketTheirWorkAndFlush)
{
    const Rect rect{10, 20, 30, 40};
    RecordingContext context;
    // The fill sits in a save and restore of its own inside the outer pair, and the flush comes
    // between the two restores.
    Gdip::fillRect(&context, rect, kRed);
    EXPECT_EQ(kinds(context),
        (std::vector{Kind::Save, Kind::Save, Kind::SetAntialias, Kind::FillRect, Kind::Restore,
            Kind::Flush, Kind::Restore}));
    EXPECT_EQ(context.operations(Kind::FillRect)[0].rect, rect);
    EXPECT_EQ(context.operations(Kind::FillRect)[0].color, kRed);

    context.clear();
    // Without width and flag the outline is built as a path and stroked at width 1; the overload
    // that takes them strokes the rectangle directly, as the next test shows.
    Gdip::drawRect(&context, rect, kBlue);
    EXPECT_EQ(kinds(context),
        (std::vector{Kind::Save, Kind::SetAntialias, Kind::SetLineWidth, Kind::AddRect,
            Kind::StrokePath, Kind::Flush, Kind::Restore}));
    EXPECT_EQ(context.operations(Kind::StrokePath)[0].color, kBlue);
    EXPECT_EQ(context.operations(Kind::SetLineWidth)[0].values, std::vector<double>{1});
}

TEST(Gdip, OutlineWidthAndAntialiasing)
{
    const Rect rect{1, 2, 3, 4};
    const struct {
        std::function<void(GraphicsContext*)> draw;
        double width;
        bool antialias;
    } cases[] = {
        {[&](GraphicsContext* c) { Gdip::drawRect(c, rect, kRed, 3, false); }, 3, false},
        {[&](GraphicsContext* c) { Gdip::drawRect(c, rect, kRed, 2, true); }, 2, true},
        {[&](GraphicsContext* c) { Gdip::drawRect2(c, rect, kRed, 4); }, 4, true},
    };
    for (const auto& c : cases) {
        RecordingContext context;
        c.draw(&context);
        ASSERT_EQ(context.operations(Kind::StrokeRect).size(), 1u);
        EXPECT_EQ(context.operations(Kind::StrokeRect)[0].rect, rect);
        EXPECT_EQ(context.operations(Kind::SetLineWidth)[0].values, std::vector<double>{c.width});
        EXPECT_EQ(context.operations(Kind::SetAntialias)[0].flag, c.antialias);
    }
}

TEST(Gdip, NothingWithoutAContext)
{
    const Point pts[] = {{0, 0}, {10, 10}};
    const UIColor colors[] = {kRed, kBlue};
    // No expectation follows these calls: they only have to return, and using the null context
    // would crash the test.
    Gdip::fillRect(nullptr, {0, 0, 5, 5}, kRed);
    Gdip::drawRect(nullptr, {0, 0, 5, 5}, kRed);
    Gdip::drawRect2(nullptr, {0, 0, 5, 5}, kRed, 1);
    Gdip::drawRoundRect(nullptr, {0, 0, 5, 5}, 2, 2, kRed);
    Gdip::drawLine(nullptr, pts, 2, kRed, 1);
    Gdip::drawDashLine(nullptr, pts, 2, kRed, 1);
    Gdip::drawCurveLine(nullptr, pts, 2, kRed, 1, true);
    Gdip::fillPolygon(nullptr, pts, 2, kRed);
    Gdip::fillGradientRect(nullptr, {0, 0, 5, 5}, colors, 2);
    Gdip::fillGradientPolygon(nullptr, {0, 0, 5, 5}, pts, 2, colors, 2);

    // Text goes to the current context; there is none.
    ASSERT_EQ(GraphicsContext::current(), nullptr);
    Gdip::drawStringInRect2({.fontSize = 14, .verticallyCentred = true}, "abc", {0, 0, 50, 20},
        TextAlignment::Left, kRed);
    Gdip::drawTexttoContext("abc", {0, 0}, kRed);
}

TEST(Gdip, TwoPointCurveIsOneQuadraticSegmentAndOneLine)
{
    const Point pts[] = {{10, 20}, {31, 41}};
    RecordingContext context;
    // The curve starts at the first point, runs to the midpoint (10 + 31) / 2, (20 + 41) / 2 =
    // 20.5, 30.5 with the first point as control, and goes straight from there to the last.
    Gdip::drawCurveLine(&context, pts, 2, kRed, 1.2f, false);
    EXPECT_EQ(kinds(context),
        (std::vector{Kind::Save, Kind::SetAntialias, Kind::SetLineWidth, Kind::MoveTo,
            Kind::QuadCurveTo, Kind::LineTo, Kind::StrokePath, Kind::SetAntialias, Kind::Flush,
            Kind::Restore}));
    EXPECT_EQ(context.operations(Kind::MoveTo)[0].points, std::vector<Point>{pts[0]});
    EXPECT_EQ(context.operations(Kind::QuadCurveTo)[0].points,
        (std::vector<Point>{pts[0], {20.5, 30.5}}));
    EXPECT_EQ(context.operations(Kind::LineTo)[0].points, std::vector<Point>{pts[1]});
    // The first flag is the one asked for; the second, set after the stroke, turns antialiasing on
    // again before the restore.
    const auto antialias = context.operations(Kind::SetAntialias);
    EXPECT_FALSE(antialias[0].flag);
    EXPECT_TRUE(antialias[1].flag);
    EXPECT_EQ(context.operations(Kind::StrokePath)[0].color, kRed);
}

TEST(Gdip, CurveOfOnePointOnlyMoves)
{
    const Point pts[] = {{10, 20}};
    RecordingContext context;
    Gdip::drawCurveLine(&context, pts, 1, kRed, 1, true);
    EXPECT_EQ(context.operations(Kind::MoveTo).size(), 1u);
    EXPECT_TRUE(context.operations(Kind::QuadCurveTo).empty());
    EXPECT_TRUE(context.operations(Kind::LineTo).empty());

    context.clear();
    // With no points not even a save is recorded, for the area as well as for the line.
    Gdip::drawCurveLine(&context, pts, 0, kRed, 1, true);
    Gdip::fillGradientPolygon(&context, {0, 0, 10, 10}, pts, 0, &kRed, 1);
    EXPECT_TRUE(context.operations().empty());
}

TEST(Gdip, CurveBendsAtEachInnerPoint)
{
    const Point pts[] = {{0, 0}, {10, 10}, {20, 0}, {30, 5}};
    RecordingContext context;
    Gdip::drawCurveLine(&context, pts, 4, kRed, 1, true);
    // Four points give three curves, each with one of the points as control and ending halfway to
    // the next: from 10,10 towards 20,0 that is 15,5. The last half is the straight line to
    // pts[3].
    const auto curves = context.operations(Kind::QuadCurveTo);
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[1].points, (std::vector<Point>{{10, 10}, {15, 5}}));
    EXPECT_EQ(curves[2].points, (std::vector<Point>{{20, 0}, {25, 2.5}}));
    EXPECT_EQ(context.operations(Kind::LineTo)[0].points, std::vector<Point>{pts[3]});
}

TEST(Gdip, AreaUnderTheCurveIsClippedDownToTheBottom)
{
    const Point pts[] = {{10, 30}, {50, 10}, {90, 30}};
    const UIColor colors[] = {kRed, kBlue};
    RecordingContext context;
    // The path goes up from the bottom edge, y = 5 + 60 = 65, to the first point, along the curve,
    // and down again below the last. It becomes the clip and the gradient is painted through it;
    // the restore is what lifts the clip again.
    Gdip::fillGradientPolygon(&context, {0, 5, 100, 60}, pts, 3, colors, 2);
    EXPECT_EQ(kinds(context),
        (std::vector{Kind::Save, Kind::BeginPath, Kind::MoveTo, Kind::LineTo, Kind::QuadCurveTo,
            Kind::QuadCurveTo, Kind::LineTo, Kind::LineTo, Kind::LineTo, Kind::ClosePath,
            Kind::Clip, Kind::LinearGradient, Kind::Restore}));
    const auto lines = context.operations(Kind::LineTo);
    EXPECT_EQ(context.operations(Kind::MoveTo)[0].points, (std::vector<Point>{{10, 65}}));
    EXPECT_EQ(lines[0].points, std::vector<Point>{pts[0]});
    EXPECT_EQ(lines[1].points, std::vector<Point>{pts[2]});
    EXPECT_EQ(lines[2].points, (std::vector<Point>{{90, 65}}));
    EXPECT_EQ(lines[3].points, (std::vector<Point>{{10, 65}}));
    const auto gradient = context.operations(Kind::LinearGradient)[0];
    EXPECT_EQ(gradient.colors, (std::vector{kRed, kBlue}));
    // The gradient spans the whole rectangle from 5 to 65, so the height of the curve does not
    // shift the colours.
    EXPECT_EQ(gradient.points, (std::vector<Point>{{0, 5}, {0, 65}}));
}

TEST(Gdip, PolygonIsClosedAndFilled)
{
    const Point pts[] = {{0, 0}, {10, 0}, {5, 8}};
    RecordingContext context;
    Gdip::fillPolygon(&context, pts, 3, kBlue);
    EXPECT_EQ(kinds(context),
        (std::vector{Kind::Save, Kind::SetAntialias, Kind::BeginPath, Kind::MoveTo, Kind::LineTo,
            Kind::LineTo, Kind::ClosePath, Kind::FillPath, Kind::Flush, Kind::Restore}));
    EXPECT_EQ(context.operations(Kind::FillPath)[0].color, kBlue);
}

class GdipPixels : public ::testing::Test {
protected:
    // The order matters: members are built from top to bottom, and the context and the saver both
    // take the surface.
    Surface surface{100, 100};
    CairoContext context{surface};
    SavePictureOnFailure saver{surface};
};

TEST_F(GdipPixels, DashesAreTwoOnThreeOff)
{
    // At y = 10.5 a line one wide covers pixel row 10 exactly. The pattern repeats every 5 pixels:
    // x = 0 and 1 are ink, 2 to 4 are blank, 5 is ink again.
    const Point pts[] = {{0, 10.5}, {50, 10.5}};
    Gdip::drawDashLine(&context, pts, 2, kRed, 1);
    for (int x = 0; x < 50; ++x)
        EXPECT_EQ(isInk(surface.pixel(x, 10)), x % 5 < 2) << "x = " << x;
}

TEST_F(GdipPixels, GradientRunsFromTheFirstColourAtTheTopToTheLastAtTheBottom)
{
    const UIColor colors[] = {kRed, kBlue};
    Gdip::fillGradientRect(&context, {10, 10, 80, 60}, colors, 2);
    // The rectangle covers rows 10 to 69. A pixel is coloured at its middle, half a row inside,
    // which shifts the colour by about 255 * 0.5 / 60 = 2 steps, so a tolerance of 4 is given.
    EXPECT_TRUE(pixelNear(surface, 50, 10, kRedPixel, 4));
    EXPECT_TRUE(pixelNear(surface, 50, 69, kBluePixel, 4));
    EXPECT_TRUE(pixelNear(surface, 50, 9, kNothing));
    EXPECT_TRUE(pixelNear(surface, 50, 70, kNothing));
    EXPECT_TRUE(pixelNear(surface, 9, 40, kNothing));
}

TEST_F(GdipPixels, AreaUnderTheCurveOnly)
{
    const Point pts[] = {{10, 40}, {90, 40}};
    const UIColor colors[] = {kRed, kRed};
    Gdip::fillGradientPolygon(&context, {0, 0, 100, 80}, pts, 2, colors, 2);
    // Both points lie at y = 40, so the filled area is x 10 to 90, y 40 to 80. The four probes are
    // inside it, above the line, left of the first point and below the rectangle.
    EXPECT_TRUE(pixelNear(surface, 50, 60, kRedPixel));
    EXPECT_TRUE(pixelNear(surface, 50, 30, kNothing));
    EXPECT_TRUE(pixelNear(surface, 5, 60, kNothing));
    EXPECT_TRUE(pixelNear(surface, 50, 85, kNothing));
}

TEST_F(GdipPixels, RoundedCornersLeaveTheCornerEmpty)
{
    // The half-pixel offset centres the outline on pixel row 10 and column 10, so the probes on
    // the top and left edges read full red. The middle stays empty because only the outline is
    // drawn.
    Gdip::drawRoundRect(&context, {10.5, 10.5, 80, 60}, 10, 10, kRed);
    EXPECT_TRUE(pixelNear(surface, 50, 10, kRedPixel));
    EXPECT_TRUE(pixelNear(surface, 10, 40, kRedPixel));
    EXPECT_TRUE(pixelNear(surface, 11, 11, kNothing));
    EXPECT_TRUE(pixelNear(surface, 50, 40, kNothing));
}

// Every shape leaves the caller's colour, width, dash, clip and antialiasing as they were: a line
// drawn afterwards with the caller's own settings comes out solid, blue and unclipped.
TEST_F(GdipPixels, ShapesLeaveTheCallersStateAlone)
{
    const Point pts[] = {{20, 20}, {40, 30}, {60, 20}};
    const UIColor colors[] = {kRed, kRed};
    const std::function<void()> shapes[] = {
        [&] {
            Gdip::fillRect(&context, {0, 0, 5, 5}, kRed);
        },
        [&] {
            Gdip::drawRect(&context, {0, 0, 5, 5}, kRed);
        },
        [&] {
            Gdip::drawRect(&context, {0, 0, 5, 5}, kRed, 3, false);
        },
        [&] {
            Gdip::drawRoundRect(&context, {0, 0, 9, 9}, 2, 2, kRed);
        },
        [&] { Gdip::drawLine(&context, pts, 3, kRed, 4); },
        [&] { Gdip::drawDashLine(&context, pts, 3, kRed, 4); },
        [&] { Gdip::drawCurveLine(&context, pts, 3, kRed, 4, false); },
        [&] { Gdip::fillPolygon(&context, pts, 3, kRed); },
        [&] {
            Gdip::fillGradientRect(&context, {0, 0, 5, 5}, colors, 2);
        },
        [&] {
            Gdip::fillGradientPolygon(&context, {0, 0, 5, 5}, pts, 3, colors, 2);
        },
    };
    // Set once before the loop and not again, so these settings have to survive all ten shapes in
    // turn.
    context.setStrokeColor(kBlue);
    context.setShouldAntialias(true);
    for (size_t i = 0; i < std::size(shapes); ++i) {
        shapes[i]();
        // Row 95 is well below all the shapes, so their own red does not reach the pixels checked
        // here.
        context.moveTo({0, 95.5});
        context.addLineTo({100, 95.5});
        context.strokePath();
        for (int x = 0; x < 100; ++x)
            ASSERT_TRUE(pixelNear(surface, x, 95, kBluePixel)) << "shape " << i;
    }
}

TEST(GdipText, ChineseIsNeverShortenedAndAsciiIsCutToFit)
{
    const Rect rect{0, 0, 60, 30};
    const UIFont font = StandardFonts::GetSysFont2(14);
    const char* chinese = "中华人民共和国上海证券交易所";
    EXPECT_EQ(Gdip::getDspString(chinese, font, rect), chinese);
    // One character outside ASCII is enough to leave the whole text alone, even at a width of 1.
    EXPECT_EQ(Gdip::getDspString("ab中", font, {0, 0, 1, 30}), "ab中");

    const std::string ascii = "ABCDEFGHIJKLMNOP";
    const std::string cut = Gdip::getDspString(ascii, font, rect);
    // The cut has to be the longest start that fits: it fits itself, and with one more character
    // it no longer does.
    ASSERT_LT(cut.size(), ascii.size());
    EXPECT_EQ(ascii.substr(0, cut.size()), cut);
    EXPECT_LE(Gdip::getDspStringSize(cut, font).width, rect.width);
    EXPECT_GT(Gdip::getDspStringSize(ascii.substr(0, cut.size() + 1), font).width, rect.width);

    EXPECT_EQ(Gdip::getDspString("ABC", font, rect), "ABC");
    // At least one character stays even when it is too wide, while an empty text stays empty even
    // at a negative width.
    EXPECT_EQ(Gdip::getDspString("WWW", font, {0, 0, 2, 30}), "W");
    EXPECT_EQ(Gdip::getDspString("", font, {0, 0, -5, 30}), "");
}

TEST(GdipText, EllipsisOnlyWhenCut)
{
    const UIFont font = StandardFonts::GetBoldSysFont2(14);
    EXPECT_EQ(Gdip::getDspStringEX("ABC", font, 130), "ABC");
    EXPECT_EQ(Gdip::getDspStringEX("WWW", font, 2), "W");

    // Unlike getDspString, this one shortens Chinese too. The ellipsis takes three bytes in UTF-8,
    // hence the size() - 3, and the limit of 50 is checked for the text before it, without the
    // ellipsis.
    const std::string cut = Gdip::getDspStringEX("浦发银行股份有限公司", font, 50);
    ASSERT_TRUE(cut.ends_with("…"));
    EXPECT_TRUE(std::string("浦发银行股份有限公司").starts_with(cut.substr(0, cut.size() - 3)));
    EXPECT_LE(Gdip::getDspStringSize(cut.substr(0, cut.size() - 3), font).width, 50);
}

TEST(GdipText, MeasuresWrappedWithin300Points)
{
    const UIFont font = StandardFonts::GetSysFont();
    const Size one = Gdip::getDspStringSize("word", font);
    // Two words of 60 letters around one space, together too wide for 300, so the text has to go
    // on to a second line.
    std::string twoWords(121, 'x');
    twoWords[60] = ' ';
    const Size many = Gdip::getDspStringSize(twoWords, font);
    EXPECT_LE(many.width, 300);
    EXPECT_GE(many.height, 2 * one.height);
}

class GdipTextDrawing : public ::testing::Test {
protected:
    const RecordingContext::Operation& onlyText()
    {
        const auto& operations = context.operations();
        EXPECT_EQ(operations.size(), 1u);
        return operations.back();
    }

    RecordingContext context;
    // Makes the context current for the length of a test. It stands after the context because it
    // is built from it and has to end before it.
    GraphicsContext::Scope scope{context};
};

TEST_F(GdipTextDrawing, FontSizeAndCentring)
{
    const Rect rect{10, 20, 200, 40};
    // An empty style means Helvetica at 16, not bold, in the rectangle as given and wrapped by
    // words.
    Gdip::drawStringInRect2({}, "600000", rect, TextAlignment::Right, kRed);
    const auto text = onlyText();
    EXPECT_EQ(text.font, Font::named("Helvetica", 16));
    EXPECT_EQ(text.rect, rect);
    EXPECT_EQ(text.alignment, TextAlignment::Right);
    EXPECT_EQ(text.lineBreakMode, LineBreakMode::WordWrap);
    EXPECT_EQ(text.color, kRed);

    context.clear();
    Gdip::drawStringInRect2({.bold = true, .fontSize = 15, .verticallyCentred = true}, "600000",
        rect, TextAlignment::Left, kRed);
    const auto centred = onlyText();
    const FontMetrics& metrics = Font::named("Helvetica-Bold", 15).metrics();
    // The text's height is taken as xHeight plus capHeight, and the rest of the 40 is split above
    // and below: a height of 18 would give y = 20 + 22 / 2 = 31.
    const double height = metrics.xHeight + metrics.capHeight;
    EXPECT_EQ(centred.font, Font::named("Helvetica-Bold", 15));
    EXPECT_EQ(centred.rect, (Rect{10, 20 + (40 - height) / 2, 200, height}));
}

TEST_F(GdipTextDrawing, ShortensOnlyThroughTheShorteningVariant)
{
    const Rect narrow{0, 0, 30, 20};
    const std::string price = "1234567890.00";
    Gdip::drawStringInRect2(
        {.fontSize = 14, .verticallyCentred = true}, price, narrow, TextAlignment::Left, kRed);
    EXPECT_EQ(onlyText().text, Gdip::getDspString(price, StandardFonts::GetSysFont2(14), narrow));
    EXPECT_LT(onlyText().text.size(), price.size());

    context.clear();
    // This variant hands on the whole text and leaves any shortening to the line break mode it is
    // given.
    Gdip::drawStringInRectEx({.fontSize = 14, .verticallyCentred = true}, price, narrow,
        TextAlignment::Center, LineBreakMode::MiddleTruncation, kRed);
    EXPECT_EQ(onlyText().text, price);
    EXPECT_EQ(onlyText().lineBreakMode, LineBreakMode::MiddleTruncation);

    context.clear();
    const Gdip::TextStyle style{.fontSize = 14, .verticallyCentred = true};
    // Without a text none of these five calls may record anything; one check at the end covers
    // them all, since the context was cleared just before.
    Gdip::drawStringInRect2(style, std::nullopt, narrow, TextAlignment::Left, kRed);
    Gdip::drawStringInRectEx(
        style, std::nullopt, narrow, TextAlignment::Left, LineBreakMode::WordWrap, kRed);
    Gdip::drawStringInRect(0, std::nullopt, narrow, TextAlignment::Left, kRed);
    Gdip::drawStringInRect(
        std::nullopt, narrow, StandardFonts::GetSysFont(), TextAlignment::Left, kRed);
    Gdip::drawTexttoContext(std::nullopt, {0, 0}, kRed);
    EXPECT_TRUE(context.operations().empty());
}

TEST_F(GdipTextDrawing, FitShrinksTheDefaultFontDownToNine)
{
    const std::string text = "0123456789";
    const struct {
        int fit;
        double width;
        double expectedAtMost;
        double expectedAtLeast;
    } cases[] = {
        {0, 20, 16, 16},   // no fitting
        {1, 500, 16, 16},  // fits at the default size
        {1, 60, 15, 9},    // shrinks
        {1, 1, 9, 9},      // stops at nine
    };
    for (const auto& c : cases) {
        context.clear();
        Gdip::drawStringInRect(c.fit, text, {0, 0, c.width, 30}, TextAlignment::Left, kRed);
        const double size = onlyText().font.size();
        // Both bounds are equal where the size is known beforehand; at a width of 60 it depends on
        // how wide the font's digits are, so only the range 9 to 15 is given.
        EXPECT_LE(size, c.expectedAtMost) << c.fit << " " << c.width;
        EXPECT_GE(size, c.expectedAtLeast) << c.fit << " " << c.width;
        EXPECT_EQ(size, int(size));
        EXPECT_EQ(onlyText().text, text);
    }
}

TEST(GdipTextPixels, CutAsciiStaysInsideItsRectangle)
{
    Surface surface(200, 40);
    SavePictureOnFailure saver(surface);
    CairoContext context(surface);
    GraphicsContext::Scope scope(context);
    // The surface is wider than the rectangle, 200 against 80, so letters running on past x = 90
    // would show up as ink there.
    Gdip::drawStringInRect2({.fontSize = 14, .verticallyCentred = true},
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ", {10, 0, 80, 40}, TextAlignment::Left, kRed);
    const InkBounds ink = inkBounds(surface);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 10);
    EXPECT_LT(ink.right, 90);
    EXPECT_TRUE(pixelNear(surface, 0, 0, kNothing));
}

}  // namespace
