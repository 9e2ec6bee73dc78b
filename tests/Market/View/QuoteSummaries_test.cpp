/*
 * Checks two summary panels, one for stocks and indices and one for futures contracts, mainly by
 * the label and value texts they draw. Helpers put static data and quotes into the shared
 * DataEngine; the tests then call the matching response method, draw, and pair labels with values.
 * Kinds 0, 1 and 7 stand for index, stock and contract. Pixel checks cover what texts cannot show,
 * such as glyphs running into the outline.
 */
#include "Market/View/BaseInfoView.h"
#include "Market/View/SecurityBaseInfoView.h"
#include "Market/View/SummaryRows.h"

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/UpDownInfo.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

std::shared_ptr<SecurityStatic> holdStatic(int32_t kind)
{
    auto security = std::make_shared<SecurityStatic>();
    security->type = kind;
    security->median = 2;
    security->lastclose = 1000;
    security->stopprice = 1100;
    security->stopfall = 900;
    EngineInternals::security(DataEngine::Instance()).securitystaticlist = security;
    return security;
}

void holdQuote()
{
    auto quote = std::make_shared<Stkdynamic>();
    // Price and close are equal, so change and rate come out as zero, and no volume is set, which
    // leaves the volume cells empty. The amount is in ten thousands: 20000 make 2.00亿.
    quote->newprice = 1000;
    quote->lastclose = 1000;
    quote->high = 1020;
    quote->low = 980;
    quote->amount = 20000;
    EngineInternals::security(DataEngine::Instance()).stk_dynamic = quote;
}

// Each label with the value drawn right after it; value-only rows under "+n" of their row.
std::map<std::string, std::string> labelled(const RecordingContext& drawn)
{
    std::map<std::string, std::string> values;
    const auto texts = drawn.operations(RecordingContext::Kind::Text);
    // The bound is written as i + 1 < size() because size() is unsigned: on an empty recording
    // size() - 1 would wrap round to a huge number.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        // A pair needs a left-aligned text with a right-aligned one directly behind it. A value
        // that follows another value gets no entry, and a label drawn twice keeps its last value.
        if (texts[i].alignment == TextAlignment::Left &&
            texts[i + 1].alignment == TextAlignment::Right) {
            values[texts[i].text] = texts[i + 1].text;
        }
    }
    return values;
}

std::vector<std::string> rightTexts(const RecordingContext& drawn)
{
    std::vector<std::string> values;
    // Takes the values in drawing order, including those without a label that labelled() leaves
    // out.
    for (const auto& text : drawn.operations(RecordingContext::Kind::Text)) {
        if (text.alignment == TextAlignment::Right) {
            values.push_back(text.text);
        }
    }
    return values;
}

}  // namespace

class BaseInfoViewTest : public DrawnViewTest {
protected:
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        // Thirteen rows with 7 points to spare: 267 / 13, cut to a whole number, gives rows of 20.
        summary = std::make_shared<BaseInfoView>(Rect{0, 20, 100, 13 * 20 + 7}, nullptr);
        window->addSubview(summary);
    }
    std::shared_ptr<BaseInfoView> summary;
};

TEST_F(BaseInfoViewTest, StockRowsWithEmptyVolumes)
{
    holdStatic(1);
    holdQuote();
    summary->responseDynamic(nullptr);
    const RecordingContext drawn = record(*summary);
    EXPECT_EQ(summary->getRowHeight(), 20);  // the 7 left over stay empty
    const auto values = labelled(drawn);
    ASSERT_EQ(values.size(), 13u);
    EXPECT_EQ(values.at("涨跌:"), "0.00");
    EXPECT_EQ(values.at("涨幅:"), "0.00%");
    for (const char* label : {"总手:", "现手:", "内盘:", "外盘:", "均价:"}) {
        EXPECT_EQ(values.at(label), "") << label;
    }
    EXPECT_EQ(values.at("换手:"), "--");
    EXPECT_EQ(values.at("昨收:"), "10.00");
    const auto texts = drawn.operations(RecordingContext::Kind::Text);
    EXPECT_EQ(texts.back().rect.y + texts.back().rect.height / 2,
        12 * 20 + 10 + kSummaryTextDrop);  // row 12 in the middle of its cell, dropped
}

TEST_F(BaseInfoViewTest, IndexShowsBreadthOnceItCame)
{
    holdStatic(0);
    holdQuote();
    summary->responseDynamic(nullptr);
    EXPECT_EQ(labelled(record(*summary)).size(), 6u);  // the first block only

    auto breadth = std::make_shared<UpDownInfo>();
    breadth->uprise = 0;
    breadth->pin = 12;
    breadth->downfall = 800;
    breadth->qmarketamount = 123456;
    EngineInternals::orderBook(DataEngine::Instance()).updowninfo = breadth;
    summary->responseUpDown(nullptr);
    const auto values = labelled(record(*summary));
    ASSERT_EQ(values.size(), 13u);
    // 20000 and 123456 ten thousands are both drawn in hundred millions, as 2.00 and 12.35. A
    // count of zero, as for the risers, shows dashes.
    EXPECT_EQ(values.at("成交额:"), "2.00亿");
    EXPECT_EQ(values.at("总市值:"), "12.35");
    EXPECT_EQ(values.at("上涨:"), "--");
    EXPECT_EQ(values.at("下跌:"), "800");
}

