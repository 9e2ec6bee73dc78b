#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/View/DelegateQueueView.h"
#include "support/EngineInternals.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Level2PanelTest.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/RecordFormat.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "Util/Util.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

enum QueueSide { Bid = 0, Ask = 1 };

struct QueueRecord {
    int32_t side, price, orders;
    std::vector<int32_t> volumes;
};

// The engine's fields as an order-queue answer of one or two records leaves them.
void holdQueues(const QueueRecord& first, const std::optional<QueueRecord>& second = std::nullopt)
{
    auto& level2 = EngineInternals::level2(DataEngine::Instance());
    level2.wttype1_sell = second ? 2 : 1;
    level2.wttype2_sell = first.side;
    level2.wtprice_sell = first.price;
    level2.wtbuysells_sell = first.orders;
    level2.wtarray_sell = first.volumes;
    level2.wtarray_sellcount = int32_t(first.volumes.size());
    if (second) {
        level2.wttype1_buy = second->side;
        level2.wtprice_buy = second->price;
        level2.wtbuysells_buy = second->orders;
        level2.wtarray_buy = second->volumes;
        level2.wtarray_buycount = int32_t(second->volumes.size());
    }
}

// A full ten-level book whose best ask (slot 9) holds 4800 and best bid (slot 10) 3600.
void holdTenLevelBook()
{
    auto book = std::make_shared<L2EXbuySellInfo>();
    book->L2Exbuyselllist.resize(20);
    for (std::size_t i = 0; i < 20; ++i) {
        book->L2Exbuyselllist[i].price = i < 10 ? 1020 - int32_t(i) : 1020 - int32_t(i) - 1;
        book->L2Exbuyselllist[i].vol = 100 * int32_t(i + 1);
    }
    book->L2Exbuyselllist[9].vol = 4800;
    book->L2Exbuyselllist[10].vol = 3600;
    EngineInternals::level2(DataEngine::Instance()).l2exbuysellinfo = book;
}

std::vector<int32_t> volumes(int count)
{
    std::vector<int32_t> v(static_cast<std::size_t>(count));
    std::iota(v.begin(), v.end(), 1);
    for (int32_t& volume : v)
        volume *= 100;
    return v;
}

}  // namespace

class DelegateQueueViewTest : public Level2PanelTest {
protected:
    // 400 high: rows of 20, the middle line at 200; a volume cell is 40 wide.
    std::shared_ptr<DelegateQueueView> addQueue()
    {
        auto view = std::make_shared<DelegateQueueView>(Rect{0, 20, 160, 400}, nullptr);
        window->addSubview(view);
        view->responseDelegateQueue(nullptr);
        return view;
    }
    // The texts drawn in the colour of one side, in drawing order.
    static std::vector<Drawn> inColour(const std::vector<Drawn>& drawn, const char* name)
    {
        std::vector<Drawn> picked;
        for (const Drawn& d : drawn)
            if (d.colour == RecordFormat::namedColor(name))
                picked.push_back(d);
        return picked;
    }
};

TEST_F(DelegateQueueViewTest, VolumesShowInTradingUnits)
{
    struct Case {
        int16_t unit;
        int32_t volume;
        std::string text;
    };
    const Case cases[] = {
        {100, 50, "0.50"},
        {100, 250, "2"},
        {100, 100, "1"},
        {100, 0, ""},
        {100, 99, "0.99"},
        {100, 123456, "1234"},
        // A unit of 0 would divide by zero: the volume stays in shares.
        {0, 50, "50.00"},
        {0, 250, "250"},
        {-5, 250, "250"},
    };
    for (const Case& c : cases) {
        holdStock(c.unit);
        holdQueues({Bid, 1000, 1, {c.volume}});
        auto view = addQueue();
        const auto bids = inColour(drawnTexts(record(*view)), "clrRise");
        ASSERT_EQ(bids.size(), 1u) << c.unit << " " << c.volume;
        EXPECT_EQ(bids[0].text, c.text) << c.unit << " " << c.volume;
        EXPECT_EQ(bids[0].x, 0);
        EXPECT_EQ(bids[0].middle, 230);  // the row under the header
        EXPECT_EQ(bids[0].alignment, TextAlignment::Right);
    }
}

