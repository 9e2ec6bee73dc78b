/*
 * Drives the landscape navigation bar in a turned headless window: it compares frames, taps
 * controls, posts request notifications and moves the run loop on to fire the clock timer. Wall
 * clock, time zone and navigator are global, so the fixture pins them before a test and puts them
 * back afterwards. A test calls showBar first, since the helpers that reach into the bar
 * dereference it.
 */
#include "Market/CustomClasses/HorizontalViewNavToolBar.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/WallClock.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/SearchCounter.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "Util/Util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Owner : public HViewNavToolBarOperation {
public:
    void HViewNavToolBarSwitchAction(UISegmentedControl& control) override
    {
        heard.push_back("switch " + std::to_string(control.selectedSegmentIndex()));
    }
    void HViewNavToolBarPageAction(UIButton& button) override
    {
        heard.push_back("page " + std::to_string(button.tag()));
    }
    // Presses in the order they arrived, so one comparison checks the count, the order and the
    // sender.
    std::vector<std::string> heard;
};

class HorizontalViewNavToolBarTest : public DrawnViewTest {
protected:
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        WallClock::setTimeZone("Asia/Shanghai");
        // Comes after the time zone because setClock gives its time in local fields.
        setClock(9, 30, 10);
        ScreenNavigator::install(&navigator);
        host.rotate(UIInterfaceOrientation::LandscapeLeft);
        // The turn changes the screen's bounds, and the window has to take them on to hold a bar
        // 480 points wide.
        window->setFrame(UIScreen::mainScreen().bounds());
    }
    void TearDown() override
    {
        bar.reset();
        // The installed navigator is a member of this fixture, so the global pointer to it must be
        // cleared before the fixture is destroyed.
        ScreenNavigator::install(nullptr);
        WallClock::setNowForTesting(std::nullopt);
        WallClock::setTimeZone("");
        DrawnViewTest::TearDown();
    }
    static void setClock(int hour, int minute, int second)
    {
        WallClock::setNowForTesting(
            WallClock::fromLocal({2012, 3, 5, hour, minute, second, 1, 64}));
    }
    // A landscape bar below the status bar strip, as wide as the turned screen.
    void showBar(double height = 40)
    {
        bar = std::make_shared<HorizontalViewNavToolBar>(Rect{0, 0, 480, height}, nullptr);
        // The bar is built at the origin and then moved down 20 points. Control frames are
        // relative to the bar and leave that offset out, while tapBar adds it to reach screen
        // points.
        bar->setFrame({0, 20, 480, height});
        window->addSubview(bar);
    }
    UIView& pageButton(int tag) const { return *bar->viewWithTag(tag); }
    const UISegmentedControl& searchControl() const
    {
        return *ViewBase::findSubViewIn<UISegmentedControl>(bar.get(), 1);
    }
    // A tap at a point of the bar.
    void tapBar(Point point) { host.tap({point.x, 20 + point.y}); }

    std::shared_ptr<HorizontalViewNavToolBar> bar;
    SearchCounter navigator;
};

TEST_F(HorizontalViewNavToolBarTest, ControlsSitWhereTheLandscapeBarPutsThem)
{
    showBar();
    // The line height is measured, not written as a number, so the expected frames follow the
    // font. The two change labels meet at the bar's middle: one runs from 20 - f to 20, the other
    // from 20 down.
    const double f = StandardFonts::GetSysFontHeight2(14);
    const struct {
        const char* name;
        Rect frame;
        Rect expected;
    } cases[] = {
        {"switch", bar->switchControl().frame(), {2, 4, 84, 32}},
        {"price", bar->priceLabel().frame(), {88, 0, 80, 40}},
        {"change", bar->changeLabel().frame(), {168, 20 - f, 68, f}},
        {"change percent", bar->changePercentLabel().frame(), {168, 20, 68, f}},
        {"previous", pageButton(HorizontalViewNavToolBar::kPreviousPageTag).frame(),
            {226, 0, 30, 40}},
        {"name", bar->titleLabel().frame(), {246, 0, 133, 20}},
        {"code", bar->codeLabel().frame(), {246, 20, 133, f}},
        {"next", pageButton(HorizontalViewNavToolBar::kNextPageTag).frame(), {371, 0, 30, 40}},
        {"clock", bar->timeLabel().frame(), {394, 0, 44, 40}},
        {"search", searchControl().frame(), {437, 4, 42, 32}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.frame, c.expected) << c.name;
    }
    EXPECT_EQ(bar->activityView().center(), (Point{415, 20}));
    EXPECT_EQ(bar->changeLabel().textAlignment(), TextAlignment::Left);
    EXPECT_EQ(bar->priceLabel().textAlignment(), TextAlignment::Center);
    EXPECT_EQ(bar->switchControl().titleForSegmentAtIndex(0), "返回");
    EXPECT_EQ(bar->switchControl().titleForSegmentAtIndex(1), "分时");
}

TEST_F(HorizontalViewNavToolBarTest, AShortBarPutsTheChangeAtTheTop)
{
    // The change label would start at half the height minus one line, which for a bar of 20 is 10
    // - f. This makes sure that is negative, so the zero below can only come from clamping; a line
    // of 16 would give -6.
    ASSERT_GT(StandardFonts::GetSysFontHeight2(14), 10);
    showBar(20);
    EXPECT_EQ(bar->changeLabel().frame().y, 0);
}

