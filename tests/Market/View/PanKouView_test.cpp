/*
 * Checks the quote panel, ten rows of two label and value pairs, by its recorded texts and in one
 * test by pixels. A test fills the shared DataEngine, calls responseDynamic and then draws. That
 * call turns the held data into texts, so data changed afterwards stays unseen until the next one.
 * reset() blanks the values for one draw while the labels stay.
 */
#include "Market/View/PanKouView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/UpDownInfo.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "Util/Util.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A stock of two decimals: last 10.50 against 10.00, 1,000 hands traded for 105万.
void holdStock(int32_t kind = 1)
{
    // The figures fit together so that derived cells can be checked: 105 ten thousands over 1000
    // hands of 100 shares average 10.50, a rise of 0.50 on 10.00 is 5.00%, and 1000 less the inner
    // volume of 400 leaves 600.
    auto security = std::make_shared<SecurityStatic>();
    security->type = kind;
    security->median = 2;
    security->unit = 100;
    security->lastclose = 1000;
    security->stopprice = 1100;
    security->stopfall = 900;
    // At 10.50 these 200,000 shares are worth 2,100,000, drawn as 210 in ten thousands; the
    // tradable 100,000 give 105.
    security->totalequity = 200000;
    security->yposition = 100000;
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::security(engine).securitystaticlist = security;
    auto quote = std::make_shared<Stkdynamic>();
    quote->newprice = 1050;
    quote->lastclose = 1000;
    quote->open = 1010;
    quote->high = 1060;
    quote->low = 990;
    quote->vol = 1000;
    quote->xs = 20;
    quote->innervol = 400;
    quote->amount = 105;
    quote->gb = 1;
    quote->lb = 12500;
    EngineInternals::security(engine).stk_dynamic = quote;
}

// An index's breadth answer: its total and tradable market values, in ten thousands.
void holdBreadth(int32_t total, int32_t tradable)
{
    auto breadth = std::make_shared<UpDownInfo>();
    breadth->qmarketamount = total;
    breadth->marketamount = tradable;
    EngineInternals::orderBook(DataEngine::Instance()).updowninfo = breadth;
}

int row(const RecordingContext::Operation& text)
{
    // Adding 0.5 before the cut to int rounds to the nearest row, so a text may sit almost half a
    // row off its row's top. The y counts from the panel's own top, not the screen's.
    return int(text.rect.y / StandardFonts::GetSysFontHeight2(PanKouView::kFontSize) + 0.5);
}

// The texts drawn in a row's value cells (x 70 and 209 at 320 wide), left then right.
std::vector<std::string> valuesInRow(
    const std::vector<RecordingContext::Operation>& texts, int wanted)
{
    std::vector<std::string> values;
    for (const auto& text : texts) {
        // The columns are matched exactly, so the labels at 21 and 160 fall out. A cell drawn with
        // an empty string is still listed as "", while one not drawn is missing; callers that
        // index the result rely on this.
        if (row(text) == wanted && (text.rect.x == 70 || text.rect.x == 209)) {
            values.push_back(text.text);
        }
    }
    return values;
}

}  // namespace

class PanKouViewTest : public DrawnViewTest {
protected:
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        panel = std::make_shared<PanKouView>(Rect{0, 20, 320, 220}, nullptr);
        window->addSubview(panel);
    }
    std::vector<RecordingContext::Operation> drawnTexts() { return texts(record(*panel)); }

    std::shared_ptr<PanKouView> panel;
};

TEST_F(PanKouViewTest, TwentyLabelsAndValuesInTheirColumns)
{
    holdStock();
    panel->responseDynamic(nullptr);
    const auto drawn = drawnTexts();
    ASSERT_EQ(drawn.size(), 40u);
    int labels = 0;
    for (const auto& text : drawn) {
        const bool isLabel = text.text.ends_with(":");
        labels += isLabel;
        // A text passes in either column of its kind. Any other x is compared with the right-hand
        // column and fails, with the text named in the message.
        const double left =
            isLabel ? (text.rect.x == 21 ? 21 : 160) : (text.rect.x == 70 ? 70 : 209);
        EXPECT_EQ(text.rect.x, left) << text.text;
    }
    EXPECT_EQ(labels, 20);
    EXPECT_EQ(drawn[0].text, "最新:");
    EXPECT_EQ(drawn[19].text, "跌停:");
    EXPECT_EQ(valuesInRow(drawn, 0), (std::vector<std::string>{"10.50", "10.50"}));
    EXPECT_EQ(valuesInRow(drawn, 1), (std::vector<std::string>{"0.50", "5.00%"}));
    EXPECT_EQ(valuesInRow(drawn, 3), (std::vector<std::string>{"1000", "20"}));
    EXPECT_EQ(valuesInRow(drawn, 6), (std::vector<std::string>{"400", "600"}));
    EXPECT_EQ(valuesInRow(drawn, 9), (std::vector<std::string>{"11.00", "9.00"}));
}

