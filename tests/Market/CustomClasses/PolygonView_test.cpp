/*
 * Checks what a PolygonView draws, first as recorded drawing operations and then as rendered
 * pixels. The helpers strokes and fillOutline reduce a RecordingContext to lines and points that
 * are compared exactly, while the last test puts the view in the window and compares pixels,
 * mostly within a tolerance. All the tests start from the view built by the fixture's shelf and
 * change its frame, type or highlight from there.
 */
#include "Market/CustomClasses/PolygonView.h"

#include "Market/CustomClasses/DrawnViewTest.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Kind = RecordingContext::Kind;

// The level runs from 0 to 255 and the alpha is fixed at 0.8, so over black a level of 120 shows
// as 96.
UIColor grey(int level)
{
    return {float(level) / 255, float(level) / 255, float(level) / 255, 0.8f};
}

// One stroked line as drawn: its points in order, colour and width.
struct Stroke {
    std::vector<Point> points;
    Color color;
    double width = 0;
};

// Replays the operations in order, gathering width and points until a StrokePath closes the
// stroke. The result therefore follows drawing order, which the expected tables index by position.
std::vector<Stroke> strokes(const RecordingContext& context)
{
    std::vector<Stroke> found;
    Stroke current;
    for (const auto& op : context.operations()) {
        switch (op.kind) {
        case Kind::SetLineWidth: current.width = op.values.at(0); break;
        // Replaces the points gathered so far, so a path that was filled and never stroked leaves
        // nothing behind in the next stroke.
        case Kind::MoveTo: current.points = op.points; break;
        case Kind::LineTo: current.points.push_back(op.points.at(0)); break;
        case Kind::StrokePath:
            current.color = op.color;
            found.push_back(current);
            // Clears the width as well, so a stroke that sets no width of its own reports 0
            // instead of inheriting the last one.
            current = {};
            break;
        default: break;
        }
    }
    return found;
}

// The outline the fill is smoothed through: the control point of each curve, then the last
// point the outline is closed on.
std::vector<Point> fillOutline(const RecordingContext& context)
{
    std::vector<Point> outline;
    for (const auto& curve : context.operations(Kind::QuadCurveTo)) {
        outline.push_back(curve.points.at(0));
    }
    return outline;
}

class PolygonViewTest : public DrawnViewTest {
protected:
    // The home editor's shelf on a 320-point screen.
    std::shared_ptr<PolygonView> shelf(const Rect& frame = {5, 372, 310, 44})
    {
        auto view = std::make_shared<PolygonView>(frame, nullptr);
        view->setBackgroundColor(UIColor::clear());
        view->setFillColor(grey(120), grey(53));
        view->setBorderColor(grey(58), grey(99), grey(47), grey(47));
        view->setPolygonType(PolygonType::Trapezoid);
        view->setEnableGradiant(true);
        return view;
    }
};

TEST_F(PolygonViewTest, TheShelfTrapezoidHasItsOutlineBordersAndHighlight)
{
    auto view = shelf();
    view->setHighlightBorder(true);
    const RecordingContext drawn = record(*view);

    // The slant takes half the 44-point height, 22, from each side of the top edge: it runs from
    // about 22 to 310 - 22 = 288, and 155 is its middle.
    const std::vector<Point> outline{{23, 2}, {155, 2}, {286, 2}, {287, 2}, {288, 3}, {298, 22},
        {308, 40}, {309, 41}, {155, 41}, {1, 41}, {2, 40}, {12, 22}};
    EXPECT_EQ(fillOutline(drawn), outline);
    const auto gradients = drawn.operations(Kind::LinearGradient);
    ASSERT_EQ(gradients.size(), 1u);
    EXPECT_EQ(gradients[0].colors, (std::vector<Color>{grey(120), grey(53)}));

    const std::vector<Stroke> lines = strokes(drawn);
    // Stops the test on any other count, since the loop below uses the index of a drawn line to
    // read the five expected rows.
    ASSERT_EQ(lines.size(), 5u);
    const struct {
        const char* name;
        std::vector<Point> points;
        Color color;
        double width;
    } expected[] = {
        {"top", {{22, 1}, {288, 1}}, grey(58), 2},
        {"right", {{288, 2}, {310, 44}}, grey(47), 1},
        {"left", {{22, 2}, {0, 44}}, grey(47), 1},
        {"bottom", {{0, 41}, {310, 41}}, grey(99), 3},
        {"highlight", {{23, 1}, {288, 1}, {309, 43}, {1, 43}, {23, 1}}, {1, 0, 0, 1}, 1.5},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(lines[i].points, expected[i].points);
        EXPECT_EQ(lines[i].color, expected[i].color);
        EXPECT_EQ(lines[i].width, expected[i].width);
    }
}

