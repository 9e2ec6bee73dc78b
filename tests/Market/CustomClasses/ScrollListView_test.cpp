/*
 * Checks the shared behaviour of ScrollListView through ThreeRows, a small subclass with fixed
 * geometry and a changeable row count. The tests cover finding a row from a point, the grid lines,
 * the empty states and selection by tap. Drawing is examined through a RecordingContext, and taps
 * go through a real window.
 */
#include "Market/CustomClasses/ScrollListView.h"

#include "Graphics/RecordingContext.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Kind = RecordingContext::Kind;

// Three rows of 20 points in a 302-point-wide rectangle at the origin.
class ThreeRows : public ScrollListView {
public:
    using ScrollListView::ScrollListView;
    int rows = 3;
    bool noData = false;
    int getRowHeight() const override { return 20; }
    Rect getRealRect() const override { return {0, 0, 302, 200}; }
    int getDataCount() const override { return rows; }
    // The list itself serves as a non-null data pointer; drawData here does not read it.
    const void* getData() const override { return this; }
    // Counts calls instead of drawing, so every recorded operation comes from the base class.
    void drawData(GraphicsContext*, const Rect&) override { ++dataDrawn; }
    void showNoData(bool shown) { isnodata = shown; }
    int dataDrawn = 0;
};

class ScrollListViewTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        list = std::make_shared<ThreeRows>(Rect{0, 0, 320, 200}, nullptr);
    }
    void TearDown() override
    {
        // Releases the list before the base class tears down its part, the reverse of the order in
        // SetUp.
        list.reset();
        EngineTest::TearDown();
    }
    // The scope makes the recorder the current context while drawRect runs, and each call starts
    // with an empty recording.
    RecordingContext draw()
    {
        RecordingContext context;
        GraphicsContext::Scope scope(context);
        list->drawRect(list->bounds());
        return context;
    }
    std::shared_ptr<ThreeRows> list;
};

// The rows start below the first 20 points, and y 20 itself still gives -1. Past that the row is
// (y - 20) / 20 rounded down: 59.9 gives 1, 60 gives 2 and 500 gives 24. With three rows, rowAt
// turns 3 and above into -1.
TEST_F(ScrollListViewTest, RowUnderAPoint)
{
    struct Case {
        double y;
        int cacl, row;
    };
    // Below the three rows caclCurSel counts on; the picked row is none.
    for (const Case& c : {Case{20, -1, -1}, Case{20.5, 0, 0}, Case{59.9, 1, 1}, Case{60, 2, 2},
             Case{85, 3, -1}, Case{500, 24, -1}, Case{-3, -1, -1}}) {
        EXPECT_EQ(list->caclCurSel({10, c.y}), c.cacl) << c.y;
        EXPECT_EQ(list->rowAt({10, c.y}), c.row) << c.y;
    }
}

TEST_F(ScrollListViewTest, GridLinesSolidAtTheEdgesAndDashedBetween)
{
    const RecordingContext context = draw();
    // Lines as (from, to) pairs of the path points of each stroke.
    // The dash pattern lasts until the drawing state it was set in is restored.
    std::vector<std::pair<Point, Point>> solid, dash;
    // Starts with one entry for the state outside any Save, so back() is valid from the first
    // operation.
    std::vector<bool> dashedStack{false};
    Point from;
    for (const auto& op : context.operations()) {
        if (op.kind == Kind::Save) {
            // A saved state inherits the current dash setting, and the matching Restore brings
            // back the one before it.
            dashedStack.push_back(dashedStack.back());
        } else if (op.kind == Kind::Restore) {
            dashedStack.pop_back();
        } else if (op.kind == Kind::SetLineDash) {
            dashedStack.back() = op.values.size() > 1;
        } else if (op.kind == Kind::MoveTo) {
            from = op.points.at(0);
        } else if (op.kind == Kind::LineTo) {
            (dashedStack.back() ? dash : solid).push_back({from, op.points.at(0)});
        }
    }
    // The rows end at 40, 60 and 80; the dashed lines lie one point below the first two of these.
    const std::vector<std::pair<Point, Point>> expectedDash{
        {{0, 41}, {302, 41}}, {{0, 61}, {302, 61}}};
    EXPECT_EQ(dash, expectedDash);
    std::vector<double> horizontal, vertical;
    // A line with equal y values is horizontal and kept by its y; the others are kept by x.
    for (const auto& [a, b] : solid) {
        (a.y == b.y ? horizontal : vertical).push_back(a.y == b.y ? a.y : a.x);
    }
    // The last solid line closes the rows at 20 + 3 * 20 = 80. The vertical lines come every 50
    // points, with the last at 302 - 1 = 301.
    EXPECT_EQ(horizontal, (std::vector<double>{1, 21, 80}));
    EXPECT_EQ(vertical, (std::vector<double>{0, 50, 100, 150, 200, 250, 301}));
    EXPECT_EQ(list->dataDrawn, 1);
}

TEST_F(ScrollListViewTest, NoDataShowsOnlyTheTextAndNoRowsDrawNothing)
{
    // The three rows are still there, so the flag alone must suppress both grid and data.
    list->showNoData(true);
    RecordingContext context = draw();
    ASSERT_EQ(context.operations(Kind::Text).size(), 1u);
    EXPECT_EQ(context.operations(Kind::Text)[0].text, "暂无数据!");
    EXPECT_EQ(list->dataDrawn, 0);

    list->showNoData(false);
    // With the flag off and no rows, not even the text or the frame lines may appear.
    list->rows = 0;
    context = draw();
    EXPECT_TRUE(context.operations().empty());
}

TEST_F(ScrollListViewTest, ATapHighlightsTheRowAndABlankTapClearsIt)
{
    auto window = std::make_shared<UIWindow>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    window->addSubview(list);
    // Sends both phases for the same finger at the same point, which makes a complete tap without
    // movement.
    const auto tap = [&](Point at) {
        for (const UITouchPhase phase : {UITouchPhase::Began, UITouchPhase::Ended}) {
            const UIWindow::Finger finger{0, at, phase};
            window->sendTouches({&finger, 1});
        }
    };
    // (50 - 20) / 20 is 1.5, so this hits row 1. The list sits at the window's origin, so window
    // and list coordinates agree.
    tap({10, 50});
    EXPECT_EQ(list->selectedRow(), 1);
    RecordingContext context = draw();
    ASSERT_EQ(context.operations(Kind::FillRect).size(), 1u);
    // Row 1 spans 40 to 60, and the highlight stays one point inside at both ends: 41 to 59.
    EXPECT_EQ(context.operations(Kind::FillRect)[0].rect, (Rect{0, 41, 302, 18}));
    // The point lies below the last row's end at 80, so the selection is dropped rather than kept.
    tap({10, 150});
    EXPECT_EQ(list->selectedRow(), -1);
}

}  // namespace