TEST_F(DelegateQueueViewTest, AtMostThirtyThreeVolumesThenDots)
{
    holdStock();
    for (const int count : {32, 33, 40}) {
        holdQueues({Bid, 1000, count, volumes(count)});
        auto view = addQueue();
        const auto bids = inColour(drawnTexts(record(*view)), "clrRise");
        const std::size_t shown = std::size_t(std::min(count, 33));
        ASSERT_EQ(bids.size(), shown + (count >= 33 ? 1 : 0)) << count;
        EXPECT_EQ(bids[4].text, "5");
        EXPECT_EQ(bids[4].x, 0);  // the fifth starts the second row
        EXPECT_EQ(bids[4].middle, 250);
        EXPECT_EQ(bids[shown - 1].text, std::to_string(shown));
        if (count >= 33) {
            EXPECT_EQ(bids[33].text, "...");
            EXPECT_EQ(bids[33].x, 40);  // the 34th cell: second of the ninth row
            EXPECT_EQ(bids[33].middle, 230 + 8 * 20);
        }
    }
}

TEST_F(DelegateQueueViewTest, HeadersSitBesideTheMiddleLine)
{
    holdStock();
    holdTenLevelBook();
    holdQueues({Ask, 1011, 12, volumes(5)}, QueueRecord{Bid, 990, 35, volumes(2)});
    auto view = addQueue();
    const auto drawn = drawnTexts(record(*view));
    const double c = StandardFonts::GetSysFontWidth(DelegateQueueView::kFontSize);
    const double q = int((160 - 1.5 * c) / 3);

    // The ask queue's header is the upper half's bottom row, the bid queue's the lower half's top;
    // the price is whole in its column.
    const Drawn* askPrice = find(drawn, "10.11");
    const Drawn* bidPrice = find(drawn, "9.90");
    ASSERT_TRUE(askPrice && bidPrice);
    EXPECT_EQ(askPrice->middle, 190);
    EXPECT_EQ(askPrice->colour, RecordFormat::namedColor("clrRise"));
    EXPECT_EQ(bidPrice->middle, 210);
    EXPECT_EQ(bidPrice->colour, RecordFormat::namedColor("clrFall"));
    EXPECT_EQ(askPrice->x, 1.5 * c);

    const Drawn* askLevel = find(drawn, "4800");
    const Drawn* askOrders = find(drawn, "12笔");
    ASSERT_TRUE(askLevel && askOrders && find(drawn, "3600") && find(drawn, "35笔"));
    EXPECT_EQ(askLevel->x, 1.5 * c + q);
    EXPECT_EQ(askLevel->alignment, TextAlignment::Center);
    EXPECT_EQ(askOrders->x, 1.5 * c + 2 * q);
    EXPECT_EQ(askOrders->alignment, TextAlignment::Right);

    // The average per order takes the outer row: the top one for asks, the bottom one for bids.
    const Drawn* askAverage = find(drawn, "400.0手/笔");
    const Drawn* bidAverage = find(drawn, "102.9手/笔");
    ASSERT_TRUE(askAverage && bidAverage);
    EXPECT_EQ(askAverage->middle, 2 + 10);
    EXPECT_EQ(bidAverage->middle, 400 - 20 - 2 + 10);

    // The ask volumes run upward from the row above the header, in the fall colour.
    const auto asks = inColour(drawn, "clrFall");
    ASSERT_GE(asks.size(), 6u);
    const Drawn* firstAsk = find(asks, "1");
    ASSERT_TRUE(firstAsk);
    EXPECT_EQ(firstAsk->middle, 170);
    EXPECT_EQ(find(asks, "5")->middle, 150);
    const auto marks = std::count_if(
        drawn.begin(), drawn.end(), [](const Drawn& d) { return d.text == "①" && d.bold; });
    EXPECT_EQ(marks, 2);
}

