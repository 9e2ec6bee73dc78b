#include "Market/ViewController/StockAttentionViewController.h"

#include "Graphics/RecordingContext.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/View/AttenPlateMinView.h"
#include "Market/View/AttentionStockInfoView.h"
#include "Market/View/StockAttentionHistogramView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISegmentedControl.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"
#include "Market/DataProvider/TimerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace screen_requests;

constexpr uint16_t kStockTrend = 2960;
constexpr uint16_t kSectorTrend = 2962;
constexpr const char* kShare = "SH600000";

// Requests as type and body, in the order sent.
using Sent = std::vector<std::pair<uint16_t, Bytes>>;

Sent requestsOf(const std::vector<QuoteRequest>& received)
{
    Sent requests;
    for (const QuoteRequest& r : received)
        requests.push_back({r.type, r.body});
    return requests;
}

// The whole group (26 dates of each) or the merging one (the newest date alone).
Sent group(bool merge)
{
    const Bytes asked = body({text(kShare), le16(merge ? 1 : 26)});
    return {{kSectorTrend, asked}, {kStockTrend, asked}};
}

// The attention screen in its slot over recording screens, beside the quote server, the current
// security a share of the server's market and the wall clock at a time of day the test sets.
class AttentionScreen : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        at(10);
        EngineInternals::security(*e).stk_code = kShare;
        EngineInternals::security(*e).stk_name = "浦发银行";
        screen = makeScreenIn<StockAttentionViewController>(ScreenId::Attention);
        showInWindow();
    }
    void TearDown() override
    {
        screen.reset();
        ScreensOverQuoteServer::TearDown();
    }
    // Opens the screen as the stock chart's "关注度" does and lets both trends come.
    void open()
    {
        ScreenNavigator::active().jumpToStockAttention(kShare);
        ASSERT_NO_FATAL_FAILURE(exchange());
        settle();
        ASSERT_EQ(host.nav->topViewController(), screen.get());
    }
    void tapSegment(int index)
    {
        const Rect frame =
            screen->periodControl().convertRect(screen->periodControl().bounds(), nullptr);
        headless.tap({frame.x + frame.width * (index + 0.5) / 2, frame.y + frame.height / 2});
        RunLoop::main().advance(0.1);
    }
    void tapRefresh()
    {
        headless.tap(
            centreInWindow(screen->stripButton(StockAttentionViewController::kRefreshButton)));
        RunLoop::main().advance(0.1);
    }
    std::vector<int32_t> chartDates() const
    {
        return {screen->sectorChart().dspType(), screen->histogram().dspType()};
    }
    std::vector<std::string> panelTexts() const
    {
        RecordingContext context;
        GraphicsContext::Scope scope(context);
        screen->infoPanel().drawRect(screen->infoPanel().bounds());
        return context.texts();
    }

    std::shared_ptr<StockAttentionViewController> screen;
};

bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

// The chart menu's jump asks for both whole trends in one group; the answers fill the panel
// (name, code without its market letters, rank, latest attention and price) and both charts,
// which show the last five days.
TEST_F(AttentionScreen, OpeningFillsThePanelAndBothCharts)
{
    ScreenNavigator::active().jumpToStockAttention(kShare);
    EXPECT_EQ(requestsOf(exchangedRequests()), group(false));
    settle();
    ASSERT_EQ(host.nav->topViewController(), screen.get());
    EXPECT_EQ(screen->titleC->titleStr(), "关注度");
    const AttentionStockInfoView& panel = screen->infoPanel();
    EXPECT_EQ(panel.sortIdStr(), std::to_string(e->attention().attenSortId));
    EXPECT_EQ(panel.nameLabel().text(), "浦发银行");
    EXPECT_EQ(panel.codeLabel().text(), "600000");
    const std::vector<std::string> texts = panelTexts();
    for (const char* title : {"排名", "关注度", "价格(元)"})
        EXPECT_TRUE(contains(texts, title)) << title;
    ASSERT_FALSE(e->attention().stockAttentionTrendList.empty());
    AttentionTrendListItem& latest = *e->attention().stockAttentionTrendList.back();
    EXPECT_TRUE(contains(texts, panel.sortIdStr()));
    EXPECT_TRUE(contains(texts, latest.getAttentionString()));
    EXPECT_TRUE(contains(texts, latest.getPriceString()));
    EXPECT_EQ(chartDates(), (std::vector<int32_t>{6, 6}));
    EXPECT_FALSE(screen->sectorChart().zfArray().empty());
    saveScreenshotForReview("stock-attention");
}

// The strip's refresh button stands 51 points from its right edge.
TEST_F(AttentionScreen, TheRefreshButtonStandsFiftyOnePointsFromTheRight)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const UIButton& refresh = screen->stripButton(StockAttentionViewController::kRefreshButton);
    ASSERT_NE(refresh.superview(), nullptr);
    EXPECT_EQ(refresh.frame(), (Rect{refresh.superview()->bounds().width - 51, 0, 73, 27}));
}

