/*
 * Drives a paging strip of titled buttons through a headless host and checks page arithmetic,
 * arrow stepping, highlighting and tap reports, then a scroll view that takes its size from its
 * content. The fixture puts the bar in a key window 64 points down, so a tap or pixel in window
 * coordinates adds that offset to a position in the bar. The shared application object is reset
 * before and after each bar case, and a render precedes taps and pixel reads so that the layout
 * they depend on exists.
 */
#include "Market/CustomClasses/ScrollViewToolBar.h"

#include "Host/HeadlessHost.h"
#include "Market/CustomClasses/ScrollView.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kBarTop = 64;

// Count must lie between 0 and 10, the length of the table, since the range is taken by pointer
// without a check.
std::vector<std::string> titles(int count)
{
    const char* names[] = {"沪深A股", "上证A股", "深证A股", "中小板", "创业板", "上证B股",
        "深证B股", "沪深基金", "港股", "债券"};
    return {names, names + count};
}

class Recorder : public ScrollViewToolBarOperation {
public:
    void scrollToolBarItemClick(UIButton& item, int barType) override
    {
        items.emplace_back(item.tag(), barType);
    }
    void scrollToolBarBtnClick(UIButton& button, int buttonIndex) override
    {
        buttons.emplace_back(button.tag(), buttonIndex);
    }
    std::vector<std::pair<int, int>> items, buttons;
};

class ScrollViewToolBarTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        UIApplication::sharedApplication().reset();
        window->makeKeyAndVisible();
        bar = std::make_shared<ScrollViewToolBar>(Rect{0, kBarTop, 320, 31}, nullptr);
        window->addSubview(bar);
    }
    void TearDown() override
    {
        UIApplication::sharedApplication().reset();
        EngineTest::TearDown();
    }

    // As the list screens set their bar up: no fixed buttons, an item width, then the titles.
    void setUpAsAList(int itemWidth, int count)
    {
        bar->setBtn1Hidden(true);
        bar->setBtn2Hidden(true);
        bar->setItemWidthInBar(itemWidth);
        bar->attach(&recorder);
        bar->setScrollBarItems(titles(count));
        bar->setScrollBarFrame();
        bar->setNeedsDisplay();
        host.render();
    }
    double offsetX() const { return bar->getScrollBarObject().contentOffset().x; }
    // The arrow's frame is in the bar's coordinates. The bar starts at x 0, so only y needs the
    // shift by kBarTop. The main loop then runs on for a second, so callers read the offset after
    // the tap has taken effect.
    void tapArrow(const UIButton& arrow)
    {
        const Rect frame = arrow.frame();
        host.tap({frame.x + frame.width / 2, kBarTop + frame.y + frame.height / 2});
        RunLoop::main().advance(1);
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    std::shared_ptr<ScrollViewToolBar> bar;
    Recorder recorder;
    HeadlessHost host;
};

TEST_F(ScrollViewToolBarTest, PagesHoldWholeItemsAndTheContentIsWholePagesWide)
{
    struct Case {
        int itemWidth, count;
        double contentWidth;
    };
    // With 65 wide items a 260 wide strip holds 4, so 9 titles take 3 pages: 3 * 260 = 780. Items
    // of 80 fit 3 times into 260; the 20 points left over still belong to the page, which keeps
    // the content at 260.
    const Case cases[] = {
        {65, 9, 780},
        {65, 8, 520},
        {65, 0, 0},
        {80, 3, 260},
        // No width, or one wider than the strip: one item a page, never none.
        {0, 9, 9 * 260},
        {-5, 2, 520},
        {400, 3, 780},
    };
    for (const Case& c : cases) {
        setUpAsAList(c.itemWidth, c.count);
        // An arrow 30 wide at each end leaves 320 - 60 = 260.
        EXPECT_EQ(bar->getScrollBarFrame(), (Rect{30, 0, 260, 31})) << c.itemWidth;
        EXPECT_EQ(bar->getScrollBarObject().contentSize().width, c.contentWidth)
            << "width " << c.itemWidth << ", " << c.count << " titles";
        EXPECT_EQ(int(bar->itemButtons().size()), c.count);
    }
}

