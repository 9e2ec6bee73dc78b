/*
 * Checks the 45-point quote bar and its fund form through their frames, texts, button presses and
 * pixels. showBar draws the bar once before handing it over, so tests start from a laid-out
 * container. A later draw hides the arrow again, so a test that wants it on screen shows it after
 * the bar's last draw.
 */
#include "Market/CustomClasses/MinuteInfoBar.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "Util/Util.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

namespace {

// The order matters to fill, which uses one index for these pairs and for its names and values.
constexpr InfoPair kPairs[] = {
    InfoPair::First, InfoPair::Second, InfoPair::Third, InfoPair::Fourth};

class Owner : public InfoBarExOperation {
public:
    void InfoBarBtnClick(UIButton& button) override { pressed.push_back(button.tag()); }
    std::vector<int> pressed;
};

class MinuteInfoBarExTest : public DrawnViewTest {
protected:
    // The bar type is a parameter, so both forms get the same frame, 20 points down the screen.
    template <typename Bar> std::shared_ptr<Bar> showBar()
    {
        auto bar = std::make_shared<Bar>(Rect{0, 0, 320, 45}, nullptr);
        bar->setFrame({0, 20, 320, 45});
        window->addSubview(bar);
        host.render();
        return bar;
    }
    static void fill(MinuteInfoBarEx& bar)
    {
        bar.setPriceBGImage(UIImage::imageNamed("BG_UP_H45.png"));
        bar.setPriceVal("10.25");
        bar.setZDFVal("+0.15 +1.49%");
        const char* names[] = {"今开:", "换手:", "最高:", "最低:"};
        const char* values[] = {"10.08", "0.52%", "10.31", "10.02"};
        // The bound must match the length of kPairs and of both text arrays.
        for (size_t i = 0; i < 4; ++i) {
            bar.setLabelNameText(kPairs[i], names[i]);
            bar.setLabelValText(kPairs[i], values[i]);
            bar.setLabelValTextColor(kPairs[i], {1, 0.2f, 0.2f, 1});
        }
    }
    static size_t countIn(const UIView& container, const UIView& view)
    {
        size_t count = 0;
        for (const auto& subview : container.subviews()) {
            // Compares addresses among direct children only: a view nested deeper counts as 0, and
            // another label with the same text is not mistaken for this one.
            count += subview.get() == &view ? 1 : 0;
        }
        return count;
    }
    static size_t imageViewsIn(const UIView& container)
    {
        size_t count = 0;
        for (const auto& subview : container.subviews()) {
            // The cast also accepts classes derived from UIImageView.
            count += dynamic_cast<const UIImageView*>(subview.get()) != nullptr ? 1 : 0;
        }
        return count;
    }
};

TEST_F(MinuteInfoBarExTest, OnlyUpAndDownShowTheArrow)
{
    auto bar = showBar<MinuteInfoBarEx>();
    // One bar goes through all the cases, so their order counts. Up comes again after Down to show
    // that the half turn is undone, and the values 3 and -1, which lie outside the three named
    // ones used here, must hide an arrow that was showing.
    const struct {
        PriceArrow arrow;
        bool shown;
        double angle;
    } cases[] = {
        {PriceArrow::Up, true, 0},
        {PriceArrow::Hidden, false, 0},
        {PriceArrow::Down, true, std::numbers::pi},
        {static_cast<PriceArrow>(3), false, 0},
        {PriceArrow::Up, true, 0},
        {static_cast<PriceArrow>(-1), false, 0},
    };
    for (const auto& c : cases) {
        bar->showPriceArrow(c.arrow);
        EXPECT_EQ(!bar->arrowView().isHidden(), c.shown) << int(c.arrow);
        // The rotation of a hidden arrow is left open.
        if (c.shown) {
            EXPECT_EQ(bar->arrowView().transform(), CGAffineTransform::makeRotation(c.angle))
                << int(c.arrow);
        }
    }
}

TEST_F(MinuteInfoBarExTest, ARedrawKeepsOneSetOfContentAndHidesTheArrow)
{
    auto bar = showBar<MinuteInfoBarEx>();
    fill(*bar);
    bar->showPriceArrow(PriceArrow::Up);
    // Asks for a second draw, the first having happened in showBar. Had it added its views on top
    // of the old ones, the container would hold more than 15.
    bar->setNeedsDisplay();
    host.render();
    const UIView& container = bar->container();
    EXPECT_EQ(container.subviews().size(), 15u);
    EXPECT_EQ(imageViewsIn(container), 3u);  // price background, name strip, arrow
    EXPECT_EQ(countIn(container, bar->priceLabel()), 1u);
    for (InfoPair pair : kPairs) {
        EXPECT_EQ(countIn(container, bar->valueLabel(pair)), 1u);
    }
    // The arrow was showing before the redraw, so a caller has to show it again after each draw.
    EXPECT_TRUE(bar->arrowView().isHidden());
}

TEST_F(MinuteInfoBarExTest, PriceButtonsAndPairsSitInTheirColumns)
{
    auto bar = showBar<MinuteInfoBarEx>();
    const double f = StandardFonts::GetSysFontHeight2(14);
    // The rows keep 2 points off the bar's middle at 22.5. The upper one ends at 20.5, so with a
    // line of 16 it starts at 4.5; the lower one starts at 24.5.
    const double upper = 22.5 - f - 2;
    const double lower = 24.5;
    // The price leaves one line free at the bottom for the change label, which itself ends 2
    // points above the bar's edge.
    EXPECT_EQ(bar->priceLabel().frame(), (Rect{16, 0, 94, 45 - f}));
    EXPECT_EQ(bar->changeLabel().frame(), (Rect{5, 45 - f - 2, 105, f}));
    EXPECT_EQ(bar->viewWithTag(MinuteInfoBarEx::kNextPageTag)->frame(), (Rect{291, 0, 40, 45}));
    EXPECT_EQ(bar->priceBackgroundView().frame(), (Rect{0, 0, 110, 46}));
    // The second column is the first moved right by 88: 131 becomes 219 and 164 becomes 252. A
    // value starts 33 points after its name, so the name's box of 36 reaches 3 points into it.
    const struct {
        InfoPair pair;
        Rect name;
        Rect value;
    } cases[] = {
        {InfoPair::First, {131, upper, 36, f}, {164, upper, 60, f}},
        {InfoPair::Second, {219, upper, 36, f}, {252, upper, 60, f}},
        {InfoPair::Third, {131, lower, 36, f}, {164, lower, 60, f}},
        {InfoPair::Fourth, {219, lower, 36, f}, {252, lower, 60, f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bar->nameLabel(c.pair).frame(), c.name) << int(c.pair);
        EXPECT_EQ(bar->valueLabel(c.pair).frame(), c.value) << int(c.pair);
    }
}

TEST_F(MinuteInfoBarExTest, TheFundFormShowsTheValueAndTwoPairsInOneRow)
{
    auto bar = showBar<FundMinuteInfoBarEx>();
    const UIView& container = bar->container();
    EXPECT_EQ(bar->priceLabel().frame(), (Rect{5, 0, 80, 45}));
    EXPECT_EQ(bar->priceLabel().textAlignment(), TextAlignment::Left);
    EXPECT_EQ(bar->viewWithTag(MinuteInfoBarEx::kNextPageTag)->frame(), (Rect{289, 0, 40, 45}));
    EXPECT_EQ(bar->nameLabel(InfoPair::Third).frame(), (Rect{109, 0, 40, 42}));
    EXPECT_EQ(bar->valueLabel(InfoPair::Third).frame(), (Rect{149, 0, 55, 42}));
    EXPECT_EQ(bar->nameLabel(InfoPair::Fourth).frame(), (Rect{209, 0, 40, 42}));
    EXPECT_EQ(bar->valueLabel(InfoPair::Fourth).frame(), (Rect{249, 0, 55, 42}));
    // Labels this form does not use still exist and can be asked for; they are just not in the
    // container.
    EXPECT_EQ(countIn(container, bar->changeLabel()), 0u);
    EXPECT_EQ(countIn(container, bar->nameLabel(InfoPair::First)), 0u);
    EXPECT_EQ(countIn(container, bar->valueLabel(InfoPair::Second)), 0u);
    EXPECT_EQ(bar->valueLabel(InfoPair::Third).font(), UIFont::system(15));
    EXPECT_EQ(bar->nameLabel(InfoPair::Fourth).font(), UIFont::boldSystem(15));
}

TEST_F(MinuteInfoBarExTest, ClearingKeepsTheFixedNames)
{
    auto bar = showBar<MinuteInfoBarEx>();
    fill(*bar);
    // The arrow is shown first, so finding it hidden afterwards is the work of clearViewData.
    bar->showPriceArrow(PriceArrow::Down);
    bar->clearViewData();
    EXPECT_EQ(bar->BGImg(), UIImage::imageNamed("BG_Equal_H45.png"));
    EXPECT_TRUE(bar->arrowView().isHidden());
    EXPECT_EQ(bar->priceLabel().text(), "");
    EXPECT_EQ(bar->changeLabel().text(), "");
    EXPECT_EQ(bar->nameLabel(InfoPair::First).text(), "今开:");
    // The second pair is the exception: clearing empties its name along with its value, while the
    // other three names stay.
    EXPECT_EQ(bar->nameLabel(InfoPair::Second).text(), "");
    EXPECT_EQ(bar->nameLabel(InfoPair::Third).text(), "最高:");
    EXPECT_EQ(bar->nameLabel(InfoPair::Fourth).text(), "最低:");
    for (InfoPair pair : kPairs) {
        EXPECT_EQ(bar->valueLabel(pair).text(), "") << int(pair);
    }
}

TEST_F(MinuteInfoBarExTest, PageButtonsReachTheOwnerWithThemselves)
{
    auto bar = showBar<MinuteInfoBarEx>();
    {
        Owner gone;
        // The owner dies with the block while still attached. The tap after it must neither reach
        // it nor be kept for the next owner, whose list holds just the two later presses.
        bar->attach(&gone);
    }
    host.tap({120, 42});
    Owner owner;
    bar->attach(&owner);
    // x 120 lies in the gap between the price column, which ends at 110, and the first name at
    // 131; 305 lies in the next button, which starts at 291.
    host.tap({120, 42});
    host.tap({305, 42});
    EXPECT_EQ(owner.pressed,
        (std::vector<int>{MinuteInfoBarEx::kPreviousPageTag, MinuteInfoBarEx::kNextPageTag}));
}

TEST_F(MinuteInfoBarExTest, BothFormsOnScreen)
{
    auto bar = showBar<MinuteInfoBarEx>();
    auto fund = std::make_shared<FundMinuteInfoBarEx>(Rect{0, 0, 320, 45}, nullptr);
    fund->setFrame({0, 100, 320, 45});
    window->addSubview(fund);
    // Both bars are drawn before anything is filled in. Were a draw of the bar still pending at
    // the final render, it would hide the arrow shown below.
    host.render();
    fill(*bar);
    bar->showPriceArrow(PriceArrow::Up);
    fund->setPriceVal("1.0523");
    fund->setLabelNameText(InfoPair::Third, "累计:");
    fund->setLabelValText(InfoPair::Third, "3.2150");
    fund->setLabelNameText(InfoPair::Fourth, "涨幅:");
    fund->setLabelValText(InfoPair::Fourth, "+0.35%");
    const Surface& screen = host.render();
    saveScreenshotForReview("minute-info-bars");
    SavePictureOnFailure keep(screen);
    // The rising background fills the price column, the arrow is white at its left.
    const Surface::Pixel background = screen.pixel(100, 22);
    // The point is 2 points below the bar's top edge, above the price text. The limits are loose
    // so that shading in the image does not matter.
    EXPECT_GT(background.red, 150);
    EXPECT_LT(background.green, 80);
    EXPECT_FALSE(inkBounds(screen, 2, 20, 18, 65).empty());
    const Surface::Pixel arrow = screen.pixel(10, 20 + 10);
    // Green tells the white arrow from the background, whose green was just found to be under 80.
    EXPECT_GT(arrow.green, 200);
}

}  // namespace
