#include "Market/ViewController/MinuteViewController.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/Quote/SecurityState.h"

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
#include "UIKit/UIKeyboard.h"
#include "UIKit/UISegmentedControl.h"
#include "Market/View/MinuteFullScreenView.h"
#include "e2e/ChartPagesOverQuoteServer.h"
#include "e2e/DrawnTexts.h"
#include "e2e/StockChartScreen.h"
#include "Protocol/MessageType.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    OrderBook,          // the minute page: its chart and the right panel's order book
    Summary,            // ... the right panel's quote summary
    TickDetail,         // ... the right panel's latest ticks
    QuoteBar,           // the quote bar over the pages
    Level2MoneyFlow,    // the Level-2 page: the minute DDX series and the money-flow summary
    Level2TenLevels,    // ... the ten-level book and the order queues
    Level2LargeOrders,  // ... the trade-size distribution and the large trades
    LandscapeLevel2,    // the landscape minute page with a Level-2 minute series
    QuoteDetail,        // the quote detail screen: the quote panel over the tick list
    Attention,          // the attention screen: the stock's panel, its trend against its sector's
};

// How B comes to be shown after A.
enum class Route {
    ListRow,      // back to the list, B's row tapped
    Keypad,       // the chart's search, B's code typed
    Walk,         // the quote bar's next button while the page shows (the landscape bar's there)
    WalkHandOver  // the next button on the minute page, then over to the page
};

struct Case {
    Shown shown;
    Route route;
    uint16_t asked;  // the message type of the page's own record, asked for B
};

const Case kCases[] = {
    {Shown::OrderBook, Route::ListRow, kOrderBook},
    {Shown::OrderBook, Route::Keypad, kOrderBook},
    {Shown::OrderBook, Route::Walk, kOrderBook},
    {Shown::Summary, Route::ListRow, kDynamic},
    {Shown::Summary, Route::Keypad, kDynamic},
    {Shown::Summary, Route::Walk, kDynamic},
    {Shown::TickDetail, Route::ListRow, kTicks},
    {Shown::TickDetail, Route::Keypad, kTicks},
    {Shown::TickDetail, Route::Walk, kTicks},
    {Shown::QuoteBar, Route::ListRow, kDynamic},
    {Shown::QuoteBar, Route::Keypad, kDynamic},
    {Shown::QuoteBar, Route::Walk, kDynamic},
    {Shown::Level2MoneyFlow, Route::ListRow, MessageType::kLevel2MinDDX},
    {Shown::Level2MoneyFlow, Route::Keypad, MessageType::kLevel2MinDDX},
    {Shown::Level2MoneyFlow, Route::Walk, MessageType::kCapitalInfo},
    {Shown::Level2MoneyFlow, Route::WalkHandOver, MessageType::kLevel2MinDDX},
    {Shown::Level2TenLevels, Route::ListRow, MessageType::kLevel2BuySellInfo},
    {Shown::Level2TenLevels, Route::Keypad, MessageType::kLevel2BuySellInfo},
    {Shown::Level2TenLevels, Route::Walk, MessageType::kLevel2BuySellInfo},
    {Shown::Level2TenLevels, Route::WalkHandOver, MessageType::kLevel2BuySellInfo},
    {Shown::Level2LargeOrders, Route::ListRow, MessageType::kLevel2Scatter},
    {Shown::Level2LargeOrders, Route::Keypad, MessageType::kLevel2Scatter},
    {Shown::Level2LargeOrders, Route::Walk, MessageType::kLevel2Scatter},
    {Shown::Level2LargeOrders, Route::WalkHandOver, MessageType::kLevel2Scatter},
    {Shown::LandscapeLevel2, Route::ListRow, MessageType::kLevel2MinDDX},
    {Shown::LandscapeLevel2, Route::Keypad, MessageType::kLevel2MinDDX},
    {Shown::LandscapeLevel2, Route::Walk, MessageType::kLevel2MinDDX},
    {Shown::LandscapeLevel2, Route::WalkHandOver, MessageType::kLevel2MinDDX},
    {Shown::QuoteDetail, Route::ListRow, kTicks},
    {Shown::QuoteDetail, Route::Keypad, kTicks},
    {Shown::QuoteDetail, Route::WalkHandOver, kTicks},
    {Shown::Attention, Route::ListRow, MessageType::kAttentionTrendStock},
    {Shown::Attention, Route::Keypad, MessageType::kAttentionTrendStock},
    {Shown::Attention, Route::WalkHandOver, MessageType::kAttentionTrendStock},
};