TEST_F(ScrollViewToolBarTest, ArrowsStepAPageAndWrapAtEitherEnd)
{
    setUpAsAList(65, 9);
    // Three pages start at 0, 260 and 520, so the third step forward wraps to 0 and the first step
    // back from there goes to 520.
    const double expected[] = {260, 520, 0};
    for (double x : expected) {
        tapArrow(bar->nextPageButton());
        EXPECT_EQ(offsetX(), x);
    }
    tapArrow(bar->previousPageButton());
    EXPECT_EQ(offsetX(), 520);
    tapArrow(bar->previousPageButton());
    EXPECT_EQ(offsetX(), 260);

    // Without titles there is no page to go to.
    setUpAsAList(65, 0);
    // The steps above left the strip at 260. It is put back by hand, so the 0 expected at the end
    // means that neither tap moved it.
    bar->setScrollBarContentsOffset({0, 0}, false);
    tapArrow(bar->nextPageButton());
    tapArrow(bar->previousPageButton());
    EXPECT_EQ(offsetX(), 0);
}

// An item's page is worked out from the strip as laid out for the bar's size, not from the strip
// before the layout (a new bar's, or the one of the bar's size before a turn).
TEST_F(ScrollViewToolBarTest, AnItemsPageIsOneOfTheLaidOutStrip)
{
    struct Case {
        double barWidth;
        int itemWidth, item;
        double offset;
    };
    // Upright the strip is 260 wide, four items of 65 a page; turned 420, six of 70.
    const Case cases[] = {
        {320, 65, 6, 260},
        {320, 65, 0, 0},
        {320, 65, 9, 520},
        {480, 70, 5, 0},
        {480, 70, 9, 420},
        {320, 65, 5, 260},
    };
    bar->setBtn1Hidden(true);
    bar->setBtn2Hidden(true);
    bar->setScrollBarItems(titles(10));
    for (const Case& c : cases) {
        bar->setFrame({0, kBarTop, c.barWidth, 31});
        bar->setItemWidthInBar(c.itemWidth);
        // Nothing is rendered between the new frame and this call, so the call itself has to work
        // with the new layout.
        bar->showPageOfItem(c.item);
        EXPECT_EQ(offsetX(), c.offset) << "item " << c.item << " of a bar " << c.barWidth;
        host.render();
        EXPECT_EQ(offsetX(), c.offset) << "item " << c.item << " of a bar " << c.barWidth;
    }
}

TEST_F(ScrollViewToolBarTest, TheSelectedItemIsAPillBetweenPlainNeighbours)
{
    setUpAsAList(80, 4);
    bar->setHighlightSelectedItem(2);
    const auto& items = bar->itemButtons();
    ASSERT_EQ(items.size(), 4u);
    // The pill is inset 5 points above and below, 31 - 10 = 21, and half of that is its radius.
    // Plain neighbours reach a point past their slot on either side: item 1 spans 79 to 161 for a
    // slot of 80 to 160.
    EXPECT_EQ(items[2]->frame(), (Rect{160, 5, 80, 21}));
    EXPECT_EQ(items[2]->layer().cornerRadius(), 10.5);
    EXPECT_EQ(items[2]->backgroundColor(), UIColor::white());
    EXPECT_EQ(items[2]->titleLabel().font(), UIFont::boldSystem(13));
    EXPECT_EQ(items[1]->frame(), (Rect{79, 0, 82, 31}));
    EXPECT_EQ(items[3]->frame(), (Rect{239, 0, 82, 31}));
    EXPECT_EQ(items[1]->backgroundColor(), UIColor::clear());
    EXPECT_EQ(items[1]->titleLabel().font(), UIFont::boldSystem(14));

    // A redraw rebuilds the buttons and keeps the choice; an index outside leaves all plain.
    bar->setNeedsDisplay();
    const Surface& picture = host.render();
    SavePictureOnFailure keep(picture);
    saveScreenshotForReview("scroll-view-toolbar");
    EXPECT_EQ(bar->itemButtons()[2]->frame(), (Rect{160, 5, 80, 21}));
    // The pill's white beside its title, in window coordinates (the strip starts at 30).
    EXPECT_EQ(picture.pixel(30 + 164, int(kBarTop) + 15), (Surface::Pixel{255, 255, 255, 255}));
    EXPECT_NE(picture.pixel(30 + 84, int(kBarTop) + 15), (Surface::Pixel{255, 255, 255, 255}));
    bar->setHighlightSelectedItem(9);
    for (const auto& item : bar->itemButtons())
        EXPECT_EQ(item->backgroundColor(), UIColor::clear());
}

