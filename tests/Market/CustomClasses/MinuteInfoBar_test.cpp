/*
 * Checks the 30-point quote bars and the price badge inside them, from recorded drawing operations
 * up to rendered pixels. Quote tests write records straight into the shared DataEngine and then
 * call a response method, which reads the engine and fills the labels. The response calls pass
 * null, so whatever the labels show comes from the engine's records.
 */
#include "Market/CustomClasses/MinuteInfoBar.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/CustomClasses/Gdip.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = RecordingContext::Kind;

class Owner : public InfoBarOperation {
public:
    void InfoBarClick(UIButton& button, int32_t buttonIndex, int32_t button2Index) override
    {
        // An entry reads tag, first number, second number, so "0:7,9" is the button with tag 0
        // sending 7 and 9.
        heard.push_back(std::to_string(button.tag()) + ":" + std::to_string(buttonIndex) + "," +
            std::to_string(button2Index));
    }
    std::vector<std::string> heard;
};

// The filled arrow's points, in the order drawn.
std::vector<Point> arrowPoints(const RecordingContext& context)
{
    // Stays empty when no path was drawn, which is how the badge test recognises a missing arrow.
    std::vector<Point> points;
    for (const auto& op : context.operations()) {
        if (op.kind == Kind::MoveTo || op.kind == Kind::LineTo) {
            points.push_back(op.points.at(0));
        }
    }
    return points;
}

bool contains(const UIView& container, const UIView& view)
{
    // Compares addresses among direct children, so a label that exists but was left out of the
    // container is not found.
    for (const auto& subview : container.subviews()) {
        if (subview.get() == &view) {
            return true;
        }
    }
    return false;
}

class MinuteInfoBarTest : public DrawnViewTest {
protected:
    // The top is a parameter so that several bars can stand below one another in one window.
    template <typename Bar> std::shared_ptr<Bar> showBar(double top = 20)
    {
        auto bar = std::make_shared<Bar>(Rect{0, 0, 320, 30}, nullptr);
        bar->setFrame({0, top, 320, 30});
        window->addSubview(bar);
        host.render();
        return bar;
    }
    static void holdStockQuote()
    {
        DataEngine& engine = DataEngine::Instance();
        // Fresh records replace whatever the engine held, so no field of an earlier quote shows
        // through.
        EngineInternals::security(engine).securitystaticlist = std::make_shared<SecurityStatic>();
        EngineInternals::security(engine).securitystaticlist->type = 1;
        EngineInternals::security(engine).securitystaticlist->median = 2;
        EngineInternals::security(engine).stk_dynamic = std::make_shared<Stkdynamic>();
        // The new price is 15 above the last close, which gives the rising direction that tests of
        // this quote rely on.
        EngineInternals::security(engine).stk_dynamic->newprice = 1025;
        EngineInternals::security(engine).stk_dynamic->lastclose = 1010;
    }
};

TEST_F(MinuteInfoBarTest, TheBadgeArrowFollowsTheDirectionUnlessThereIsNoPrice)
{
    // The badge needs no window here, as it is drawn into a recording context.
    MinuteInfoPriceLabel badge;
    badge.setFrame({0, 0, 107, 27});
    badge.setText("10.25");
    const Size text = Gdip::getDspStringSize("10.25", UIFont::boldSystem(20));
    // Text and a 15-point strip for the arrow are centred as one block and cut to whole points: a
    // text 50 wide gives (107 - 65) / 2 = 21.
    const double x0 = int((107 - text.width - 15) / 2);
    const double y0 = int((27 - text.height) / 2 + 5);
    const double tail = y0 + text.height - 10;
    // The level where the head of the falling arrow is widest, 5 points above its tip at tail. The
    // rising arrow mirrors this, with its tip at y0 and its widest level at y0 + 5.
    const double b = y0 + text.height - 15;
    // Only the sign of the number picks the arrow's direction. Zero draws none, and neither does
    // the text "--", even with a positive number.
    const struct {
        const char* text;
        int32_t nzf;
        std::vector<Point> arrow;
    } cases[] = {
        {"10.25", 3,
            {{x0, y0 + 5}, {x0 + 6, y0}, {x0 + 11, y0 + 5}, {x0 + 8, y0 + 5}, {x0 + 8, tail},
                {x0 + 3, tail}, {x0 + 3, y0 + 5}}},
        {"10.25", -3,
            {{x0, b}, {x0 + 6, tail}, {x0 + 11, b}, {x0 + 8, b}, {x0 + 8, y0}, {x0 + 3, y0},
                {x0 + 3, b}}},
        {"10.25", 0, {}},
        {"--", 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.nzf));
        badge.setText(c.text);
        badge.setZFVal(c.nzf);
        const RecordingContext drawn = record(badge);
        EXPECT_EQ(arrowPoints(drawn), c.arrow);
        const auto texts = drawn.operations(Kind::Text);
        // Stops the test here if the count is off, because the first entry is read next.
        ASSERT_EQ(texts.size(), 1u);
        const double width = Gdip::getDspStringSize(c.text, UIFont::boldSystem(20)).width;
        // Without an arrow the text is centred alone; with one it starts 15 points after the
        // arrow's left edge.
        const double left = c.arrow.empty() ? int((107 - width) / 2) : x0 + 15;
        EXPECT_EQ(texts[0].rect.x, left);
        EXPECT_EQ(texts[0].color, UIColor::white());
    }
}

