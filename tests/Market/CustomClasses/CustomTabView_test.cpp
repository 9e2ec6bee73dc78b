/*
 * Draws small widgets into a recording context and checks the recorded paths, rectangles and texts
 * instead of pixels. Most tests call drawRect directly on a widget that is in no window; the last
 * puts the widgets into the window for a screenshot. Recorded operations are first gathered into
 * whole paths, then filtered by fill or stroke, and their order tells what lies on top.
 */
#include "Market/CustomClasses/CustomTabView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Graphics/RecordingContext.h"
#include "Market/CustomClasses/CustomView.h"
#include "Market/CustomClasses/WidgetTest.h"
#include "Market/CustomClasses/customButton.h"
#include "Util/ColorConstant.h"
#include "support/Screenshots.h"
#include "Util/Util.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Kind = RecordingContext::Kind;

// A filled or stroked path with the points it went through.
struct DrawnPath {
    Kind kind;
    Color color;
    std::vector<Point> points;
};

// Collects the points since the last BeginPath and closes the entry at a fill or stroke. Painting
// uses the path up, so a stroke straight after a fill, with no new points, is listed with none.
// Other operations are passed over.
std::vector<DrawnPath> pathsDrawnBy(UIView& view, const Rect& rect)
{
    RecordingContext context;
    {
        GraphicsContext::Scope scope(context);
        view.drawRect(rect);
    }
    std::vector<DrawnPath> paths;
    std::vector<Point> points;
    for (const auto& op : context.operations()) {
        if (op.kind == Kind::BeginPath) {
            // Drops the points of a path that was begun but never painted.
            points.clear();
        } else if (op.kind == Kind::MoveTo || op.kind == Kind::LineTo) {
            points.push_back(op.points[0]);
        } else if (op.kind == Kind::FillPath || op.kind == Kind::StrokePath) {
            paths.push_back({op.kind, op.color, points});
            points.clear();
        }
    }
    return paths;
}

// Keeps the drawing order, which the tests need to tell the last fill from the earlier ones.
std::vector<DrawnPath> ofKind(const std::vector<DrawnPath>& paths, Kind kind)
{
    std::vector<DrawnPath> found;
    for (const DrawnPath& path : paths) {
        if (path.kind == kind) {
            found.push_back(path);
        }
    }
    return found;
}

// Looks the colour up by name, so the expectations follow the colour table. The entry must exist,
// as the result is dereferenced unchecked.
Color borderColour()
{
    return *ColorConstant::Instance().getColorWith("clrBorder");
}

using DrawnWidgetsTest = WidgetTest;

// The right neighbour starts at x 71, inside the selected tab's right foot at 77, so the selected
// tab has to be filled last to lie on top. The other two are black.
TEST_F(DrawnWidgetsTest, SelectedTabIsFilledLastInTheBorderColour)
{
    CustomTabView tabs({0, 0, 120, 30});
    tabs.setTabViewId(1);
    const double f = StandardFonts::GetSysFontHeight();
    const auto fills = ofKind(pathsDrawnBy(tabs, {0, 0, 120, 30}), Kind::FillPath);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].color, Color::black());
    EXPECT_EQ(fills[1].color, Color::black());
    EXPECT_EQ(fills[2].color, borderColour());
    EXPECT_EQ(fills[2].points, (std::vector<Point>{{36, f}, {43, 4}, {71, 4}, {77, f}}));
    EXPECT_EQ(fills[0].points.front(), (Point{2, f}));
    EXPECT_EQ(fills[1].points.front(), (Point{71, f}));
}

// The tabs are numbered 0 to 2, so 3 selects none. The middle outline then starts at x 40, ten
// points above the base line, where the selected shape starts on the line at x 36.
TEST_F(DrawnWidgetsTest, TabOutsideTheThreeFillsNoneButOutlinesAll)
{
    CustomTabView tabs({0, 0, 120, 30});
    tabs.setTabViewId(3);
    const double f = StandardFonts::GetSysFontHeight();
    const auto paths = pathsDrawnBy(tabs, {0, 0, 120, 30});
    EXPECT_TRUE(ofKind(paths, Kind::FillPath).empty());
    const auto outlines = ofKind(paths, Kind::StrokePath);
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(outlines[1].points, (std::vector<Point>{{40, f - 10}, {43, 4}, {71, 4}, {77, f}}));
    EXPECT_EQ(outlines[2].points.front(), (Point{75, f - 10}));
    for (const DrawnPath& outline : outlines) {
        EXPECT_EQ(outline.color, borderColour());
    }
}