TEST_F(HorizontalViewNavToolBarTest, PressesReachTheOwnerEveryTime)
{
    showBar();
    Owner owner;
    bar->attach(&owner);
    tapBar({65, 20});
    // The same segment is pressed twice on purpose. The switch covers x 2 to 86, so 65 falls in
    // its right half and 20 in its left.
    tapBar({65, 20});
    tapBar({20, 20});
    tapBar({241, 20});
    tapBar({386, 20});
    EXPECT_EQ(owner.heard,
        (std::vector<std::string>{"switch 1", "switch 1", "switch 0", "page 1", "page 2"}));
    // No segment stays selected after a press. If one did, a second press on it would be no change
    // of selection and would go unheard.
    EXPECT_EQ(bar->switchControl().selectedSegmentIndex(),
        UISegmentedControl::UISegmentedControlNoSegment);
    EXPECT_EQ(navigator.searchesOpened, 0);
    tapBar({458, 20});
    EXPECT_EQ(navigator.searchesOpened, 1);
}

TEST_F(HorizontalViewNavToolBarTest, WithoutAnOwnerOnlyTheSearchAnswers)
{
    showBar();
    {
        Owner gone;
        // This owner is destroyed at the end of the block while still attached, so the taps that
        // follow must not reach it.
        bar->attach(&gone);
    }
    for (Point point : {Point{65, 20}, Point{20, 20}, Point{241, 20}, Point{386, 20}}) {
        tapBar(point);
    }
    tapBar({458, 20});
    EXPECT_EQ(navigator.searchesOpened, 1);
}

TEST_F(HorizontalViewNavToolBarTest, ClearingKeepsNameCodeAndClock)
{
    showBar();
    bar->setNavTitle("浦发银行", "600000");
    bar->setPriceString("10.25", {1, 0, 0, 1});
    bar->setZDFString("+0.15", {1, 0, 0, 1});
    bar->setZFString("+1.49%", {1, 0, 0, 1});
    // Price and both changes are filled beforehand, so the empty texts below show that clearing
    // removed them.
    bar->clearViewData();
    EXPECT_EQ(bar->titleLabel().text(), "浦发银行");
    EXPECT_EQ(bar->codeLabel().text(), "600000");
    EXPECT_EQ(bar->timeLabel().text(), "09:30");
    EXPECT_EQ(bar->priceLabel().text(), "");
    EXPECT_EQ(bar->changeLabel().text(), "");
    EXPECT_EQ(bar->changePercentLabel().text(), "");
}

TEST_F(HorizontalViewNavToolBarTest, TheSpinnerTurnsWhileARequestIsOut)
{
    showBar();
    EXPECT_TRUE(bar->activityView().isHidden());
    EXPECT_FALSE(bar->activityView().isAnimating());
    // The bar is not called directly here; it hears of requests and responses through the
    // notification centre.
    NotificationCenter::defaultCenter().post("kRequestNotification");
    EXPECT_FALSE(bar->activityView().isHidden());
    EXPECT_TRUE(bar->activityView().isAnimating());
    NotificationCenter::defaultCenter().post("kResponseNotification");
    EXPECT_TRUE(bar->activityView().isHidden());
    EXPECT_FALSE(bar->activityView().isAnimating());
}

TEST_F(HorizontalViewNavToolBarTest, TheClockIsRewrittenEveryThirtySecondsAndStopsWithTheBar)
{
    showBar();
    EXPECT_EQ(bar->timeLabel().text(), "09:30");
    // The wall clock is already at 9:31, but the label keeps 09:30 until the timer fires, which
    // the advance to one second short of the interval confirms.
    setClock(9, 31, 5);
    RunLoop::main().advance(HorizontalViewNavToolBar::kClockInterval - 1);
    EXPECT_EQ(bar->timeLabel().text(), "09:30");
    RunLoop::main().advance(1);
    EXPECT_EQ(bar->timeLabel().text(), "09:31");
    bar->removeFromSuperview();
    // The window and the fixture each held the bar, so both references must go for it to be
    // destroyed. The advance and the post after this would run into a dead view if its timer or
    // observer were still registered.
    bar.reset();
    RunLoop::main().advance(HorizontalViewNavToolBar::kClockInterval * 3);
    NotificationCenter::defaultCenter().post("kRequestNotification");
}

TEST_F(HorizontalViewNavToolBarTest, TheBarOnScreen)
{
    showBar();
    bar->setNavTitle("浦发银行", "600000");
    bar->setPriceString("10.25", {1, 0.2f, 0.2f, 1});
    bar->setZDFString("+0.15", {1, 0.2f, 0.2f, 1});
    bar->setZFString("+1.49%", {1, 0.2f, 0.2f, 1});
    bar->setSwitchBtnTitle("K线");
    // Puts the spinner into the picture; its centre at x 415 lies inside the clock's box, 394 to
    // 438.
    NotificationCenter::defaultCenter().post("kRequestNotification");
    const Surface& screen = host.render();
    saveScreenshotForReview("landscape-navigation-bar");
    SavePictureOnFailure keep(screen);
    ASSERT_EQ(screen.width(), 480);
    // The price is drawn in its colour in its own box, the name in white in its.
    const InkBounds price = inkBounds(screen, 88, 20, 168, 60);
    EXPECT_FALSE(price.empty());
    // Looks through the title's box for the first nearly white pixel; screen rows 22 to 39 are
    // rows 2 to 19 of the bar. The limit of 240 skips the greyer edges of the glyphs. If nothing
    // matches, a default pixel is returned and the alpha check has to tell it apart.
    const Surface::Pixel nameInk = [&] {
        for (int y = 22; y < 40; ++y) {
            for (int x = 250; x < 375; ++x) {
                const Surface::Pixel p = screen.pixel(x, y);
                if (p.red > 240 && p.green > 240 && p.blue > 240) {
                    return p;
                }
            }
        }
        return Surface::Pixel{};
    }();
    EXPECT_EQ(nameInk.alpha, 255);
}

}  // namespace
