/*
 * Checks the Level-2 scatter panel by giving the engine trade answers and reading back what the
 * panel draws. A test adds the panel to the window first; receive() then has the engine parse a
 * fixture body and announce it, and the panel and its scrolling list draw from the record the
 * engine now holds. Texts, places and colours come from a recorded drawing pass, while the drag
 * test counts rendered pixels. That record is shared state: a test that edits it directly calls
 * the panel's response by hand afterwards.
 */
#include "Market/View/Level2ScatterView.h"
#include "Market/DataProvider/Level2/Level2Family.h"

#include "Level2PanelTest.h"
#include "Market/CustomClasses/ScrollView.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/Level2AnswerFixtures.h"
#include "Market/DataProvider/Level2Catter.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/View/Level2ScatterReportView.h"
#include "Foundation/RunLoop.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

using Level2AnswerFixtures::Trade;

// The distribution answer as the engine reads and announces it.
void receive(const std::vector<Trade>& trades)
{
    const auto body = Level2AnswerFixtures::distribution(trades);
    DataEngine& engine = DataEngine::Instance();
    // A failed assertion returns from this helper alone: nothing is announced, but the calling
    // test runs on.
    ASSERT_TRUE(Level2Family::of(engine).parseLevel2Scatter(body.data(), int(body.size())));
    engine.observer->fireLevel2Scatter(nullptr);
}

}  // namespace

class Level2ScatterViewTest : public Level2PanelTest {
protected:
    // 320 by 400, under the status bar.
    std::shared_ptr<Level2ScatterView> addPanel(double width = 320)
    {
        auto view = std::make_shared<Level2ScatterView>(Rect{0, 20, width, 400}, nullptr);
        window->addSubview(view);
        host.render();
        return view;
    }
};

TEST_F(Level2ScatterViewTest, BlocksLabelsAndValuesSitAtTheirColumns)
{
    // The sell columns are the buy columns moved right by half the panel's width: at 320 the
    // labels go from 18 to 178 and the values from 85 to 245. At 301 the half is kept unrounded,
    // 18 + 150.5 = 168.5.
    struct Case {
        double width, buyValues, sellLabels, sellValues, blockWidth;
    };
    // 301 wide: 301 * 0.5 - 15 = 135.5 gives blocks of 135.
    const Case cases[] = {{320, 85, 178, 245, 145}, {301, 15 + 65, 168.5, 150.5 + 15 + 65, 135}};
    for (const Case& c : cases) {
        auto view = addPanel(c.width);
        receive({{2, 930, 12000}});
        const RecordingContext context = record(*view);
        const auto drawn = drawnTexts(context);
        const Drawn* buyLabel = find(drawn, "特大买单");
        const Drawn* sellLabel = find(drawn, "特大卖单");
        const Drawn* buyShare = find(drawn, "25.34");   // medium buy orders, the third row
        const Drawn* sellShare = find(drawn, "31.00");  // medium sell orders
        // find() gives null for a text that was not drawn, so all four are checked before they are
        // dereferenced.
        ASSERT_TRUE(buyLabel && sellLabel && buyShare && sellShare) << c.width;
        EXPECT_EQ(buyLabel->x, 18);
        EXPECT_TRUE(buyLabel->bold);
        EXPECT_EQ(buyLabel->colour, RecordFormat::namedColor("clrRise"));
        EXPECT_EQ(sellLabel->x, c.sellLabels);
        EXPECT_EQ(sellLabel->colour, RecordFormat::namedColor("clrFall"));
        EXPECT_EQ(buyShare->x, c.buyValues);
        // Rows are 25 high under a margin of 5, so the third row's middle lies at 5 + 2 * 25 +
        // 12.5 = 67.5.
        EXPECT_EQ(buyShare->middle, 5 + 50 + 12.5);
        EXPECT_FALSE(buyShare->bold);
        EXPECT_EQ(sellShare->x, c.sellValues);
        EXPECT_EQ(sellShare->middle, 5 + 50 + 12.5);
        // The two gradients span the blocks' width from the top, 100 high.
        const auto gradients = context.operations(RecordingContext::Kind::LinearGradient);
        ASSERT_EQ(gradients.size(), 2u);
        EXPECT_EQ(gradients[0].points[0].y, 0);
        EXPECT_EQ(gradients[0].points[1].y, 100);
        // The list starts 10 below the gradients and reaches the panel's bottom: 110 + 290 = 400.
        EXPECT_EQ(view->scrollView().frame(), (Rect{20, 110, c.width - 30, 290}));
        view->removeFromSuperview();
    }
}

TEST_F(Level2ScatterViewTest, InstitutionalCountsTakeTheOrderWord)
{
    auto view = addPanel();
    receive({});  // the fixture's counts: none bought, 7 sold
    auto& scatter = *DataEngine::Instance().level2().level2catter;
    auto drawn = drawnTexts(record(*view));
    EXPECT_TRUE(find(drawn, "7 笔"));
    // None bought: the dashes alone in the buy block's last row.
    const auto none = std::find_if(
        drawn.begin(), drawn.end(), [](const Drawn& d) { return d.text == "--" && d.x == 85; });
    ASSERT_NE(none, drawn.end());
    // The fourth row: three rows of 25 lie above it, which puts its middle at 92.5.
    EXPECT_EQ(none->middle, 5 + 75 + 12.5);
    EXPECT_EQ(none->colour, RecordFormat::namedColor("clrRise"));
    scatter.jgbuyunit = 12;
    // The count was changed in the held record without a new answer, so the panel is told
    // directly.
    view->responseLevel2Scatter(nullptr);
    // This assignment invalidates the iterator none, so its checks have to stay above.
    drawn = drawnTexts(record(*view));
    EXPECT_TRUE(find(drawn, "12 笔"));
}