// The stroked rectangle starts one point down and is one point smaller each way: 100 by 40 becomes
// 99 by 39, with its bottom edge still at 1 + 39 = 40.
TEST_F(DrawnWidgetsTest, BorderViewOutlinesItsRectangleOnePointDown)
{
    CustomView view({0, 0, 100, 40});
    RecordingContext context;
    {
        GraphicsContext::Scope scope(context);
        view.drawRect({0, 0, 100, 40});
    }
    const auto rects = context.operations(Kind::StrokeRect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, (Rect{0, 1, 99, 39}));
    EXPECT_EQ(rects[0].color, borderColour());
}

TEST_F(DrawnWidgetsTest, ButtonDrawsItsTitleAtTheBottomAndUnderlinesThePlatformTitle)
{
    // A button without any title must record nothing at all, not even an empty text.
    customButton plain({0, 0, 80, 40});
    RecordingContext nothing;
    {
        GraphicsContext::Scope scope(nothing);
        plain.drawRect({0, 0, 80, 40});
    }
    EXPECT_TRUE(nothing.operations().empty());

    customButton button({0, 0, 80, 40});
    button.setStrTitle("详情");
    const FontMetrics& metrics = button.titleFont().metrics();
    // The text height is cut to a whole number, so a metrics sum of 24.7 would give 24. The text
    // box ends at the button's bottom edge, 40, and its top is at 40 minus this height.
    const double g = static_cast<int>(metrics.xHeight + metrics.capHeight);
    RecordingContext titled;
    {
        GraphicsContext::Scope scope(titled);
        button.drawRect({0, 0, 80, 40});
    }
    const auto texts = titled.operations(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "详情");
    EXPECT_EQ(texts[0].alignment, TextAlignment::Center);
    EXPECT_EQ(texts[0].color, (Color{0.667f, 0.667f, 0.667f, 1}));
    EXPECT_EQ(texts[0].rect.y + texts[0].rect.height, 40);
    EXPECT_EQ(texts[0].rect.height, g);

    customButton underlined({0, 0, 80, 40});
    // The underline belongs to the title set for a control state, not to the one given to
    // setStrTitle.
    underlined.setTitle("F10", UIControlStateNormal);
    underlined.setShowUnderLine(true);
    const auto lines = ofKind(pathsDrawnBy(underlined, {0, 0, 80, 40}), Kind::StrokePath);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].points.size(), 2u);
    // The line's exact ends depend on the title's font, so the checks ask only for a level line in
    // the lower half that crosses the middle at x 40.
    EXPECT_EQ(lines[0].points[0].y, lines[0].points[1].y);
    EXPECT_GT(lines[0].points[0].y, 20);
    EXPECT_LT(lines[0].points[0].x, 40);
    EXPECT_GT(lines[0].points[1].x, 40);
    EXPECT_EQ(lines[0].color, Color::black());
}

TEST_F(DrawnWidgetsTest, ScreenshotOfTheTabStrip)
{
    // Tab 3 is included on purpose: it shows the strip with no tab selected. The strips stand 40
    // points apart, from y 40 to y 160.
    for (int tab = 0; tab < 4; ++tab) {
        auto strip = std::make_shared<CustomTabView>(Rect{10, 40 + 40.0 * tab, 300, 30});
        strip->setBackgroundColor(Color::black());
        strip->setTabViewId(tab);
        window->addSubview(strip);
    }
    auto titled = std::make_shared<customButton>(Rect{10, 220, 120, 44});
    titled->setBackgroundColor(Color::black());
    titled->setStrTitle("基本资料");
    window->addSubview(titled);
    auto underlined = std::make_shared<customButton>(Rect{140, 220, 120, 44});
    underlined->setBackgroundColor(Color::white());
    underlined->setTitle("F10", UIControlStateNormal);
    underlined->setTitleColor(Color::black(), UIControlStateNormal);
    underlined->setShowUnderLine(true);
    window->addSubview(underlined);
    render();
    saveScreenshotForReview("tab-strip");
    // Four strips and two buttons; the count also holds the window to having no other subviews.
    EXPECT_EQ(window->subviews().size(), 6u);
}

}  // namespace