// The refresh button: nothing with both trends held outside Shanghai's window, the merging group
// inside it, the whole group when only one trend is held; becoming active forces the merging
// group at any hour.
TEST_F(AttentionScreen, RefreshesAskOnlyWhatIsWorthAsking)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const auto stock = e->attention().stockAttentionTrendList;
    const auto sector = e->attention().plantAttentionTrendList;
    struct Case {
        const char* name;
        int hour;
        bool dropSector;
        bool becomeActive;
        Sent sent;
    };
    const Case cases[] = {
        {"both held, closed", 18, false, false, {}},
        {"both held, trading", 10, false, false, group(true)},
        {"one held, closed", 18, true, false, group(false)},
        {"becoming active, closed", 18, false, true, group(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e->clearRequestQueue(true);
        EngineInternals::attention(*e).stockAttentionTrendList = stock;
        EngineInternals::attention(*e).plantAttentionTrendList = sector;
        if (c.dropSector)
            EngineInternals::attention(*e).plantAttentionTrendList.clear();
        at(c.hour);
        if (c.becomeActive) {
            NotificationCenter::defaultCenter().post(
                UIApplicationDidBecomeActiveNotification, this);
        } else {
            ASSERT_NO_FATAL_FAILURE(tapRefresh());
        }
        if (c.sent.empty()) {
            EXPECT_TRUE(queued().empty());
            continue;
        }
        EXPECT_EQ(requestsOf(exchangedRequests()), c.sent);
    }
}

// Timer 3 asks once the interval has passed since the screen came up, and on every later tick,
// as the stamp is not renewed; other timers ask nothing.
TEST_F(AttentionScreen, TimerThreeRefreshes)
{
    ASSERT_NO_FATAL_FAILURE(open());
    e->InitTimer();
    e->clearRequestQueue(true);
    screen->responseUpdate(e->timers().updatetimer3.get());
    EXPECT_TRUE(queued().empty()) << "within the interval";
    screen->savDistance -= uint32_t(e->timers().t3) + 1;
    screen->responseUpdate(e->timers().updatetimer1.get());
    EXPECT_TRUE(queued().empty());
    for (int tick = 0; tick < 2; ++tick) {
        SCOPED_TRACE(tick);
        screen->responseUpdate(e->timers().updatetimer3.get());
        EXPECT_EQ(requestsOf(exchangedRequests()), group(true));
        RunLoop::main().advance(1);  // the engine is no longer busy
    }
}

// "最近五周" shows all 26 dates and "最近五天" the last six again, without a request.
TEST_F(AttentionScreen, TheSegmentChoosesTheDatesShown)
{
    ASSERT_NO_FATAL_FAILURE(open());
    e->clearRequestQueue(true);
    ASSERT_NO_FATAL_FAILURE(tapSegment(1));
    EXPECT_EQ(chartDates(), (std::vector<int32_t>{26, 26}));
    EXPECT_TRUE(queued().empty());
    settle();
    saveScreenshotForReview("stock-attention-five-weeks");
    ASSERT_NO_FATAL_FAILURE(tapSegment(0));
    EXPECT_EQ(chartDates(), (std::vector<int32_t>{6, 6}));
    EXPECT_TRUE(queued().empty());
}

// Leaving lets both trends go and puts the segment back to the five days; the first choice after
// coming back counts (the screen's own reset does not swallow it).
TEST_F(AttentionScreen, LeavingResetsAndTheNextChoiceCounts)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tapSegment(1));
    host.nav->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(e->attention().stockAttentionTrendList.empty());
    EXPECT_TRUE(e->attention().plantAttentionTrendList.empty());
    EXPECT_EQ(screen->periodControl().selectedSegmentIndex(), 0);
    EXPECT_EQ(chartDates(), (std::vector<int32_t>{6, 6}));
    EXPECT_TRUE(screen->infoPanel().code().empty());

    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tapSegment(1));
    EXPECT_EQ(chartDates(), (std::vector<int32_t>{26, 26}));
}

// Without a current security the strip's buttons do nothing; an answer without data shows the
// current security's name and code and no values.
TEST_F(AttentionScreen, NoSecurityOrNoData)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EngineInternals::security(*e).stk_code.clear();
    e->clearRequestQueue(true);
    ASSERT_NO_FATAL_FAILURE(tapRefresh());
    EXPECT_TRUE(queued().empty());

    EngineInternals::security(*e).stk_code = "SH600519";
    EngineInternals::security(*e).stk_name = "贵州茅台";
    EngineInternals::attention(*e).stockAttentionTrendList.clear();
    screen->infoPanel().responseNoData();
    settle();
    EXPECT_EQ(screen->infoPanel().nameLabel().text(), "贵州茅台");
    EXPECT_EQ(screen->infoPanel().codeLabel().text(), "600519");
    EXPECT_FALSE(contains(panelTexts(), screen->infoPanel().sortIdStr()));
}
