#include "Market/ViewController/MinuteViewController.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/TimerState.h"

#include "Graphics/RecordingContext.h"
#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/GridRecords.h"
#include "Market/ViewController/KeypadController.h"
#include "Market/ViewController/Level2MinViewController.h"
#include "Market/ViewController/MinuteHorizontalViewController.h"
#include "Market/ViewController/PanKouViewController.h"
#include "Market/ViewController/SecurityRowOpening.h"
#include "Market/ViewController/StockAttentionViewController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UISegmentedControl.h"
#include "Market/View/Level2MinView.h"
#include "Market/View/MinuteFullScreenView.h"
#include "e2e/ChartPagesOverQuoteServer.h"
#include "e2e/StockChartScreen.h"
#include "Protocol/MessageType.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Records held for one security (A) are never drawn on a page or panel showing another (B),
// however B was opened: a page shows B's records only once they came, and asks for them.
namespace {

using namespace screen_requests;
using namespace stock_chart;

struct Security {
    std::string code, name;
};
// Shares of the kind that has Level-2 records, of distinct prices and volumes, so that no drawn
// figure of one is the other's.
const Security kA{"SH600036", "招商银行"};
const Security kB{"SZ000002", "万科Ａ"};

// The pages and panels that draw held records of the shown security.
enum class Shown {
    OrderBook,            // the minute page: its chart and the right panel's order book
    Summary,              // ... the right panel's quote summary
    TickDetail,           // ... the right panel's latest ticks
    QuoteBar,             // the quote bar over the pages
    Level2MoneyFlow,      // the Level-2 page: the minute DDX series and the money-flow summary
    Level2Difference,     // ... the order-count difference series in the Level-2 pane
    Level2BuySellVolume,  // ... the buy and sell volume series in the Level-2 pane
    Level2TenLevels,      // ... the ten-level book and the order queues
    Level2LargeOrders,    // ... the trade-size distribution and the large trades
    KLineLevel2,          // the K-line page with the DDX of the day bars
    LandscapeLevel2,      // the landscape minute page with a Level-2 minute series
    QuoteDetail,          // the quote detail screen: the quote panel over the tick list
    Attention,            // the attention screen: the stock's panel, its trend against its sector's
};

// How B comes to be shown after A.
enum class Route {
    ListRow,       // back to the list, B's row tapped
    Keypad,        // the chart's search, B's code typed
    Walk,          // the quote bar's next button while the page shows (the landscape bar's there)
    WalkHandOver,  // the next button on the minute page, then over to the page
    LandscapeWalk  // turned on the minute page, the landscape bar's next, upright again to the page
};

// The decision group's DDX item, and how far apart the tool bar's groups' tags begin.
constexpr int kDecisionDDX = 0;
constexpr int kToolGroupTags = 50;

struct Case {
    Shown shown;
    Route route;
    uint16_t asked;  // the message type of the page's own record, asked for B
};

// Each page with the routes that reach it: a walk on the page itself where the page has the
// quote bar (or the landscape bar), a walk then over to it where it is another page or screen.
struct PageRoutes {
    Shown shown;
    uint16_t asked;
    std::vector<Route> routes;
};

std::vector<Case> everyPageByEveryRoute()
{
    using enum Route;
    const PageRoutes pages[] = {
        {Shown::OrderBook, kOrderBook, {ListRow, Keypad, Walk, LandscapeWalk}},
        {Shown::Summary, kDynamic, {ListRow, Keypad, Walk, LandscapeWalk}},
        {Shown::TickDetail, kTicks, {ListRow, Keypad, Walk, LandscapeWalk}},
        {Shown::QuoteBar, kDynamic, {ListRow, Keypad, Walk, LandscapeWalk}},
        {Shown::Level2MoneyFlow, MessageType::kLevel2MinDDX,
            {ListRow, Keypad, Walk, WalkHandOver, LandscapeWalk}},
        {Shown::Level2Difference, MessageType::kLevel2MinDiffer,
            {ListRow, Keypad, Walk, WalkHandOver, LandscapeWalk}},
        {Shown::Level2BuySellVolume, MessageType::kLevel2BuySellVol,
            {ListRow, Keypad, Walk, WalkHandOver, LandscapeWalk}},
        {Shown::Level2TenLevels, MessageType::kLevel2BuySellInfo,
            {ListRow, Keypad, Walk, WalkHandOver, LandscapeWalk}},
        {Shown::Level2LargeOrders, MessageType::kLevel2Scatter,
            {ListRow, Keypad, Walk, WalkHandOver, LandscapeWalk}},
        {Shown::KLineLevel2, kKLine, {ListRow, Keypad, Walk, WalkHandOver, LandscapeWalk}},
        {Shown::LandscapeLevel2, MessageType::kLevel2MinDDX, {ListRow, Keypad, Walk, WalkHandOver}},
        {Shown::QuoteDetail, kTicks, {ListRow, Keypad, WalkHandOver, LandscapeWalk}},
        {Shown::Attention, MessageType::kAttentionTrendStock,
            {ListRow, Keypad, WalkHandOver, LandscapeWalk}},
    };
    std::vector<Case> cases;
    for (const PageRoutes& page : pages) {
        for (Route route : page.routes)
            cases.push_back({page.shown, route, page.asked});
    }
    return cases;
}

// What a view and its shown subviews put down: texts, and the paths and rectangles filled or
// stroked (each in its own view's coordinates).
struct Drawing {
    std::vector<std::string> texts;
    std::vector<RecordingContext::Operation> shapes;
};

// The paths each fill or stroke of the drawing put down, with the points that made them.
void collectShapes(const std::vector<RecordingContext::Operation>& operations, Drawing& drawing)
{
    using Kind = RecordingContext::Kind;
    std::vector<Point> path;
    for (const RecordingContext::Operation& operation : operations) {
        switch (operation.kind) {
        case Kind::BeginPath: path.clear(); break;
        case Kind::MoveTo:
        case Kind::LineTo:
        case Kind::QuadCurveTo:
        case Kind::Arc:
        case Kind::ArcToPoint:
            path.insert(path.end(), operation.points.begin(), operation.points.end());
            break;
        case Kind::AddRect:
            path.push_back({operation.rect.x, operation.rect.y});
            path.push_back({operation.rect.width, operation.rect.height});
            break;
        case Kind::FillPath:
        case Kind::StrokePath: {
            RecordingContext::Operation shape = operation;
            shape.points = std::move(path);
            drawing.shapes.push_back(std::move(shape));
            path.clear();
            break;
        }
        case Kind::FillRect:
        case Kind::StrokeRect: drawing.shapes.push_back(operation); break;
        default: break;
        }
    }
}

void collect(UIView& view, Drawing& drawing)
{
    if (view.isHidden())
        return;
    RecordingContext context;
    {
        GraphicsContext::Scope scope(context);
        view.drawRect(view.bounds());
    }
    const std::vector<std::string> texts = context.texts();
    drawing.texts.insert(drawing.texts.end(), texts.begin(), texts.end());
    collectShapes(context.operations(), drawing);
    for (const std::shared_ptr<UIView>& subview : view.subviews())
        collect(*subview, drawing);
}

Drawing drawingOf(UIView& view)
{
    Drawing drawing;
    collect(view, drawing);
    return drawing;
}

// What `after` holds that `before` does not, each once.
template <typename T>
std::vector<T> added(const std::vector<T>& after, const std::vector<T>& before)
{
    std::vector<T> kept;
    for (const T& item : after) {
        if (std::find(before.begin(), before.end(), item) == before.end() &&
            std::find(kept.begin(), kept.end(), item) == kept.end())
            kept.push_back(item);
    }
    return kept;
}

// What of `items` stands in `drawn`.
template <typename T>
std::vector<T> foundIn(const std::vector<T>& drawn, const std::vector<T>& items)
{
    std::vector<T> found;
    std::copy_if(items.begin(), items.end(), std::back_inserter(found), [&drawn](const T& item) {
        return std::find(drawn.begin(), drawn.end(), item) != drawn.end();
    });
    return found;
}

// The stock chart screen opened on A from a market list whose rows are A then B, with the other
// screens B can be reached on.
class ChartOfTwoSecurities : public StockChartScreen {
protected:
    void SetUp() override
    {
        StockChartScreen::SetUp();
        UIKeyboard::reset();
        keypad = makeScreenIn<KeypadController>(ScreenId::Keypad);
        quoteDetail = makeScreenIn<PanKouViewController>(ScreenId::QuoteDetail);
        attention = makeScreenIn<StockAttentionViewController>(ScreenId::Attention);
        for (ScreenId real :
            {ScreenId::StockChart, ScreenId::Keypad, ScreenId::QuoteDetail, ScreenId::Attention})
            screens[std::size_t(real)] = nullptr;
    }
    void TearDown() override
    {
        keypad.reset();
        quoteDetail.reset();
        attention.reset();
        UIKeyboard::reset();
        StockChartScreen::TearDown();
    }

