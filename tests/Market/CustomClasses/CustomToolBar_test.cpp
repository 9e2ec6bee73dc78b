/*
 * Checks the tool bar whose groups stand side by side and slide apart when one is opened. Bars are
 * described through shared fixtures, added to a landscape window and rendered, which builds
 * containers, strips and buttons. Tests then tap, let the loop's time pass and read positions,
 * highlights and reported tags. A recurring subject is what a layout resets: highlights set while
 * it is due are kept, and ones changed by later taps give way to the descriptions at the next
 * layout.
 */
#include "Market/CustomClasses/CustomToolBar.h"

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

// The labels only need to differ; what the tests vary is the number of items.
std::vector<std::string> items(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(std::to_string(i) + "M");
    }
    return names;
}

// The bar runs along the bottom of a landscape page.
class CustomToolBarTest : public WidgetTest {
protected:
    // The base set-up runs first, as the host has to be ready before it can be turned.
    void SetUp() override
    {
        WidgetTest::SetUp();
        host.rotate(UIInterfaceOrientation::LandscapeLeft);
    }
    std::shared_ptr<CustomToolBar> makeBar(
        const Rect& frame, const std::vector<CustomToolBarGroup>& groups)
    {
        auto bar = std::make_shared<CustomToolBar>(frame, nullptr);
        bar->attach(&taps);
        describeGroups(*bar, groups);
        window->addSubview(bar);
        render();
        return bar;
    }
    // The x of a container shows whether its group has slid to the left or the right end. It needs
    // a laid-out bar.
    static double containerX(const CustomToolBar& bar, int group)
    {
        return bar.groupContainer(group)->frame().x;
    }

    ToolBarTaps taps;
};