TEST_F(BaseInfoViewTest, BreadthWithoutQuoteWaitsAndClearLeavesTheOutline)
{
    holdStatic(0);
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::orderBook(engine).updowninfo = std::make_shared<UpDownInfo>();
    host.render();
    summary->responseUpDown(nullptr);
    EXPECT_FALSE(summary->needsDisplay());
    holdQuote();
    summary->responseDynamic(nullptr);
    EXPECT_TRUE(summary->needsDisplay());

    // Clearing reaches past the view: static data, quote and breadth leave the shared engine too,
    // so whatever else reads them there finds none.
    summary->clearViewData();
    EXPECT_FALSE(engine.security().securitystaticlist);
    EXPECT_FALSE(engine.security().stk_dynamic);
    EXPECT_FALSE(engine.orderBook().updowninfo);
    EXPECT_TRUE(record(*summary).texts().empty());
}

// The index chart puts the summary against the screen's right edge, where the outline is
// stroked on the last column of points: the values must end before it, every glyph whole.
TEST_F(BaseInfoViewTest, ValuesEndInsideTheOutlineAtTheScreensEdge)
{
    // The fixture's panel is taken out so that only the one at the edge, x 200 to 320, is on the
    // screen.
    summary->removeFromSuperview();
    const Rect frame{200, 20, 120, 13 * 20};
    auto atEdge = std::make_shared<BaseInfoView>(frame, nullptr);
    window->addSubview(atEdge);
    holdStatic(0);
    holdQuote();
    DataEngine& engine = DataEngine::Instance();
    // Index-sized figures make long values: 3036.09 against 3050.12, a fall of 14.03.
    EngineInternals::security(engine).stk_dynamic->newprice = 303609;
    EngineInternals::security(engine).stk_dynamic->lastclose = 305012;
    atEdge->responseDynamic(nullptr);

    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    // Value ink is coloured (rise, fall, amount); labels and the outline are grey or white.
    const auto coloured = [&](int x, int y) {
        const Surface::Pixel p = screen.pixel(x, y);
        // Grey and white have nearly equal channels, so a spread above 60 picks out coloured text
        // whatever its brightness.
        return std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue}) > 60;
    };
    for (int row = 0; row < 4; ++row) {  // 最新, 涨跌, 涨幅, 成交额
        SCOPED_TRACE(row);
        // -1 means no ink was found and fails the first check below, so an empty row cannot pass
        // as one clear of the outline. The scan leaves out the two top and two bottom lines of
        // each row.
        int rightmost = -1;
        for (int y = 20 + row * 20 + 2; y < 20 + row * 20 + 18; ++y) {
            for (int x = 260; x < 320; ++x) {
                if (coloured(x, y)) {
                    rightmost = std::max(rightmost, x);
                }
            }
        }
        EXPECT_GT(rightmost, 300);  // the value is there, right-aligned
        EXPECT_LT(rightmost, 318);  // and clear of the outline on x 319
    }
    // The first row's glyphs clear the outline's top line on rows 20 and 21: no text ink there.
    const auto ink = [](Surface::Pixel p) { return std::max({p.red, p.green, p.blue}) > 150; };
    EXPECT_EQ(pixelsIn(screen, {202, 20, 110, 2}, ink), 0);
    // This count backs up the one above: it shows that the ink threshold does catch the row's
    // text, so the zero means something.
    EXPECT_GT(pixelsIn(screen, {202, 22, 110, 16}, ink), 20);
}

class SecurityBaseInfoViewTest : public DrawnViewTest {
protected:
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        summary = std::make_shared<SecurityBaseInfoView>(Rect{200, 20, 110, 15 * 20 + 1}, nullptr);
        window->addSubview(summary);
    }
    // A contract settled at 50.00 the day before, closed at 49.00, 300 lots open.
    static SecurityDynamic& holdContract(int32_t previousSettlement)
    {
        auto security = holdStatic(7);
        security->lastclose = 4900;
        // For a contract, totalequity holds the previous settlement and yposition the previous
        // open interest, the bases of the change and the daily increase.
        security->totalequity = previousSettlement;
        security->yposition = 300;
        auto quote = std::make_shared<SecurityDynamic>();
        quote->newprice = 4950;
        quote->highprice = 5000;
        quote->lowprice = 4900;
        quote->position = 280;
        DataEngine::Instance().openFuturesContract("SCRB2501", "螺纹钢2501");
        HeldSecurity::holdDynamic(DataEngine::Instance(), "SCRB2501", quote);
        // The local pointer ends here. The reference stays good because the engine holds the same
        // object, and for as long as it does.
        return *quote;
    }
    static void holdBook(SecurityDynamic& quote, std::vector<SecurityDynamicItem> levels)
    {
        // num must match the number of levels and is taken before the move, after which levels can
        // no longer be counted on to have its items.
        quote.num = int32_t(levels.size());
        quote.buysellitems = std::move(levels);
    }
    std::shared_ptr<SecurityBaseInfoView> summary;
};