TEST_F(PanKouViewTest, AnIndexShowsItsBreadthInTheMarketValueRow)
{
    holdStock(0);
    holdBreadth(123456, 5000);
    DataEngine& engine = DataEngine::Instance();
    panel->responseDynamic(nullptr);
    const auto drawn = drawnTexts();
    // 123456 ten thousands are drawn in hundred millions: 12.3456, rounded to 12.35. The smaller
    // 5000 stays in ten thousands.
    EXPECT_EQ(valuesInRow(drawn, 7), (std::vector<std::string>{"12.35", "5000"}));

    // Without the breadth answer an index leaves the row empty rather than show share values.
    EngineInternals::orderBook(engine).updowninfo.reset();
    panel->responseDynamic(nullptr);
    EXPECT_TRUE(valuesInRow(drawnTexts(), 7).empty());
}

// A breadth answer changes nothing drawn: the index's market amounts follow with its next quote.
TEST_F(PanKouViewTest, ABreadthAnswerWaitsForTheNextQuote)
{
    holdStock(0);
    holdBreadth(123456, 5000);
    panel->responseDynamic(nullptr);
    EXPECT_EQ(valuesInRow(drawnTexts(), 7), (std::vector<std::string>{"12.35", "5000"}));

    holdBreadth(200000, 7000);
    DataEngine& engine = DataEngine::Instance();
    // The answer goes out through the engine's observer instead of a call on the panel, so the
    // check would also catch a panel that listens for it.
    engine.observer->fireUpDown(nullptr);
    EXPECT_EQ(valuesInRow(drawnTexts(), 7), (std::vector<std::string>{"12.35", "5000"}));

    // After a reset, a breadth answer does not end the blank either.
    panel->reset();
    engine.observer->fireUpDown(nullptr);
    EXPECT_EQ(drawnTexts().size(), 20u);

    panel->responseDynamic(nullptr);
    EXPECT_EQ(valuesInRow(drawnTexts(), 7), (std::vector<std::string>{"20.00", "7000"}));
}

TEST_F(PanKouViewTest, MarketValuesFollowTheDigitsAndKeepLargeCaps)
{
    // The text is price times share count, divided by ten to the power of digits and then by ten
    // thousand: 1050 x 200000 / 100 / 10000 = 210. The fraction is cut, not rounded: 12345678.9
    // shows as 12345678. Held in a 32-bit float, 123,456,789 would become 123,456,792 and show as
    // 12345679.
    struct Case {
        int32_t price, total, tradable, digits;
        std::string totalText, tradableText;
    };
    const Case cases[] = {
        {1050, 200000, 100000, 2, "210", "105"},
        {0, 200000, 100000, 2, "0", "--"},         // not traded yet
        {1050, 0, 0, 2, "--", "--"},               // no share counts
        {10500, 200000, 100000, 3, "210", "105"},  // three decimals: not a fixed hundred
        // Share counts past 2^24 keep every digit (1000.00 x 123,456,789 shares).
        {100000, 123456789, 16777217, 2, "12345678", "1677721"},
    };
    DataEngine& engine = DataEngine::Instance();
    for (const Case& c : cases) {
        // New objects are built for each case, so one case's changes do not reach the next. The
        // changes must be in place before responseDynamic.
        holdStock();
        EngineInternals::security(engine).securitystaticlist->median = c.digits;
        EngineInternals::security(engine).securitystaticlist->totalequity = c.total;
        EngineInternals::security(engine).securitystaticlist->yposition = c.tradable;
        EngineInternals::security(engine).stk_dynamic->newprice = c.price;
        panel->responseDynamic(nullptr);
        EXPECT_EQ(
            valuesInRow(drawnTexts(), 7), (std::vector<std::string>{c.totalText, c.tradableText}))
            << c.price << " x " << c.total << " at " << c.digits;
    }
}