    // A's row of a market list tapped; the quote bar walks that list, A then B.
    void openFromList(const Security& security)
    {
        manager().popToRootView();
        settle();
        ITEM_ROW row;
        row.code = security.code;
        row.name = security.name;
        row.stk_type = 1;
        openSecurityChart(row, InfoMarksAt::Nowhere);
        EngineInternals::quoteLists(*e).stocklistlist = {
            listRow(kA.code, kA.name, 1), listRow(kB.code, kB.name, 1)};
        EngineInternals::security(*e).stk_curType = 0;
        EngineInternals::security(*e).stk_curIndex = security.code == kA.code ? 0 : 1;
        settle(1);
    }
    // The chart's search, the code typed key by key (each key's lookup answered): the sixth
    // key opens the security's chart.
    void openFromKeypad(const Security& security)
    {
        if (host.nav->topViewController() != chart.get()) {
            manager().popView(false);
            settle();
        }
        ASSERT_EQ(host.nav->topViewController(), chart.get());
        headless.render();
        headless.tap(centreInWindow(*chart->navigationItem().rightBarButtonItem()->customView()));
        settle();
        ASSERT_EQ(host.nav->topViewController(), keypad.get());
        e->clearRequestQueue(true);
        for (char key : security.code.substr(2)) {
            headless.typeText(std::string(1, key));
            if (!queued().empty()) {
                ASSERT_NO_FATAL_FAILURE(exchange());
            }
        }
        settle(1);
        ASSERT_EQ(host.nav->topViewController(), chart.get());
    }
    void tapNext()
    {
        if (landscape) {
            headless.tap(landscape_bar::kNext);
        } else {
            const UIView* next = chart->quoteBar().viewWithTag(MinuteInfoBarEx::kNextPageTag);
            ASSERT_NE(dynamic_cast<const UIButton*>(next), nullptr);
            headless.tap(centreInWindow(*next));
        }
        settle(1);
    }
    void chooseFunction(const std::string& title)
    {
        headless.tap({285, 460});
        settle(1);
        const CustomMenuView& menu = *chart->functionMenu();
        for (const auto& cell : menu.cellViews()) {
            const auto* button = dynamic_cast<const UIButton*>(cell.get());
            if (button != nullptr && button->titleForState(UIControlStateNormal) == title) {
                tapAndSettle(*button, 1);
                return;
            }
        }
        ADD_FAILURE() << "no function " << title;
    }
    void chooseSegment(int segment)
    {
        const UISegmentedControl& control = *chart->level2Page().segmentControl();
        const Rect frame = control.convertRect(control.bounds(), nullptr);
        const double width = frame.width / control.numberOfSegments();
        headless.tap({frame.x + width * (segment + 0.5), frame.y + frame.height / 2});
        settle();
    }
    // The decision group's item on the K-line page, unless its series shows already.
    void chooseDecision(int item)
    {
        KLineView& kline = *chart->klinePage().klineChart();
        if (kline.seltech() == KLineChartView::DDX)
            return;
        CustomToolBarPopMenu& bar = chart->chartToolBar();
        const int group = int(MinuteViewController::ToolGroup::Decision);
        UIButton* button = bar.itemButton(group, item);
        ASSERT_NE(button, nullptr);
        chart->customToolBarItemClick(&bar, button, kToolGroupTags * group);
        settle();
        ASSERT_EQ(kline.seltech(), KLineChartView::DDX);
    }
    // Taps the Level-2 pane of the minute chart until it shows the series; a tap is heard once
    // the series asked for before came, so the page's answers come first.
    void showSeries(Level2MinView::TechType series)
    {
        Level2MinView& chartOfPage = *chart->level2Page().minuteChart();
        const Rect pane = chartOfPage.convertRect(chartOfPage.rtL2tech(), nullptr);
        for (int tap = 0; tap < 3 && chartOfPage.techType() != series; ++tap) {
            ASSERT_NO_FATAL_FAILURE(answerEverything());
            headless.tap({pane.x + pane.width / 2, pane.y + pane.height / 2});
            settle();
        }
        ASSERT_EQ(chartOfPage.techType(), series);
    }
    // Taps the right panel until it shows the panel.
    void showPanel(MinuteViewController::Panel panel)
    {
        for (int tap = 0; tap < 3 && chart->frontPanel() != panel; ++tap)
            tapPanel();
        ASSERT_EQ(chart->frontPanel(), panel);
    }
    void turnLandscape()
    {
        if (!landscape) {
            ASSERT_TRUE(turn(UIInterfaceOrientation::LandscapeRight));
            landscape = true;
        }
        MinuteHorizontalViewController& page = chart->landscapeMinutePage();
        if (page.fullMinView()->getRtVolViewType() != MinuteFullScreenView::MinuteDDX) {
            if (!page.isIndicatorBarShown())
                tapAndSettle(page.l2Button(), 1);
            tapAndSettle(
                *page.indicatorBar().viewWithTag(MinuteHorizontalViewController::kFirstSeriesTag),
                1);
        }
    }
    void turnPortrait()
    {
        if (landscape) {
            ASSERT_TRUE(turn(UIInterfaceOrientation::Portrait));
            landscape = false;
        }
    }
    // Brings up the page or panel for the security shown.
    void reach(Shown shown)
    {
        using Page = MinuteViewController::Page;
        using Panel = MinuteViewController::Panel;
        const auto onLevel2 = [this](int segment) {
            for (int swipe = 0; swipe < 2 && chart->currentPage() != Page::Level2; ++swipe)
                swipeLeft();
            ASSERT_EQ(chart->currentPage(), Page::Level2);
            chooseSegment(segment);
        };
        switch (shown) {
        case Shown::OrderBook: return showPanel(Panel::OrderBook);
        case Shown::Summary: return showPanel(Panel::Summary);
        case Shown::TickDetail: return showPanel(Panel::TickDetail);
        case Shown::QuoteBar: return;
        case Shown::Level2MoneyFlow: return onLevel2(Level2MinViewController::MoneyFlow);
        case Shown::Level2Difference:
            onLevel2(Level2MinViewController::MoneyFlow);
            return showSeries(Level2MinView::OrderCountDifference);
        case Shown::Level2BuySellVolume:
            onLevel2(Level2MinViewController::MoneyFlow);
            return showSeries(Level2MinView::BuySellVolume);
        case Shown::Level2TenLevels: return onLevel2(Level2MinViewController::TenLevels);
        case Shown::Level2LargeOrders: return onLevel2(Level2MinViewController::LargeOrders);
        case Shown::KLineLevel2:
            if (chart->currentPage() == Page::Minute)
                swipeLeft();
            ASSERT_EQ(chart->currentPage(), Page::KLine);
            return chooseDecision(kDecisionDDX);
        case Shown::LandscapeLevel2: return turnLandscape();
        case Shown::QuoteDetail:
            chooseFunction("盘口信息");
            ASSERT_EQ(host.nav->topViewController(), quoteDetail.get());
            return;
        case Shown::Attention:
            chooseFunction("关注度");
            ASSERT_EQ(host.nav->topViewController(), attention.get());
            return;
        }
    }
    // The page's (or panel's) views as they draw now.
    Drawing drawn(Shown shown)
    {
        headless.render();
        switch (shown) {
        case Shown::OrderBook:
        case Shown::Summary:
        case Shown::TickDetail: return drawingOf(*chart->minuteChart().superview());
        case Shown::QuoteBar: return drawingOf(chart->quoteBar());
        case Shown::Level2MoneyFlow:
        case Shown::Level2Difference:
        case Shown::Level2BuySellVolume:
        case Shown::Level2TenLevels:
        case Shown::Level2LargeOrders: return drawingOf(*chart->level2Page().view());
        case Shown::KLineLevel2: return drawingOf(*chart->klinePage().view());
        case Shown::LandscapeLevel2: return drawingOf(*chart->landscapeMinutePage().fullMinView());
        case Shown::QuoteDetail: return drawingOf(*quoteDetail->view());
        case Shown::Attention: return drawingOf(*attention->view());
        }
        return {};
    }
    // Carries the queued requests and their answers until nothing more is asked for.
    void answerEverything()
    {
        for (int round = 0; round < 5 && !queued().empty(); ++round) {
            ASSERT_NO_FATAL_FAILURE(exchange());
            settle();
        }
    }
    // Leaves whatever shows over the chart screen for the chart itself, upright.
    void backToChart()
    {
        turnPortrait();
        if (host.nav->topViewController() != chart.get()) {
            manager().popView(false);
            settle();
        }
    }
    void backToMinutePage()
    {
        backToChart();
        if (chart->currentPage() != MinuteViewController::Page::Minute)
            chart->switchPage(MinuteViewController::Page::Minute, false);
        settle();
    }
    void openB(const Case& c)
    {
        switch (c.route) {
        case Route::ListRow:
            turnPortrait();
            openFromList(kB);
            return reach(c.shown);
        case Route::Keypad:
            backToChart();
            ASSERT_NO_FATAL_FAILURE(openFromKeypad(kB));
            return reach(c.shown);
        case Route::Walk: tapNext(); return reach(c.shown);
        case Route::WalkHandOver:
            backToMinutePage();
            tapNext();
            return reach(c.shown);
        case Route::LandscapeWalk:
            backToMinutePage();
            ASSERT_TRUE(turn(UIInterfaceOrientation::LandscapeRight));
            landscape = true;
            tapNext();
            turnPortrait();
            return reach(c.shown);
        }
    }