TEST_F(MinuteInfoBarTest, EachFormPlacesItsLabelsAndButtonsOnceOverRedraws)
{
    auto base = showBar<MinuteInfoBar>();
    auto stock = showBar<StockMinuteInfoBar>(60);
    auto futures = showBar<FutureMinuteInfoBar>(100);
    auto futuresTwo = showBar<FutureMinuteInfoBar>(140);
    // Comes after the first draw, so the two-button layout appears with the redraw requested
    // below.
    futuresTwo->setBtn2Hidden(false);
    auto fund = showBar<FundMinuteInfoBar>(180);
    for (MinuteInfoBar* bar : std::initializer_list<MinuteInfoBar*>{
             base.get(), stock.get(), futures.get(), futuresTwo.get(), fund.get()}) {
        // Every form is drawn a second time, so that views added twice would show up in the
        // counts.
        bar->setNeedsDisplay();
    }
    host.render();
    // An empty optional means the label must not be in the container at all. A second button takes
    // the place of the change label, so the one-button and two-button futures forms both hold 5
    // views.
    const struct {
        const char* form;
        MinuteInfoBar* bar;
        size_t contents;
        std::optional<Rect> change;
        std::optional<Rect> changePercent;
        bool secondButton;
    } cases[] = {
        {"base", base.get(), 5, Rect{122, 0, 70, 30}, Rect{192, 0, 76, 30}, false},
        {"stock", stock.get(), 5, std::nullopt, Rect{122, 0, 90, 30}, true},
        {"futures", futures.get(), 5, Rect{122, 0, 70, 30}, Rect{192, 0, 76, 30}, false},
        {"futures, two buttons", futuresTwo.get(), 5, std::nullopt, Rect{192, 0, 90, 30}, true},
        {"fund", fund.get(), 3, std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const UIView& container = c.bar->container();
        EXPECT_EQ(container.subviews().size(), c.contents);
        EXPECT_EQ(c.bar->priceBadge().frame(), (Rect{3, 2, 107, 27}));
        EXPECT_EQ(contains(container, c.bar->changeLabel()), c.change.has_value());
        if (c.change) {
            EXPECT_EQ(c.bar->changeLabel().frame(), *c.change);
        }
        EXPECT_EQ(contains(container, c.bar->changePercentLabel()), c.changePercent.has_value());
        if (c.changePercent) {
            EXPECT_EQ(c.bar->changePercentLabel().frame(), *c.changePercent);
        }
        EXPECT_EQ(c.bar->button().frame(), (Rect{265, 0, 55, 30}));
        EXPECT_EQ(contains(container, c.bar->button2()), c.secondButton);
        if (c.secondButton) {
            // The second button ends at 265, exactly where the first begins.
            EXPECT_EQ(c.bar->button2().frame(), (Rect{205, 0, 60, 30}));
        }
    }
    // The divider inside a button is kept, not added again at each draw.
    const size_t buttonParts = stock->button().subviews().size();
    stock->setNeedsDisplay();
    host.render();
    EXPECT_EQ(stock->button().subviews().size(), buttonParts);
    EXPECT_EQ(fund->priceBadge().backgroundColor(), UIColor::clear());
}

TEST_F(MinuteInfoBarTest, EitherButtonSendsBothNumbers)
{
    auto bar = showBar<StockMinuteInfoBar>();
    bar->setBtnTitle("F10", 7);
    bar->setBtn2Title("K线", 9);
    // Nobody is attached yet; this press must not turn up in the owner's list later.
    host.tap({290, 35});
    Owner owner;
    bar->attach(&owner);
    host.tap({290, 35});
    host.tap({235, 35});
    // Either press carries both numbers, so the owner tells the buttons apart by tag: x 290 hits
    // the first button, 235 the second.
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"0:7,9", "1:7,9"}));
    EXPECT_EQ(bar->btnTitle(), "F10");
    EXPECT_EQ(bar->button2().titleForState(UIControlStateNormal), "K线");
}