TEST_F(PanKouViewTest, EmptyAndUndefinedValues)
{
    holdStock();
    DataEngine& engine = DataEngine::Instance();
    // The reference points into the quote the engine holds, so the edits below reach the panel
    // with the next answer. It is good only while that quote stays held.
    Stkdynamic& quote = *EngineInternals::security(engine).stk_dynamic;
    quote.vol = quote.xs = quote.innervol = 0;
    quote.newprice = 1000;  // unchanged
    quote.low = 0;          // no low yet: no amplitude, no division by zero
    EngineInternals::security(engine).securitystaticlist->yposition =
        0;  // turnover over no float shares
    panel->responseDynamic(nullptr);
    const auto drawn = drawnTexts();
    EXPECT_EQ(valuesInRow(drawn, 0)[1], "");  // no average without volume
    EXPECT_EQ(valuesInRow(drawn, 1), (std::vector<std::string>{"0.00", "0.00%"}));
    EXPECT_EQ(valuesInRow(drawn, 3), (std::vector<std::string>{"", ""}));
    // Amplitude without a low and turnover without float shares are undefined and show dashes,
    // while zero volumes show an empty text. The outer volume is 0 - 0 and so is empty too.
    EXPECT_EQ(valuesInRow(drawn, 4), (std::vector<std::string>{"--", "--"}));
    EXPECT_EQ(valuesInRow(drawn, 6), (std::vector<std::string>{"", ""}));
}

TEST_F(PanKouViewTest, WithoutAQuoteOnlyTheLimitsShow)
{
    holdStock();
    EngineInternals::security(DataEngine::Instance()).stk_dynamic.reset();
    panel->responseDynamic(nullptr);
    const auto drawn = drawnTexts();
    // Twenty labels and the two limits, which come from the static data and need no quote.
    EXPECT_EQ(drawn.size(), 22u);
    EXPECT_EQ(valuesInRow(drawn, 9), (std::vector<std::string>{"11.00", "9.00"}));
}

TEST_F(PanKouViewTest, ResetBlanksTheValuesForExactlyOneDraw)
{
    holdStock();
    panel->responseDynamic(nullptr);
    EXPECT_EQ(drawnTexts().size(), 40u);
    panel->reset();
    // Each drawnTexts() call is a draw of its own: the first spends the blank, the second has the
    // values back.
    EXPECT_EQ(drawnTexts().size(), 20u);
    EXPECT_EQ(drawnTexts().size(), 40u);
}

TEST_F(PanKouViewTest, ValuesChangeWithTheNextDynamicAnswerOnly)
{
    holdStock();
    panel->responseDynamic(nullptr);
    EXPECT_EQ(valuesInRow(drawnTexts(), 0)[0], "10.50");
    EngineInternals::security(DataEngine::Instance()).stk_dynamic->newprice = 1070;
    EXPECT_EQ(valuesInRow(drawnTexts(), 0)[0], "10.50");  // laid out once per answer
    panel->responseDynamic(nullptr);
    EXPECT_EQ(valuesInRow(drawnTexts(), 0)[0], "10.70");
}

TEST_F(PanKouViewTest, DrawnPanelShowsRisingPriceAndSeparators)
{
    holdStock();
    panel->responseDynamic(nullptr);
    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("pankou-view");
    const int fh = StandardFonts::GetSysFontHeight2(PanKouView::kFontSize);
    // Counts the pixels of one text row, fh lines from y0 down, for which wanted holds. x1 itself
    // is left out, so neighbouring ranges share no pixel.
    const auto count = [&](int x0, int x1, int y0, auto&& wanted) {
        int found = 0;
        for (int y = y0; y < y0 + fh; ++y)
            for (int x = x0; x < x1; ++x)
                found += wanted(screen.pixel(x, y));
        return found;
    };
    const auto red = [](Surface::Pixel p) { return p.red > 180 && p.green < 60 && p.blue < 60; };
    const auto white = [](Surface::Pixel p) {
        return p.red > 180 && p.green > 180 && p.blue > 180;
    };
    // Row 0: the label in white, the rising last price in red, nothing red among the labels.
    EXPECT_GT(count(21, 70, 20, white), 10);
    EXPECT_EQ(count(21, 70, 20, red), 0);
    EXPECT_GT(count(70, 139, 20, red), 10);
    // A dash of the first separator under row 2, then its gap.
    const int y = 20 + 1 + 3 * fh;
    // Columns 0 to 19 lie left of the labels at 21, so no text can light them. More than 4 and
    // fewer than 16 lit pixels rule out both a missing line, 0, and a solid one, 20.
    int dashed = 0;
    for (int x = 0; x < 20; ++x) {
        dashed += screen.pixel(x, y).red > 20;
    }
    EXPECT_GT(dashed, 4);
    EXPECT_LT(dashed, 16);
    // No glyph touches the outline's top line or the separator: their rows hold no text ink.
    const auto ink = [&](Surface::Pixel p) { return white(p) || red(p); };
    for (const int lineRow : {20, 21, y - 1, y}) {
        EXPECT_EQ(pixelsIn(screen, {21, double(lineRow), 279, 1}, ink), 0) << lineRow;
    }
}