TEST_F(DelegateQueueViewTest, MissingCountsAndBookDrawSafely)
{
    holdStock(0);
    // No ten-level book, no orders, and a count larger than the volumes held.
    holdQueues({Bid, 1000, 0, {300, 400}});
    EngineInternals::level2(DataEngine::Instance()).wtarray_sellcount = 50;
    auto view = addQueue();
    const auto drawn = drawnTexts(record(*view));
    EXPECT_TRUE(find(drawn, "--笔"));
    EXPECT_TRUE(find(drawn, "--"));  // the level volume
    EXPECT_EQ(inColour(drawn, "clrRise").size(), 2u);
    for (const Drawn& d : drawn)
        EXPECT_EQ(d.text.find("手/笔"), std::string::npos) << d.text;

    // An empty ten-level book (the last order book was not of ten levels) reads the same.
    EngineInternals::level2(DataEngine::Instance()).l2exbuysellinfo =
        std::make_shared<L2EXbuySellInfo>();
    EngineInternals::level2(DataEngine::Instance()).wtbuysells_sell = 4;
    view->responseDelegateQueue(nullptr);
    const auto again = drawnTexts(record(*view));
    EXPECT_TRUE(find(again, "4笔"));
    EXPECT_TRUE(find(again, "--"));

    // A garbled negative count shows no volumes.
    EngineInternals::level2(DataEngine::Instance()).wtarray_sellcount = -3;
    view->responseDelegateQueue(nullptr);
    EXPECT_TRUE(inColour(drawnTexts(record(*view)), "clrRise").empty());
}

TEST_F(DelegateQueueViewTest, OnlyKnownSidesAreDrawn)
{
    holdStock();
    struct Case {
        int32_t firstSide;
        std::optional<int32_t> secondSide;
        std::size_t upper, lower;  // headers drawn above and below the middle line
    };
    const Case cases[] = {
        {Ask, std::nullopt, 1, 0},
        {Bid, Bid, 0, 2},  // two bid queues over each other
        {7, Ask, 1, 0},
        {Ask, 3, 1, 0},
    };
    for (const Case& c : cases) {
        std::optional<QueueRecord> second;
        if (c.secondSide)
            second = QueueRecord{*c.secondSide, 1000, 1, {100}};
        holdQueues({c.firstSide, 1000, 1, {100}}, second);
        auto view = addQueue();
        std::size_t upper = 0, lower = 0;
        for (const Drawn& d : drawnTexts(record(*view)))
            if (d.text == "①")
                ++(d.middle < 200 ? upper : lower);
        EXPECT_EQ(upper, c.upper) << c.firstSide;
        EXPECT_EQ(lower, c.lower) << c.firstSide;
    }
}

TEST_F(DelegateQueueViewTest, ClearShowsTheFrameOnly)
{
    holdStock();
    holdQueues({Ask, 1011, 12, volumes(5)});
    auto view = addQueue();
    ASSERT_FALSE(record(*view).texts().empty());
    view->clearViewData();
    EXPECT_TRUE(record(*view).texts().empty());
    EXPECT_EQ(DataEngine::Instance().level2().wtarray_sell.size(), 5u);  // kept for the next answer
    EXPECT_EQ(record(*view).operations(RecordingContext::Kind::StrokePath).size(),
        4u);  // outline and three lines
}

TEST_F(DelegateQueueViewTest, AsksRedAboveGreenBelowInPicture)
{
    holdStock();
    holdTenLevelBook();
    holdQueues({Ask, 1011, 40, volumes(40)}, QueueRecord{Bid, 990, 35, volumes(9)});
    addQueue();
    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("delegate-queue-view");
    const auto count = [&](int y0, int y1, auto test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 160; ++x)
                n += test(screen.pixel(x, y));
        return n;
    };
    const auto green = [](Surface::Pixel p) { return p.green > 180 && p.red < 60; };
    const auto red = [](Surface::Pixel p) { return p.red > 180 && p.green < 60; };
    // Upper half (window rows 20-200): the ask volumes; lower half: the bid volumes.
    EXPECT_GT(count(20, 20 + 180, green), 100);
    EXPECT_GT(count(20 + 220, 20 + 400, red), 50);
    EXPECT_EQ(count(20 + 220, 20 + 400, green), 0);
}