// The texts a view and its shown subviews put down.
void collectTexts(UIView& view, std::vector<std::string>& texts)
{
    if (view.isHidden())
        return;
    RecordingContext context;
    {
        GraphicsContext::Scope scope(context);
        view.drawRect(view.bounds());
    }
    const std::vector<std::string> own = context.texts();
    texts.insert(texts.end(), own.begin(), own.end());
    for (const std::shared_ptr<UIView>& subview : view.subviews())
        collectTexts(*subview, texts);
}

std::vector<std::string> textsOfTree(UIView& view)
{
    std::vector<std::string> texts;
    collectTexts(view, texts);
    return texts;
}

class AnotherSecuritysRecords : public StockChartScreen, public testing::WithParamInterface<Case> {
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
            UIButton button;
            button.setTag(MinuteInfoBarEx::kNextPageTag);
            chart->InfoBarBtnClick(button);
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
        case Shown::Level2TenLevels: return onLevel2(Level2MinViewController::TenLevels);
        case Shown::Level2LargeOrders: return onLevel2(Level2MinViewController::LargeOrders);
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
    std::vector<std::string> drawn(Shown shown)
    {
        headless.render();
        switch (shown) {
        case Shown::OrderBook:
        case Shown::Summary:
        case Shown::TickDetail: return textsOfTree(*chart->minuteChart().superview());
        case Shown::QuoteBar: return textsOfTree(chart->quoteBar());
        case Shown::Level2MoneyFlow:
        case Shown::Level2TenLevels:
        case Shown::Level2LargeOrders: return textsOfTree(*chart->level2Page().view());
        case Shown::LandscapeLevel2:
            return textsOfTree(*chart->landscapeMinutePage().fullMinView());
        case Shown::QuoteDetail: return textsOfTree(*quoteDetail->view());
        case Shown::Attention: return textsOfTree(*attention->view());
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
            backToChart();
            if (chart->currentPage() != MinuteViewController::Page::Minute)
                chart->switchPage(MinuteViewController::Page::Minute, false);
            settle();
            tapNext();
            return reach(c.shown);
        }
    }

    std::shared_ptr<KeypadController> keypad;
    std::shared_ptr<PanKouViewController> quoteDetail;
    std::shared_ptr<StockAttentionViewController> attention;
    bool landscape = false;
};

TEST_P(AnotherSecuritysRecords, AreNotDrawnAndTheShownSecuritysAreAskedFor)
{
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openFromList(kA));
    ASSERT_NO_FATAL_FAILURE(reach(c.shown));
    const std::vector<std::string> empty = drawn(c.shown);
    ASSERT_NO_FATAL_FAILURE(answerEverything());
    std::vector<std::string> ofA;
    for (const std::string& text : drawn(c.shown))
        if (!contains(empty, text) && !contains(ofA, text))
            ofA.push_back(text);
    ASSERT_FALSE(ofA.empty()) << "A's records are drawn";

    ASSERT_NO_FATAL_FAILURE(openB(c));
    ASSERT_EQ(e->security().stk_code, kB.code);
    const std::vector<std::string> onB = drawn(c.shown);
    for (const std::string& text : ofA)
        EXPECT_FALSE(contains(onB, text)) << "A's \"" << text << "\" drawn for B";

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
        "Level2MoneyFlow", "Level2TenLevels", "Level2LargeOrders", "LandscapeLevel2", "QuoteDetail",
        "Attention"};
    static const char* const route[] = {"ListRow", "Keypad", "Walk", "WalkHandOver"};
    return std::string(shown[int(info.param.shown)]) + "_" + route[int(info.param.route)];
}

INSTANTIATE_TEST_SUITE_P(
    PagesAndRoutes, AnotherSecuritysRecords, testing::ValuesIn(kCases), caseName);

}  // namespace
