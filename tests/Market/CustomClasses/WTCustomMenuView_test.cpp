/*
 * Lays out a grid menu in a window and checks its cell frames, the dividing lines it draws and the
 * taps it passes on. Cell frames are read after a render, lines are collected by drawing into a
 * recording context, and taps go through the headless host to a delegate that notes the button
 * tags.
 */
#include "Market/CustomClasses/WTCustomMenuView.h"

#include "Graphics/RecordingContext.h"
#include "Market/CustomClasses/WidgetTest.h"
#include "UIKit/UIButton.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TradeTaps : public WTCustomMenuOperation {
public:
    void WTmenuItemClick(UIButton* sender) override { tags.push_back(sender->tag()); }
    std::vector<int> tags;
};

class WTCustomMenuViewTest : public WidgetTest {
protected:
    // Sets up one row of four columns in a 320 by 60 strip, so a cell measures 80 by 60. It
    // renders before returning, so callers can read the cells at once.
    std::shared_ptr<WTCustomMenuView> makeMenu(std::vector<std::string> titles)
    {
        auto menu = std::make_shared<WTCustomMenuView>(Rect{0, 300, 320, 60}, nullptr);
        menu->setRowNum(1);
        menu->setColNum(4);
        menu->setMenuItemsArray(std::move(titles));
        menu->attach(&taps);
        window->addSubview(menu);
        render();
        return menu;
    }

    TradeTaps taps;
};

TEST_F(WTCustomMenuViewTest, FourCellsAcrossTheStripWithLinesBetween)
{
    const auto menu = makeMenu({"买入", "卖出", "撤单", "更多"});
    ASSERT_EQ(menu->cellViews().size(), 4u);
    EXPECT_EQ(menu->cellViews()[1]->frame(), (Rect{80, 0, 80, 60}));
    saveScreenshotForReview("trade-menu");

    RecordingContext context;
    {
        // Calling drawRect directly within this scope sends the menu's own drawing to the recorder
        // instead of the screen.
        GraphicsContext::Scope scope(context);
        menu->drawRect(menu->bounds());
    }
    std::vector<double> verticals;
    const auto& ops = context.operations();
    // Treats a MoveTo directly followed by a LineTo as one line; equal x values at both ends make
    // it vertical. Writing i + 1 < size keeps the bound from wrapping around when nothing was
    // recorded.
    for (size_t i = 0; i + 1 < ops.size(); ++i) {
        if (ops[i].kind == RecordingContext::Kind::MoveTo &&
            ops[i + 1].kind == RecordingContext::Kind::LineTo) {
            EXPECT_EQ(ops[i].points[0].x, ops[i + 1].points[0].x)
                << "no horizontal line in one row";
            verticals.push_back(ops[i].points[0].x);
        }
    }
    // Lines fall only between cells; there is none at the outer edges, 0 and 320.
    EXPECT_EQ(verticals, (std::vector<double>{80, 160, 240}));
}

TEST_F(WTCustomMenuViewTest, EveryTitleGetsACellEvenBelowTheStrip)
{
    const auto menu = makeMenu({"买入", "卖出", "撤单", "更多", "查询"});
    ASSERT_EQ(menu->cellViews().size(), 5u);
    // Index 4 wraps to column 0 of a second row, at y 60, which is already below the 60 high
    // strip.
    EXPECT_EQ(menu->cellViews()[4]->frame(), (Rect{0, 60, 80, 60}));
}

TEST_F(WTCustomMenuViewTest, TapHandsTheButtonOverAtOnce)
{
    const auto menu = makeMenu({"买入", "卖出", "撤单", "更多"});
    tapCentre(*menu->cellViews()[2]);
    // The tag is the cell's index in the titles.
    EXPECT_EQ(taps.tags, std::vector<int>{2});

    // With the delegate detached, a tap must be dropped without a call, so the earlier tag stays
    // alone.
    menu->attach(nullptr);
    tapCentre(*menu->cellViews()[0]);
    EXPECT_EQ(taps.tags, std::vector<int>{2});
}

}  // namespace

namespace {

// A grid given no rows or columns is one row of one column, never a division by zero.
TEST_F(WTCustomMenuViewTest, EmptyGridSizeLaysOutOneCellARow)
{
    const auto menu = makeMenu({"买入", "卖出"});
    menu->setRowNum(0);
    menu->setColNum(0);
    menu->setNeedsDisplay();
    render();
    // The menu was already laid out with four columns, so a count of 2 also shows that the new
    // layout replaces the old cells instead of adding to them.
    ASSERT_EQ(menu->cellViews().size(), 2u);
    EXPECT_EQ(menu->cellViews()[1]->frame(), (Rect{0, 60, 320, 60}));
}

}  // namespace
