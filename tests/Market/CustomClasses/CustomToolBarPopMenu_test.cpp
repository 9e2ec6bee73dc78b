/*
 * Checks the tool bar that shows one group at a time beside a single switch button. The fixture
 * sets the item and flip button widths, describes the groups and renders, and only then are there
 * containers, strips and buttons to inspect. Taps are recorded by the attached delegate, while the
 * bar itself moves highlights and pages. Switching groups is left to a caller of expandToolBar.
 */
#include "Market/CustomClasses/CustomToolBarPopMenu.h"

#include "Market/CustomClasses/ToolBarFixtures.h"
#include "Market/CustomClasses/WidgetTest.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIScrollView.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CustomToolBarPopMenuTest : public WidgetTest {
protected:
    // As the chart screens set it up: 3 items a page of 67 points, flip buttons 30, no pictures.
    std::shared_ptr<CustomToolBarPopMenu> makeBar(const std::vector<CustomToolBarGroup>& groups)
    {
        // The widths are set before the first render, so the layout that creates the strips
        // already uses them.
        auto bar = std::make_shared<CustomToolBarPopMenu>(Rect{0, 400, 320, 28}, nullptr);
        bar->setScrollItemCountInPage(3);
        bar->setScrollItemWidth(67);
        bar->setNoneScrollItemWidth(65);
        bar->setFlipPageBtnWidth(30);
        bar->setHiddenBackgroundImg(true);
        bar->attach(&taps);
        describeGroups(*bar, groups);
        window->addSubview(bar);
        render();
        return bar;
    }
    // Gives one flag a group, in group order. It needs a bar that has been laid out, since the
    // containers are dereferenced unchecked.
    static std::vector<bool> shown(const CustomToolBar& bar)
    {
        std::vector<bool> visible;
        for (int g = 0; g < bar.groupCount(); ++g) {
            visible.push_back(!bar.groupContainer(g)->isHidden());
        }
        return visible;
    }

    ToolBarTaps taps;
};

// The containers of all groups exist together and all but one are hidden. The shown one takes what
// the switch button's 60 points leave: 320 - 60 = 260.
TEST_F(CustomToolBarPopMenuTest, ShowsOneGroupNamedOnTheSwitchButton)
{
    const auto bar = makeBar(chartToolBarGroups());
    EXPECT_EQ(shown(*bar), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(bar->switchButton().currentTitle(), "周期▲");
    EXPECT_EQ(bar->switchButton().frame(), (Rect{3, 1, 55, 26}));
    EXPECT_EQ(bar->groupContainer(0)->frame(), (Rect{60, 0, 260, 28}));
    saveScreenshotForReview("toolbar-popup-group-0");

    bar->expandToolBar(1, true);
    EXPECT_EQ(shown(*bar), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(bar->switchButton().currentTitle(), "指标▲");
    // The flags and the title have changed at once; the wait is there to let the opening end
    // before the picture is taken.
    loop().advance(CustomToolBar::kOpenSeconds);
    render();
    saveScreenshotForReview("toolbar-popup-group-1");
    // Opening a group the bar does not have changes nothing.
    bar->expandToolBar(3, false);
    EXPECT_EQ(shown(*bar), (std::vector<bool>{false, true, false}));
}

// A tap reports the button's tag and leaves the shown group as it is.
TEST_F(CustomToolBarPopMenuTest, SwitchButtonOnlyTellsTheDelegate)
{
    const auto bar = makeBar(chartToolBarGroups());
    tapCentre(bar->switchButton());
    EXPECT_EQ(taps.groupButtons, std::vector<int>{0});
    EXPECT_EQ(shown(*bar), (std::vector<bool>{true, false, false}));
}

// Two flip buttons of 30 leave 260 - 60 = 200 for the strip. A page is as wide as the strip, so
// four items take two pages, 400, and eight take three, 600. Three items need no flip buttons and
// get the full 260.
TEST_F(CustomToolBarPopMenuTest, PageHoldsTheRoundedNumberOfItems)
{
    struct Case {
        const char* name;
        int itemCount;
        bool pages;
        Rect strip;
        double contentWidth;
    };
    const Case cases[] = {
        {"three items fit", 3, false, {0, 0, 260, 28}, 260},
        {"four items page", 4, true, {30, 0, 200, 28}, 400},
        // 200 / 67 = 2.99: three a page.
        {"eight items, three pages", 8, true, {30, 0, 200, 28}, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> items(size_t(c.itemCount), "MA");
        const auto bar = makeBar({{"指标", 0, 50, items, -1}});
        EXPECT_EQ(bar->groupStrip(0)->frame(), c.strip);
        EXPECT_EQ(bar->groupStrip(0)->contentSize().width, c.contentWidth);
        // A group that fits on one page has no flip buttons, and flipButton then returns null.
        EXPECT_EQ(bar->flipButton(0, true) != nullptr, c.pages);
        if (c.pages) {
            EXPECT_EQ(bar->flipButton(0, false)->frame(), (Rect{0, 2, 30, 24}));
            EXPECT_EQ(bar->flipButton(0, true)->frame(), (Rect{230, 2, 30, 24}));
        }
        bar->removeFromSuperview();
    }
}

TEST_F(CustomToolBarPopMenuTest, ItemsAreNarrowerPillsAndTapsMoveTheHighlight)
{
    const auto bar = makeBar(chartToolBarGroups());
    // Item 1 starts at 67 but is 62 wide, which leaves 5 points between pills. Its height of 23 is
    // centred in 28, at 2.5, and half of it, 11.5, is cut to a radius of 11.
    EXPECT_EQ(bar->itemButton(0, 1)->frame(), (Rect{67, 2.5, 62, 23}));
    EXPECT_EQ(bar->itemButton(0, 1)->layer().cornerRadius(), 11);
    // The selected period (item 5) is on the second page.
    EXPECT_EQ(bar->groupStrip(0)->contentOffset().x, 200);
    // Item 4 shares the second page with item 5 (4 / 3 and 5 / 3 both give 1), so it can be tapped
    // without flipping.
    tapCentre(*bar->itemButton(0, 4));
    EXPECT_EQ(taps.items, (std::vector<ToolBarTaps::ItemTap>{{4, 0}}));
    EXPECT_EQ(bar->highlightedItem(0), 4);
    tapCentre(*bar->flipButton(0, true));
    loop().advance(1);
    EXPECT_EQ(bar->groupStrip(0)->contentOffset().x, 400);
    // The third page is the last, so another flip to the right wraps to the first.
    tapCentre(*bar->flipButton(0, true));
    loop().advance(1);
    EXPECT_EQ(bar->groupStrip(0)->contentOffset().x, 0);
}

}  // namespace