// The group button takes 60 and two flip buttons 30 each: 480 - 120 = 360 holds six items of 60.
// Six items already bring the flip buttons, though they fill a single page. Eleven need two pages,
// 2 * 360 = 720; at width 300 the strip is 180, and eight items need three pages, 540.
TEST_F(CustomToolBarTest, GroupPagesOnlyWithMoreItemsThanAPageHolds)
{
    struct Case {
        const char* name;
        double width;
        int itemCount;
        bool pages;
        Rect strip;
        double contentWidth;
    };
    const Case cases[] = {
        {"five items fit", 480, 5, false, {60, 0, 420, 35}, 420},
        {"six items page, six a page", 480, 6, true, {90, 0, 360, 35}, 360},
        {"eleven items, two pages", 480, 11, true, {90, 0, 360, 35}, 720},
        {"three a page, three pages", 300, 8, true, {90, 0, 180, 35}, 540},
        // A strip narrower than one item still shows one a page.
        {"strip narrower than an item", 150, 6, true, {90, 0, 30, 35}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bar = makeBar({0, 285, c.width, 35}, {{"周期", 0, 10, items(c.itemCount), -1}});
        EXPECT_EQ(bar->groupStrip(0)->frame(), c.strip);
        EXPECT_EQ(bar->groupStrip(0)->contentSize().width, c.contentWidth);
        EXPECT_EQ(bar->flipButton(0, false) != nullptr, c.pages);
        EXPECT_EQ(bar->flipButton(0, true) != nullptr, c.pages);
        bar->removeFromSuperview();
    }
}

// Items given no width page one at a time rather than dividing by zero.
TEST_F(CustomToolBarTest, ItemsWithoutAWidthPageOneAtATime)
{
    // Built by hand because makeBar renders before it returns, and the item width must be 0 by the
    // first layout.
    auto bar = std::make_shared<CustomToolBar>(Rect{0, 285, 480, 35}, nullptr);
    bar->setScrollItemWidth(0);
    describeGroups(*bar, {{"周期", 0, 10, items(6), -1}});
    window->addSubview(bar);
    render();
    EXPECT_NE(bar->flipButton(0, true), nullptr);
}

TEST_F(CustomToolBarTest, ItemsArePillsWithTheSelectedOneWhite)
{
    const auto bar = makeBar({0, 285, 480, 35}, {{"周期", 0, 10, items(4), 2}});
    const UIButton* second = bar->itemButton(0, 1);
    const UIButton* selected = bar->itemButton(0, 2);
    // Item 1 starts one item width along. The 35-point bar leaves 5 above and below, so the pill
    // is 25 high, and half of that, 12.5, is cut to a radius of 12.
    EXPECT_EQ(second->frame(), (Rect{60, 5, 60, 25}));
    EXPECT_EQ(second->layer().cornerRadius(), 12);
    EXPECT_TRUE(second->clipsToBounds());
    EXPECT_EQ(second->tag(), 1);
    EXPECT_EQ(second->backgroundColor(), UIColor::clear());
    EXPECT_EQ(selected->backgroundColor(), UIColor::white());
    EXPECT_EQ(selected->titleColorForState(selected->state()), (Color{0.333f, 0.333f, 0.333f, 1}));
    EXPECT_EQ(second->titleColorForState(second->state()), (Color{1, 1, 1, 0.6f}));
    EXPECT_EQ(bar->groupButton(0)->frame(), (Rect{3, 3, 55, 29}));
    EXPECT_EQ(bar->groupButton(0)->currentTitle(), "周期");
    EXPECT_EQ(bar->groupButton(0)->tag(), 10);
}

TEST_F(CustomToolBarTest, FlipButtonsWrapAroundThePages)
{
    // Three items a page put eight items on three pages, at offsets 0, 180 and 360.
    const auto bar = makeBar({0, 285, 300, 35}, {{"周期", 0, 10, items(8), -1}});
    UIScrollView& strip = *bar->groupStrip(0);
    struct Step {
        bool right;
        double expectedX;
    };
    // From the first page left goes to the last; from the last right goes to the first.
    const Step steps[] = {
        {false, 360}, {true, 0}, {true, 180}, {true, 360}, {true, 0}, {false, 360}, {false, 180}};
    for (const Step& step : steps) {
        tapCentre(*bar->flipButton(0, step.right));
        // Lets the scroll come to rest, so the next flip starts from a whole page and the offset
        // can be compared exactly.
        loop().advance(1);
        EXPECT_EQ(strip.contentOffset().x, step.expectedX) << (step.right ? "right" : "left");
    }
    // Flip buttons are not items, so none of these taps reaches the delegate as one.
    EXPECT_TRUE(taps.items.empty());
}

// Item 7 is on page 7 / 3 = 2, at 2 * 180 = 360, and item 4 on page 1, at 180. setToolBarOffset
// takes an item index, setToolBarOffsetToPage a page index; both move the strip without any loop
// time.
TEST_F(CustomToolBarTest, StripStartsAtThePageOfTheSelectedItem)
{
    const auto bar = makeBar({0, 285, 300, 35}, {{"周期", 0, 10, items(8), 7}});
    EXPECT_EQ(bar->groupStrip(0)->contentOffset().x, 360);
    bar->setToolBarOffset(0, 4);
    EXPECT_EQ(bar->groupStrip(0)->contentOffset().x, 180);
    bar->setToolBarOffsetToPage(0, 0);
    EXPECT_EQ(bar->groupStrip(0)->contentOffset().x, 0);
}

// Groups up to the open one stand at the left, 60 points apart, and later ones at the right end.
// With group 0 open, group 1 is at 480 - 2 * 60 = 360 and group 2 at 420; with group 2 open they
// are at 60 and 120.
TEST_F(CustomToolBarTest, GroupsStackAtTheEndsAndATapOpensOne)
{
    const auto bar = makeBar({0, 285, 480, 35}, chartToolBarGroups());
    EXPECT_EQ(containerX(*bar, 0), 0);
    EXPECT_EQ(containerX(*bar, 1), 360);
    EXPECT_EQ(containerX(*bar, 2), 420);
    saveScreenshotForReview("toolbar-group-0");

    tapCentre(*bar->groupButton(2));
    loop().advance(CustomToolBar::kOpenSeconds);
    EXPECT_EQ(containerX(*bar, 0), 0);
    EXPECT_EQ(containerX(*bar, 1), 60);
    EXPECT_EQ(containerX(*bar, 2), 120);
    EXPECT_EQ(taps.groupButtons, std::vector<int>{100});
    render();
    saveScreenshotForReview("toolbar-group-2");

    // Opening the middle group leaves its own container at 60 and sends group 2 back to the right
    // end.
    tapCentre(*bar->groupButton(1));
    loop().advance(CustomToolBar::kOpenSeconds);
    EXPECT_EQ(containerX(*bar, 1), 60);
    EXPECT_EQ(containerX(*bar, 2), 420);
    render();
    saveScreenshotForReview("toolbar-group-1");
}

TEST_F(CustomToolBarTest, ItemTapMovesTheHighlightAndReportsItsGroupsBeginTag)
{
    const auto bar = makeBar({0, 285, 480, 35}, chartToolBarGroups());
    tapCentre(*bar->groupButton(1));
    // Lets the opening slide end before an item in the group is tapped.
    loop().advance(CustomToolBar::kOpenSeconds);
    tapCentre(*bar->itemButton(1, 3));
    // The report pairs the item's tag with its group's begin tag: item 3 of the group beginning at
    // 50 is 53.
    EXPECT_EQ(taps.items, (std::vector<ToolBarTaps::ItemTap>{{53, 50}}));
    EXPECT_EQ(bar->highlightedItem(1), 3);
    EXPECT_EQ(bar->itemButton(1, 3)->backgroundColor(), UIColor::white());
    EXPECT_EQ(bar->itemButton(1, 0)->backgroundColor(), UIColor::clear());
    EXPECT_FALSE(bar->itemButton(1, 0)->isSelected());
    // Another group's highlight stays.
    EXPECT_EQ(bar->highlightedItem(0), 5);

    // A new layout shows the descriptions' highlights again and opens the chosen group.
    bar->setNeedsLayout();
    render();
    EXPECT_EQ(bar->highlightedItem(1), 0);
    EXPECT_EQ(bar->itemButton(1, 0)->backgroundColor(), UIColor::white());
    EXPECT_EQ(bar->itemButton(1, 3)->backgroundColor(), UIColor::clear());
    // At 360 group 1 is back on the right, which means the layout has opened group 0 and not the
    // group the user had tapped.
    EXPECT_EQ(containerX(*bar, 1), 360);
}

// Leaving the window and coming back lays nothing out again: the group the user opened stays
// open, its highlight and its strip's page as the user left them.
TEST_F(CustomToolBarTest, AReturnToTheWindowKeepsTheOpenedGroupAndItsHighlight)
{
    const auto bar = makeBar({0, 285, 480, 35}, chartToolBarGroups());
    tapCentre(*bar->groupButton(1));
    loop().advance(CustomToolBar::kOpenSeconds);
    tapCentre(*bar->itemButton(1, 3));
    tapCentre(*bar->flipButton(1, true));
    loop().advance(1);
    const double page = bar->groupStrip(1)->contentOffset().x;
    // Makes sure the flip really left the first page; at offset 0 the comparison at the end would
    // prove nothing.
    ASSERT_GT(page, 0);
    // Draws what the taps left due, so the bar leaves the window with no work pending that could
    // be mistaken for a new layout on its return.
    render();

    bar->removeFromSuperview();
    render();
    window->addSubview(bar);
    render();
    EXPECT_EQ(containerX(*bar, 0), 0);
    EXPECT_EQ(containerX(*bar, 1), 60);
    EXPECT_EQ(containerX(*bar, 2), 420);
    EXPECT_EQ(bar->highlightedItem(1), 3);
    EXPECT_EQ(bar->itemButton(1, 3)->backgroundColor(), UIColor::white());
    EXPECT_EQ(bar->groupStrip(1)->contentOffset().x, page);
}

// Highlights set while a layout is due (before the first one, or after new descriptions) are what
// that layout shows, the cleared ones included; the strip opens at the highlighted item's page.
TEST_F(CustomToolBarTest, HighlightsSetWhileALayoutIsDueSurviveIt)
{
    // Not made by makeBar, which renders before returning: the highlights here must be set before
    // the first layout.
    auto bar = std::make_shared<CustomToolBar>(Rect{0, 285, 480, 35}, nullptr);
    describeGroups(*bar, chartToolBarGroups());
    bar->setSelBtnStatus(0, 7);
    bar->setSelBtnStatus(2, 1);
    window->addSubview(bar);
    render();
    EXPECT_EQ(bar->highlightedItem(0), 7);
    EXPECT_EQ(bar->itemButton(0, 7)->backgroundColor(), UIColor::white());
    EXPECT_EQ(bar->itemButton(0, 5)->backgroundColor(), UIColor::clear());
    // Four items a page: item 7 is on the second.
    EXPECT_EQ(bar->groupStrip(0)->frame().width, 240);
    // The other two group buttons take 120 of the 480 points, this group's own 60 and its flip
    // buttons 60, which leaves 240. Item 7 is on page 7 / 4 = 1, so the strip opens at 240.
    EXPECT_EQ(bar->groupStrip(0)->contentOffset().x, 240);
    EXPECT_EQ(bar->highlightedItem(2), 1);

    // Describing the groups again makes another layout due. Now one highlight is moved and one is
    // cleared with -1, and the description must not bring the cleared one back.
    describeGroups(*bar, chartToolBarGroups());
    bar->setSelBtnStatus(1, 4);
    bar->setSelBtnStatus(2, -1);
    render();
    EXPECT_EQ(bar->highlightedItem(1), 4);
    EXPECT_EQ(bar->highlightedItem(2), -1);
    for (int item = 0; item < 3; ++item) {
        EXPECT_FALSE(bar->itemButton(2, item)->isSelected()) << item;
    }
}

// The bar has groups 0 to 2, so 3 and -1 lie just outside on either side and must leave the stored
// highlights alone.
TEST_F(CustomToolBarTest, HighlightOutsideTheGroupsChangesNothing)
{
    const auto bar = makeBar({0, 285, 480, 35}, chartToolBarGroups());
    bar->setSelBtnStatus(3, 0);
    bar->setSelBtnStatus(-1, 0);
    EXPECT_EQ(bar->highlightedItem(0), 5);
    // An item the group does not have: none highlighted, the stored index kept.
    bar->setSelBtnStatus(0, 20);
    EXPECT_EQ(bar->highlightedItem(0), 5);
    // The old item loses its white background even though highlightedItem still returns its index,
    // so the two can differ after such a call.
    EXPECT_EQ(bar->itemButton(0, 5)->backgroundColor(), UIColor::clear());
}

// The item's tag is the group's first tag plus its index, 200 + 1 = 201, while the begin tags are
// supplied separately. With 0 listed the tap is reported under 0; with an empty list it is
// reported under -1.
TEST_F(CustomToolBarTest, ItemOutsideEveryGroupStillReachesTheDelegate)
{
    struct Case {
        std::vector<int> beginTags;
        int expectedBeginTag;
    };
    const Case cases[] = {{{0}, 0}, {{}, -1}};
    for (const Case& c : cases) {
        const auto bar = makeBar({0, 285, 480, 35}, {{"周期", 0, 10, items(3), -1}});
        // Drops the description makeBar gave, so the begin tags no longer follow from the group
        // and can be set apart from it.
        bar->clearData();
        bar->addDicObject({"指标", 200, 10, items(3), -1}, 0);
        bar->addBeginTagObjectsFromArray(c.beginTags);
        bar->setNeedsDisplay();
        render();
        // The recorder is shared by the cases, so the earlier case's tap must not remain in the
        // list compared below.
        taps.items.clear();
        tapCentre(*bar->itemButton(0, 1));
        EXPECT_EQ(taps.items, (std::vector<ToolBarTaps::ItemTap>{{201, c.expectedBeginTag}}));
        bar->removeFromSuperview();
    }
}

}  // namespace