    std::shared_ptr<KeypadController> keypad;
    std::shared_ptr<PanKouViewController> quoteDetail;
    std::shared_ptr<StockAttentionViewController> attention;
    bool landscape = false;
};

class AnotherSecuritysRecords : public ChartOfTwoSecurities,
                                public testing::WithParamInterface<Case> {};

TEST_P(AnotherSecuritysRecords, AreNotDrawnAndTheShownSecuritysAreAskedFor)
{
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openFromList(kA));
    ASSERT_NO_FATAL_FAILURE(reach(c.shown));
    const Drawing empty = drawn(c.shown);
    ASSERT_NO_FATAL_FAILURE(answerEverything());
    const Drawing held = drawn(c.shown);
    const std::vector<std::string> textsOfA = added(held.texts, empty.texts);
    const std::vector<RecordingContext::Operation> shapesOfA = added(held.shapes, empty.shapes);
    ASSERT_FALSE(textsOfA.empty() && shapesOfA.empty()) << "A's records are drawn";

    ASSERT_NO_FATAL_FAILURE(openB(c));
    ASSERT_EQ(e->security().stk_code, kB.code);
    const Drawing onB = drawn(c.shown);
    EXPECT_EQ(foundIn(onB.texts, textsOfA), std::vector<std::string>{}) << "A's texts on B";
    EXPECT_EQ(foundIn(onB.shapes, shapesOfA).size(), 0u) << "A's shapes on B";