TEST_F(ScrollViewToolBarTest, TapsReportTheItemTagAndBarAndFixedButtonsTheirIndex)
{
    bar->setItemWidthInBar(65);
    bar->attach(&recorder);
    bar->setScrollBarType(7);
    bar->setBarButtonTagBeginPos(100);
    bar->setBtn1Title("自选", 4);
    bar->setBtn2Title("更多", ScrollViewToolBar::kNoIndex);
    bar->setScrollBarItems(titles(5));
    bar->setScrollBarFrame();
    host.render();
    // Both fixed buttons shown: 40 wide each, then the previous arrow, then the strip.
    EXPECT_EQ(bar->getScrollBarFrame(), (Rect{110, 0, 180, 31}));
    // Two buttons and an arrow end at 40 + 40 + 30 = 110; the next arrow takes 30 more off the
    // right, leaving 180 for the strip.
    EXPECT_EQ(bar->previousPageButton().frame(), (Rect{80, 0, 30, 31}));

    host.tap({20, kBarTop + 15});
    host.tap({60, kBarTop + 15});
    // 30 points into the second item, whose tag is the begin position plus its index: 100 + 1 =
    // 101.
    host.tap({110 + 65 + 30, kBarTop + 15});
    RunLoop::main().advance(0.5);
    // Only the first tap is recorded: the second button carries kNoIndex and reports nothing.
    EXPECT_EQ(recorder.buttons, (std::vector<std::pair<int, int>>{{0, 4}}));
    EXPECT_EQ(recorder.items, (std::vector<std::pair<int, int>>{{101, 7}}));
}

TEST(ScrollViewTest, TheContentSizeFollowsWhatTheContentReports)
{
    // Content that resizes itself and then tells its container. container_ is null until
    // attachSizeOperation has been called, so grow may only run after the view was added.
    class GrowingView : public UIView, public ScrollViewSizeReporter {
    public:
        using UIView::UIView;
        void attachSizeOperation(ScrollViewSizeInterface* container) override
        {
            container_ = container;
        }
        void grow(double height)
        {
            setFrame({0, 0, frame().width, height});
            container_->onReSize(frame());
        }

    private:
        ScrollViewSizeInterface* container_ = nullptr;
    };
    ScrollView container({0, 0, 320, 400});
    auto content = std::make_shared<GrowingView>(Rect{0, 0, 320, 300});
    container.addView(content);
    EXPECT_EQ(container.contentSize(), (Size{320, 300}));
    EXPECT_EQ(content->superview(), &container);
    content->grow(900);
    EXPECT_EQ(container.contentSize(), (Size{320, 900}));
    EXPECT_TRUE(container.scrollsToTop());

    // A view that does not report keeps the size it was added with.
    container.addView(std::make_shared<UIView>(Rect{0, 0, 320, 50}));
    EXPECT_EQ(container.contentSize(), (Size{320, 50}));
}

}  // namespace