TEST_F(Level2ScatterViewTest, ListShowsTheLatestOrderFirstAndGrowsToItsRows)
{
    auto view = addPanel();
    // Each trade gives kind, time and volume. The list reverses the order of arrival and does not
    // sort by time: C at 09:30 stands above B at 13:01.
    receive({{0, 925, 500}, {1, 1301, 8000}, {2, 930, 12000}});  // A, B, C
    Level2ScatterReportView& list = view->reportView();
    EXPECT_EQ(list.frame().height, 75);
    EXPECT_EQ(view->scrollView().contentSize(), (Size{280, 75}));
    const auto drawn = drawnTexts(record(list));
    ASSERT_EQ(drawn.size(), 9u);
    // Three equal columns cut to whole points: 280 / 3 gives 93, so the cells start at 0, 93 and
    // 186.
    const double d = int(280 / 3);
    struct Row {
        const char *time, *kind, *volume, *colour;
    };
    const Row rows[] = {{"09:30", "机构吃货", "12000", "clrRise"},  // C
        {"13:01", "大笔卖出", "8000", "clrFall"},                   // B
        {"09:25", "大笔买入", "500", "clrRise"}};                   // A
    for (std::size_t i = 0; i < 3; ++i) {
        // The texts come row by row as time, kind, volume, so row i starts at index 3 * i.
        const Drawn* cells = &drawn[3 * i];
        EXPECT_EQ(cells[0].text, rows[i].time);
        EXPECT_EQ(cells[1].text, rows[i].kind);
        EXPECT_EQ(cells[2].text, rows[i].volume);
        EXPECT_EQ(cells[0].middle, 12.5 + 25.0 * double(i));
        EXPECT_EQ(cells[1].x, d);
        EXPECT_EQ(cells[2].x, 2 * d);
        EXPECT_EQ(cells[2].alignment, TextAlignment::Right);
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(cells[k].bold);
            EXPECT_EQ(cells[k].colour, RecordFormat::namedColor(rows[i].colour));
        }
    }
}

TEST_F(Level2ScatterViewTest, UnknownKindsAndSmallVolumesReadAsMissing)
{
    auto view = addPanel();
    // Kind 9 has no word and the volume is zero. The row still draws its three cells, the kind as
    // an empty text, and takes the falling colour.
    receive({{9, 1005, 0}});
    const auto drawn = drawnTexts(record(view->reportView()));
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].text, "");
    EXPECT_EQ(drawn[2].text, "--");
    EXPECT_EQ(drawn[0].colour, RecordFormat::namedColor("clrFall"));
}

TEST_F(Level2ScatterViewTest, ClearLeavesTheLabelsAndTheListItsHeight)
{
    auto view = addPanel();
    receive({{0, 925, 500}, {1, 1301, 8000}});
    // Rendering first takes away the list's pending redraw; without it the needsDisplay() check
    // below could not tell whether clearing had asked for one.
    host.render();
    view->clearViewData();
    EXPECT_FALSE(DataEngine::Instance().level2().level2catter);
    EXPECT_FALSE(view->reportView().needsDisplay());  // the list keeps its old picture
    const auto drawn = drawnTexts(record(*view));
    // Two blocks of four rows keep their labels, while the values go with the record.
    EXPECT_EQ(drawn.size(), 8u);  // the labels
    EXPECT_TRUE(record(view->reportView()).texts().empty());
    EXPECT_EQ(view->reportView().frame().height, 50);
    view->reportView().responseLevel2Scatter(nullptr);  // nothing held: nothing changes
    EXPECT_EQ(view->reportView().frame().height, 50);
}

TEST_F(Level2ScatterViewTest, DragScrollsThroughALongList)
{
    auto view = addPanel();
    std::vector<Trade> trades;
    // The kinds run through 0 to 3, which mixes rising and falling rows, and 40 rows of 25 make
    // the content 1000 high.
    for (int i = 0; i < 40; ++i)
        trades.push_back({int8_t(i % 4), int16_t(1000 + i), 1000 + i});
    receive(trades);
    EXPECT_EQ(view->scrollView().contentSize().height, 1000);
    const Surface& before = host.render();
    SavePictureOnFailure keep(before);
    saveScreenshotForReview("level2-scatter-view");
    // Both ends of the drag lie within the list's window, which spans 130 to 420 on the screen.
    // The finger moves up by 200, and the check asks for an offset above 150 only.
    host.drag({160, 20 + 380}, {160, 20 + 180}, 8);
    RunLoop::main().advance(2);
    EXPECT_GT(view->scrollView().contentOffset().y, 150);
    EXPECT_LE(view->scrollView().contentOffset().y, 1000 - 290);  // no bounce past the end

    // What comes into sight is drawn: red and green rows fill the list's window.
    const Surface& after = host.render();
    int red = 0, green = 0;
    for (int y = 20 + 110; y < 20 + 400; ++y)
        for (int x = 20; x < 300; ++x) {
            // A comparison adds 0 or 1. Bounding the other channel keeps white and yellow pixels
            // out of both counts.
            red += after.pixel(x, y).red > 180 && after.pixel(x, y).green < 60;
            green += after.pixel(x, y).green > 180 && after.pixel(x, y).red < 60;
        }
    EXPECT_GT(red, 200);
    EXPECT_GT(green, 200);
}