    const std::vector<QuoteRequest> received = exchangedRequests();
    const std::vector<QuoteRequest> asked = ofType(received, c.asked);
    ASSERT_FALSE(asked.empty()) << "asked: " << testing::PrintToString(typesOf(received));
    const Bytes code = text(kB.code);
    const Bytes& body = asked.back().body;
    EXPECT_TRUE(body.size() >= code.size() && std::equal(code.begin(), code.end(), body.begin()))
        << "asked for B";
}

std::string caseName(const testing::TestParamInfo<Case>& info)
{
    static const char* const shown[] = {"OrderBook", "Summary", "TickDetail", "QuoteBar",
        "Level2MoneyFlow", "Level2Difference", "Level2BuySellVolume", "Level2TenLevels",
        "Level2LargeOrders", "KLineLevel2", "LandscapeLevel2", "QuoteDetail", "Attention"};
    static const char* const route[] = {
        "ListRow", "Keypad", "Walk", "WalkHandOver", "LandscapeWalk"};
    return std::string(shown[int(info.param.shown)]) + "_" + route[int(info.param.route)];
}

INSTANTIATE_TEST_SUITE_P(
    PagesAndRoutes, AnotherSecuritysRecords, testing::ValuesIn(everyPageByEveryRoute()), caseName);