TEST_F(PolygonViewTest, AnOddHeightTakesTheWholeHalf)
{
    // Half of 45 is 22.5, yet the top line must still run from 22 to 310 - 22 = 288, as it does at
    // height 44. The highlight is off here, which leaves four strokes.
    auto view = shelf({0, 0, 310, 45});
    const std::vector<Stroke> lines = strokes(record(*view));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{22, 1}, {288, 1}}));
}

TEST_F(PolygonViewTest, OnlyTheTrapezoidDrawsAndItsGradientIgnoresTheSwitch)
{
    auto view = shelf({0, 0, 310, 44});
    for (PolygonType type : {PolygonType::Triangle, PolygonType::Rectangle, PolygonType::Circle,
             PolygonType::Sector, static_cast<PolygonType>(9)}) {
        // The view is reused for every type, the number 9 included, so each pass also shows that a
        // change of type leaves no earlier drawing behind.
        view->setPolygonType(type);
        EXPECT_TRUE(record(*view).operations().empty()) << int(type);
    }
    view->setPolygonType(PolygonType::Trapezoid);
    view->setEnableGradiant(false);
    EXPECT_EQ(record(*view).operations(Kind::LinearGradient).size(), 1u);
}

TEST_F(PolygonViewTest, BordersAndGradientOnScreenAndTheHighlightWaitsForARedraw)
{
    auto view = shelf();
    window->addSubview(view);
    const Surface& screen = host.render();
    saveScreenshotForReview("polygon-view");
    SavePictureOnFailure keep(screen);
    // The view's origin in the window; the offsets added to it below are the view's own
    // coordinates.
    const int x0 = 5;
    const int y0 = 372;
    // The fill runs from 120 at the rect's top to 53 at its bottom, at 0.8 over black.
    const auto fillAt = [](int row) {
        // Samples the gradient at the middle of the pixel row, hence the 0.5. Row 10 gives 120 -
        // 67 * 10.5 / 44 = 104.0, which is 83 after the 0.8.
        const double level = 120 + (53 - 120) * ((row + 0.5) / 44);
        const auto c = uint8_t(std::lround(level * 0.8));
        return Surface::Pixel{c, c, c, 255};
    };
    const uint8_t topBorder = uint8_t(std::lround(58 * 0.8));
    const uint8_t bottomBorder = uint8_t(std::lround(99 * 0.8));
    EXPECT_TRUE(pixelNear(screen, x0 + 155, y0 + 0, {topBorder, topBorder, topBorder, 255}, 3));
    EXPECT_TRUE(pixelNear(screen, x0 + 155, y0 + 10, fillAt(10), 3));
    EXPECT_TRUE(pixelNear(screen, x0 + 155, y0 + 30, fillAt(30), 3));
    // The bottom line is centred on 41 and 3 points wide, so it spans 39.5 to 42.5 and covers row
    // 41 completely.
    EXPECT_TRUE(
        pixelNear(screen, x0 + 155, y0 + 41, {bottomBorder, bottomBorder, bottomBorder, 255}, 3));
    // Outside the slanted sides the window shows through.
    EXPECT_TRUE(pixelNear(screen, x0 + 3, y0 + 5, {0, 0, 0, 255}, 0));
    // At y 5 the sides stand near x 20 and x 290, so 3 and 306 are well outside them and must
    // match black exactly.
    EXPECT_TRUE(pixelNear(screen, x0 + 306, y0 + 5, {0, 0, 0, 255}, 0));

    view->setHighlightBorder(true);
    host.render();
    // Setting the highlight does not mark the view for redrawing, so this frame still shows the
    // plain border. The reference to the screen stays valid across renders and reads the newest
    // frame.
    EXPECT_TRUE(pixelNear(screen, x0 + 155, y0 + 0, {topBorder, topBorder, topBorder, 255}, 3));
    view->setNeedsDisplay();
    host.render();
    saveScreenshotForReview("polygon-view-highlighted");
    // The highlight is centred on 1 and 1.5 points wide, spanning 0.25 to 1.75. Row 1 is thus
    // three quarters covered, and the bounds leave room for the grey mixed into the red.
    const Surface::Pixel lit = screen.pixel(x0 + 155, y0 + 1);
    EXPECT_GT(lit.red, 180);
    EXPECT_LT(lit.green, 80);
}

}  // namespace