TEST_F(SecurityBaseInfoViewTest, ChangesAgainstSettlementOrTheCloseWithoutOne)
{
    struct Case {
        int32_t settlement;
        std::string change, rate;
    };
    // 4950 against the settlement of 5000 is -0.50, or -1.00%. With settlement 0 the close of 4900
    // is the base: 0.50, and 50 / 4900 is 1.02%.
    const Case cases[] = {{5000, "-0.50", "-1.00%"}, {0, "0.50", "1.02%"}};
    for (const Case& c : cases) {
        holdContract(c.settlement);
        summary->responseSecurityDynamic(nullptr);
        const auto values = labelled(record(*summary));
        EXPECT_EQ(values.at("涨跌"), c.change) << c.settlement;
        EXPECT_EQ(values.at("涨幅"), c.rate) << c.settlement;
    }
}

TEST_F(SecurityBaseInfoViewTest, BestLevelsOfTheBookAsTheAnswerHoldsThem)
{
    struct Case {
        std::vector<SecurityDynamicItem> book;
        std::vector<std::string> rows;  // ask price, ask volume, bid price, bid volume
    };
    // The book is one list: asks first with the best of them last, then bids with the best first.
    // Of n entries the best ask is at n / 2 - 1 and the best bid at n / 2, so six entries give 2
    // and 3, and three give 0 and 1.
    const Case cases[] = {
        {{}, {"--", "--", "--", "--"}},
        {{{4960, 5}, {4940, 7}}, {"49.60", "5", "49.40", "7"}},
        // Deeper books show their best levels, not sums.
        {{{4980, 1}, {4970, 2}, {4960, 3}, {4940, 4}, {4930, 5}, {4920, 6}},
            {"49.60", "3", "49.40", "4"}},
        // An odd count: the bid side holds the extra entry.
        {{{4960, 3}, {4940, 4}, {4930, 5}}, {"49.60", "3", "49.40", "4"}},
    };
    for (const Case& c : cases) {
        holdBook(holdContract(5000), c.book);
        summary->responseSecurityDynamic(nullptr);
        const auto values = rightTexts(record(*summary));
        ASSERT_GE(values.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(values.begin(), values.begin() + 4), c.rows)
            << c.book.size();
    }
}

TEST_F(SecurityBaseInfoViewTest, OpenInterestFallShowsItsSignAndAmplitudeWithoutLowIsDashes)
{
    SecurityDynamic& quote = holdContract(5000);
    // The two rows differ in source: 日增 is 280 open lots less the 300 of the day before, while 增仓
    // shows incstock as the quote holds it.
    quote.incstock = -132;
    summary->responseSecurityDynamic(nullptr);
    EXPECT_EQ(labelled(record(*summary)).at("日增"), "-20");
    EXPECT_EQ(labelled(record(*summary)).at("增仓"), "-132");
    host.render();
    saveScreenshotForReview("security-base-info-view-falls");
    quote.lowprice = 0;
    // The tap turns to the page with 振幅, which takes up the changed low without a new answer.
    host.tap({255, 100});
    EXPECT_EQ(labelled(record(*summary)).at("振幅"), "--");
}

TEST_F(SecurityBaseInfoViewTest, OneFingerTapTurnsThePageTwoFingersDoNot)
{
    holdContract(5000);
    summary->responseSecurityDynamic(nullptr);
    EXPECT_TRUE(labelled(record(*summary)).contains("结算"));
    // The point lies inside the panel, which spans x 200 to 310 and y 20 to 321 on the screen.
    host.tap({255, 100});
    EXPECT_EQ(summary->page(), SecurityBaseInfoView::Page::Range);
    const auto values = labelled(record(*summary));
    EXPECT_FALSE(values.contains("结算"));
    EXPECT_EQ(values.at("涨停"), "11.00");
    host.pinch({255, 100}, 20, 20, 1);
    EXPECT_EQ(summary->page(), SecurityBaseInfoView::Page::Range);
    host.tap({255, 100});
    EXPECT_EQ(summary->page(), SecurityBaseInfoView::Page::Trading);

    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("security-base-info-view");
    // The solid line under the last price block: every pixel of its row lit.
    const int y = 20 + 1 + 6 * 20;
    // Row 141 is the panel's top at 20, one point, and six rows of 20. The 95 columns from 205 to
    // 299 must all be lit, since a single gap would mean the line is not solid.
    int lit = 0;
    for (int x = 205; x < 300; ++x) {
        lit += screen.pixel(x, y).red > 20;
    }
    EXPECT_EQ(lit, 95);
}