using LateAnswersOfA = ChartOfTwoSecurities;

// The refresh timer's requests for A went out on A's Level-2 page, and the quote bar walks to B
// before their answers come: A's late answers leave the page as the walk left it, and B's own
// answers are drawn when they come.
TEST_F(LateAnswersOfA, AreNeverDrawnOnTheLevel2PageOfB)
{
    ASSERT_NO_FATAL_FAILURE(openFromList(kA));
    ASSERT_NO_FATAL_FAILURE(reach(Shown::Level2MoneyFlow));
    const Drawing empty = drawn(Shown::Level2MoneyFlow);
    ASSERT_NO_FATAL_FAILURE(answerEverything());
    ASSERT_GT(e->level2().minddx_count, 0);

    e->InitTimer();
    chart->savDistance = 1;  // the last refresh long ago
    tick(e->timers().updatetimer2);
    const std::vector<Frame> refresh = queuedFrames();
    ASSERT_EQ(typesOf(refresh),
        (std::vector<uint16_t>{
            kDynamic, kMinute, MessageType::kCapitalInfo, MessageType::kLevel2MinDDX}));
    EXPECT_EQ(refresh.back().tag >> 6, 1) << "the newest minutes of A's minute DDX";
    const std::vector<Bytes> refreshOfA = queued();
    EngineInternals::requestQueue(*e).clear();  // gone out, their answers still to come
    ASSERT_NO_FATAL_FAILURE(tapNext());
    ASSERT_EQ(e->security().stk_code, kB.code);
    const std::vector<Bytes> requestsForB = queued();
    EngineInternals::requestQueue(*e).clear();
    const Drawing walked = drawn(Shown::Level2MoneyFlow);
    EXPECT_EQ(walked.texts, empty.texts);

    for (const Bytes& block : refreshOfA)
        ASSERT_NO_FATAL_FAILURE(carry(block, packetCount(block)));
    settle();
    EXPECT_EQ(e->level2().minddx_count, 0) << "A's newest minutes are not B's series";
    EXPECT_EQ(e->level2().capitalinfoitem, nullptr) << "A's money flow is not B's";
    const Drawing afterLateAnswers = drawn(Shown::Level2MoneyFlow);
    EXPECT_EQ(afterLateAnswers.texts, walked.texts);
    EXPECT_EQ(afterLateAnswers.shapes, walked.shapes);

    // What of B's the late answers held back went out once they came.
    const std::vector<Bytes> heldBackForB = queued();
    EngineInternals::requestQueue(*e).clear();
    for (const std::vector<Bytes>* blocks : {&requestsForB, &heldBackForB}) {
        for (const Bytes& block : *blocks)
            ASSERT_NO_FATAL_FAILURE(carry(block, packetCount(block)));
    }
    settle();
    EXPECT_GT(e->level2().minddx_count, 0);
    const Drawing ofB = drawn(Shown::Level2MoneyFlow);
    EXPECT_FALSE(added(ofB.texts, walked.texts).empty()) << "B's money flow is drawn";
    EXPECT_FALSE(added(ofB.shapes, walked.shapes).empty()) << "B's series are drawn";
}

}  // namespace