TEST_F(MinuteInfoBarTest, TheStockQuoteIsShownOnlyWhenTheSecurityIsHeld)
{
    auto bar = showBar<MinuteInfoBar>();
    bar->clearViewData();
    // Only the price record is filled in, without a static record for the security, so the
    // response must leave the bar as clearViewData left it.
    EngineInternals::security(DataEngine::Instance()).stk_dynamic = std::make_shared<Stkdynamic>();
    EngineInternals::security(DataEngine::Instance()).stk_dynamic->newprice = 1025;
    bar->responseDynamic(nullptr);
    EXPECT_EQ(bar->priceBadge().text(), "");
    EXPECT_EQ(bar->priceBadge().zfVal(), 0);
    EXPECT_EQ(bar->priceBadge().backgroundColor(), RecordFormat::kGrey);

    holdStockQuote();
    bar->responseDynamic(nullptr);
    Stkdynamic& quote = *EngineInternals::security(DataEngine::Instance()).stk_dynamic;
    // Texts and colours are compared with the quote's own methods, so the test follows their
    // formatting and does not repeat it.
    EXPECT_EQ(bar->priceBadge().text(), quote.getNewPriceStringEx());
    EXPECT_EQ(bar->priceBadge().backgroundColor(), quote.getNewPriceColorEx());
    EXPECT_EQ(bar->changeLabel().text(), quote.getZDStringEx());
    EXPECT_EQ(bar->changePercentLabel().text(), quote.getZFStringEx());
    EXPECT_EQ(bar->changePercentLabel().textColor(), quote.getZFColorEx());
    EXPECT_GT(bar->priceBadge().zfVal(), 0);

    // With the static record gone the next response resets the direction to 0 but leaves the old
    // price text standing.
    EngineInternals::security(DataEngine::Instance()).securitystaticlist.reset();
    bar->responseDynamic(nullptr);
    EXPECT_EQ(bar->priceBadge().zfVal(), 0);
    EXPECT_EQ(bar->priceBadge().text(), quote.getNewPriceStringEx());
}

TEST_F(MinuteInfoBarTest, TheFuturesFormShowsTheFuturesQuote)
{
    auto bar = showBar<FutureMinuteInfoBar>();
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::security(engine).securitystaticlist = std::make_shared<SecurityStatic>();
    // The futures form is fed through responseSecurityDynamic and the engine's
    // securitydynamiclist, not through the stock record used above.
    EngineInternals::security(engine).securitystaticlist->type = 7;
    engine.openFuturesContract("SCRB2501", "螺纹钢2501");
    auto quote = std::make_shared<SecurityDynamic>();
    quote->newprice = 3500;
    // The code must be the one just opened, so that the record belongs to the current contract.
    HeldSecurity::holdDynamic(engine, "SCRB2501", quote);
    // The last close comes from the static record here: 3500 against 3550 is a fall of 50, hence
    // the negative direction.
    EngineInternals::security(engine).securitystaticlist->lastclose = 3550;
    bar->responseSecurityDynamic(nullptr);
    EXPECT_EQ(
        bar->priceBadge().text(), engine.security().securitydynamiclist->getNewPriceStringEx());
    EXPECT_LT(bar->priceBadge().zfVal(), 0);
}

TEST_F(MinuteInfoBarTest, TheFundFormClearsToAnEmptyClearBadge)
{
    auto bar = showBar<FundMinuteInfoBar>();
    holdStockQuote();
    // Fills the badge first, so that clearing has a text and a colour to remove. This form goes
    // back to a clear background, where the base form turns grey.
    bar->responseDynamic(nullptr);
    bar->clearViewData();
    EXPECT_EQ(bar->priceBadge().text(), "");
    EXPECT_EQ(bar->priceBadge().backgroundColor(), UIColor::clear());
}

TEST_F(MinuteInfoBarTest, TheFormsOnScreen)
{
    // The engine must hold the quote before the bars are asked to respond.
    holdStockQuote();
    auto stock = showBar<StockMinuteInfoBar>();
    stock->setBtnTitle("F10", 0);
    stock->setBtn2Title("K线", 1);
    auto base = showBar<MinuteInfoBar>(60);
    base->setBtnTitle("资讯", 0);
    // The cast gives both list entries the same pointer type, without which the list's element
    // type could not be deduced.
    for (MinuteInfoBar* bar : {static_cast<MinuteInfoBar*>(stock.get()), base.get()}) {
        bar->responseDynamic(nullptr);
        bar->setNeedsDisplay();
    }
    const Surface& screen = host.render();
    saveScreenshotForReview("minute-info-bar-family");
    SavePictureOnFailure keep(screen);
    // The rising badge is red behind white text and arrow.
    const Surface::Pixel badge = screen.pixel(6, 24);
    // The point is 3 points in from the badge's left edge and 2 below its top, clear of the
    // centred arrow and text.
    EXPECT_GT(badge.red, 150);
    EXPECT_LT(badge.green, 100);
    EXPECT_FALSE(inkBounds(screen, 265, 20, 320, 50).empty());
}

}  // namespace
