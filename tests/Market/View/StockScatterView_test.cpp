/*
 * Checks a table of order shares, three sizes by bought and sold, both as recorded drawing
 * operations and as pixels on a screen. holdShares puts the numbers into the engine's level 2
 * state, addPanel makes a view and notifies it, and the drawing is then read back. The
 * notification carries null, so the numbers drawn are those the engine holds at that time. A test
 * that expects a table therefore sets the shares before it notifies the view.
 */
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/View/StockScatterView.h"
#include "support/EngineInternals.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Level2PanelTest.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/StockScatterItem.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "Util/Util.h"

#include <gtest/gtest.h>

namespace {

// Values count hundredths: 1234 is drawn as "12.34" and 900 as "9.00", while 0 is drawn as "--".
// The sell side is fixed at numbers whose texts differ from the buy ones, so a test can find a
// cell by its text alone.
void holdShares(int32_t mid, int32_t big, int32_t bigbig)
{
    auto item = std::make_shared<StockScatterItem>();
    item->midper_buy = mid;
    item->bigper_buy = big;
    item->bigbigper_buy = bigbig;
    item->midper_sell = 2534;
    item->bigper_sell = 1800;
    item->bigbigper_sell = 900;
    EngineInternals::level2(DataEngine::Instance()).stockscatteritem = item;
}

// The x of each vertical rule (drawn solid, top to bottom).
std::vector<double> verticalRules(const RecordingContext& context)
{
    std::vector<double> xs;
    const auto& ops = context.operations();
    // The bound is i + 1 < size() because size() - 1 would wrap round on an empty list. Only a
    // MoveTo followed at once by a LineTo with the same x counts, which passes over horizontal
    // rules.
    for (std::size_t i = 0; i + 1 < ops.size(); ++i)
        if (ops[i].kind == RecordingContext::Kind::MoveTo &&
            ops[i + 1].kind == RecordingContext::Kind::LineTo &&
            ops[i].points[0].x == ops[i + 1].points[0].x)
            xs.push_back(ops[i].points[0].x);
    return xs;
}

}  // namespace

class StockScatterViewTest : public Level2PanelTest {
protected:
    std::shared_ptr<StockScatterView> addPanel(double width, double height = 200)
    {
        auto view = std::make_shared<StockScatterView>(Rect{0, 20, width, height}, nullptr);
        window->addSubview(view);
        view->responseStockScatter(nullptr);
        return view;
    }
};

TEST_F(StockScatterViewTest, FourColumnsOfTheWidthOverFour)
{
    holdShares(1234, 0, 10000);
    const double f = StandardFonts::GetSysFontHeight();
    struct Case {
        double width, column;
    };
    // 302 / 4 is 75.5, yet the columns stay 75 wide: the fraction is dropped and the last column
    // takes the 2 left over.
    for (const Case& c : {Case{300, 75}, Case{302, 75}}) {
        auto view = addPanel(c.width);
        const RecordingContext context = record(*view);
        EXPECT_EQ(
            verticalRules(context), (std::vector<double>{c.column, 2 * c.column, 3 * c.column}));
        const auto drawn = drawnTexts(context);
        ASSERT_EQ(drawn.size(), 12u);
        const std::vector<std::string> buyLabels{"买入中单", "买入大单", "买入特大单"};
        const std::vector<std::string> buyShares{"12.34", "--", "100.00"};
        for (std::size_t row = 0; row < 3; ++row) {
            const Drawn* label = find(drawn, buyLabels[row]);
            const Drawn* share = find(drawn, buyShares[row]);
            ASSERT_TRUE(label && share) << row;
            // The text is centred, so this x is the left edge of its cell and not of its glyphs.
            EXPECT_EQ(label->x, 0);
            EXPECT_EQ(label->middle, share->middle);
            EXPECT_EQ(label->alignment, TextAlignment::Center);
            EXPECT_EQ(share->x, c.column);
            // The middle row holds "--", so a share of zero keeps the buy colour as well.
            EXPECT_EQ(share->colour, RecordFormat::namedColor("clrRise"));
        }
        const Drawn* sellLabel = find(drawn, "卖出特大单");
        const Drawn* sellShare = find(drawn, "9.00");
        ASSERT_TRUE(sellLabel && sellShare);
        EXPECT_EQ(sellLabel->x, 2 * c.column);
        EXPECT_EQ(sellShare->x, 3 * c.column);
        EXPECT_EQ(sellShare->colour, RecordFormat::namedColor("clrFall"));
        // The third row spans 2f to 3f, which puts its middle at 2.5f before the drop is added.
        EXPECT_NEAR(sellShare->middle, 2.5 * f + StockScatterView::kTextDrop, 1.0);
        // The outline spans the whole width, three rows high.
        const auto outlines = context.operations(RecordingContext::Kind::AddRect);
        ASSERT_FALSE(outlines.empty());
        EXPECT_EQ(outlines[0].rect, (Rect{0, 0, c.width, 3 * f}));
        view->removeFromSuperview();
    }
}

TEST_F(StockScatterViewTest, BlankWithoutSharesAndAfterClear)
{
    auto view = addPanel(300);
    EXPECT_TRUE(record(*view).operations().empty());
    holdShares(1234, 0, 10000);
    view->responseStockScatter(nullptr);
    EXPECT_TRUE(view->needsDisplay());
    // Rendering settles the redraw requested above, so the later needsDisplay check tells of the
    // clear alone.
    host.render();
    view->clearViewData();
    EXPECT_FALSE(DataEngine::Instance().level2().stockscatteritem);
    EXPECT_FALSE(view->needsDisplay());  // the old table stays on screen
    EXPECT_TRUE(record(*view).operations().empty());
}

TEST_F(StockScatterViewTest, PictureKeepsTheTableAtTheTop)
{
    holdShares(1234, 0, 10000);
    addPanel(300);
    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("stock-scatter-view");
    const int f = StandardFonts::GetSysFontHeight();
    // Counts the pixels whose red, green and blue add up to more than 60. The + binds before the
    // >, so a pixel adds 0 or 1; y1 and x1 are excluded.
    const auto lit = [&](int y0, int y1, int x0, int x1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += screen.pixel(x, y).red + screen.pixel(x, y).green + screen.pixel(x, y).blue >
                    60;
        return n;
    };
    EXPECT_GT(lit(20, 20 + 3 * f, 75, 150), 50);          // the red buy shares
    EXPECT_GT(lit(20, 20 + 3 * f, 225, 300), 50);         // the green sell shares
    // Two pixel rows are skipped for the outline's lower edge, and x runs on to 320 to take in the
    // strip beside the 300 wide view.
    EXPECT_EQ(lit(20 + 3 * f + 2, 20 + 200, 0, 320), 0);  // below the table: background only
    // The labels' glyphs stay clear of the rule above their row: no red or green on its line.
    const auto coloured = [](Surface::Pixel p) { return p.red > 150 || p.green > 150; };
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(pixelsIn(screen, {2, 20.0 + row * f, 296, 1}, coloured), 0) << row;
    }
}
