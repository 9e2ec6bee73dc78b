/*
 * Checks how chart views announce live commentary: a timer asks the quote server for the newest
 * item, an arriving item pops up as one alert, and the alert's buttons close it or lead to the
 * commentary list. Requests are followed through the engine's queue to the local server, while
 * arriving items are written straight into the engine's state and announced through its observer.
 * The charts, the alerts and the engine's last shown id are shared state, so the steps inside a
 * test build on each other and their order matters.
 */
#include "Market/CustomClasses/GraphicViewBase.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

// Loop seconds that bring one tick of the timer; a test also stops half a second short of it to
// change the engine's state just before the tick.
constexpr double kTimer6Interval = 61.6;

// Chart views on the home screen of the application's window, with the commentary switched on.
class CommentaryOnCharts : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        showInWindow();
        ScreenNavigator::active().memory().isBulletinAlert = true;
        EngineInternals::settings(*e).isEnableRealInfo = true;
        e->InitTimer();
        // Marks the home screen as the one shown; tests set it to false to check that a hidden
        // screen neither asks nor pops anything up.
        caller().isviewupdate = true;
    }
    void TearDown() override
    {
        // Each chart was built with a raw pointer to its screen, so the charts go before the base
        // class takes its fixture down.
        charts.clear();
        ScreensOverQuoteServer::TearDown();
    }

    // The fixture's list owns the chart, so the returned reference holds until `charts` is
    // cleared, even when further charts are added.
    GraphicViewBase& chartOn(ViewBaseController& screen)
    {
        charts.push_back(std::make_shared<GraphicViewBase>(Rect{0, 0, 320, 200}, &screen));
        return *charts.back();
    }
    // Stands in for a server answer: id and text must be in the engine before the observer fires,
    // because the call itself carries neither.
    void itemArrives(int32_t id, const std::string& text)
    {
        EngineInternals::serviceTexts(*e).stk_sid = id;
        EngineInternals::serviceTexts(*e).stk_scontent = text;
        e->observer->fireStockRelInfo(nullptr);
    }
    // Null means no alert or more than one, so a non-null result also proves that exactly one is
    // up.
    static std::shared_ptr<UIAlertView> shownAlert()
    {
        const auto alerts = UIAlertView::visibleAlerts();
        return alerts.size() == 1 ? alerts.front() : nullptr;
    }
    void tap(const UIAlertView& alert, int index)
    {
        const UIButton* button = alert.buttonAtIndex(index);
        // A fatal failure here leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(button, nullptr);
        const Rect frame = button->convertRect(button->bounds(), nullptr);
        headless.tap({frame.x + frame.width / 2, frame.y + frame.height / 2});
    }
    // The body ends with the start position and the count of ten.
    static Bytes commentaryListFrom(int pos)
    {
        return body({text("SH000001"), le16(0), le16(pos), le16(10)});
    }

    std::vector<std::shared_ptr<GraphicViewBase>> charts;
};

TEST_F(CommentaryOnCharts, EveryTickOfTheSixthTimerAsksForTheNewestItemWhileTheScreenIsShown)
{
    chartOn(caller());

    RunLoop::main().advance(kTimer6Interval);
    std::vector<QuoteRequest> received = carryToServer();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, 2600);
    EXPECT_EQ(received[0].body, body({text("SH000001"), le16(0), le32(0)}));

    // The other timers' ticks ask nothing. Busy at the tick: the request rides with the next group.
    RunLoop::main().advance(kTimer6Interval - 0.5);
    // 61.1 of the 61.6 seconds have passed, so the next half second brings the tick while the
    // engine is busy.
    EXPECT_TRUE(queued().empty());
    EngineInternals::network(*e).isbusy = true;
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(queued().empty());
    // While busy, the request's type waits in the attach list and not in the queue.
    EXPECT_EQ(EngineInternals::attachRequestList(*e), std::vector<int32_t>{2600});

    // A screen not shown asks nothing.
    e->removeAllAttachPackage();
    caller().isviewupdate = false;
    RunLoop::main().advance(kTimer6Interval);
    EXPECT_TRUE(queued().empty());
}

TEST_F(CommentaryOnCharts, AnItemPopsUpOnceHoweverManyChartsHearIt)
{
    chartOn(caller());
    chartOn(caller());

    itemArrives(5, "沪指午后翻红");
    const std::shared_ptr<UIAlertView> first = shownAlert();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title(), "实时解盘提示");
    EXPECT_EQ(first->message(), "沪指午后翻红");
    EXPECT_EQ(first->buttonTitleAtIndex(0), "更多");
    EXPECT_EQ(first->buttonTitleAtIndex(1), "关闭");
    EXPECT_EQ(
        ViewBase::findSubViewIn<UILabel>(first.get(), 1)->textAlignment(), TextAlignment::Left);

    itemArrives(5, "沪指午后翻红");
    // The same pointer shows that neither chart closed the alert and put up a new one for id 5.
    EXPECT_EQ(shownAlert(), first);

    // A newer item replaces the open alert.
    itemArrives(6, "两市放量");
    const std::shared_ptr<UIAlertView> second = shownAlert();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->message(), "两市放量");

    // An empty item counts as shown and closes the alert.
    itemArrives(7, "");
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    EXPECT_EQ(e->serviceTexts().curRealInfoId, 7);

    // Nothing pops up over a screen that is not shown.
    caller().isviewupdate = false;
    itemArrives(8, "收盘点评");
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    // The id stays at 7: unlike the empty item, one that arrives while the screen is hidden does
    // not count as shown.
    EXPECT_EQ(e->serviceTexts().curRealInfoId, 7);
}

TEST_F(CommentaryOnCharts, MoreOpensTheCommentaryListWithTenItemsAsked)
{
    chartOn(caller());
    EngineInternals::serviceTexts(*e).realInfoList = {"old"};
    EngineInternals::serviceTexts(*e).curRealInfoPos = 1;
    // The stored status is made the opposite of the present one, so the held list counts as out of
    // date. It is then dropped, and the request starts at 0 although the position was 1.
    EngineInternals::serviceTexts(*e).bCurRealInfoStatus = !ViewBase::checkUpdateStatus(1);

    itemArrives(5, "沪指午后翻红");
    ASSERT_NE(shownAlert(), nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(*shownAlert(), 0));

    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    EXPECT_EQ(opened(), int(ScreenId::RealTimeCommentary));
    EXPECT_TRUE(e->serviceTexts().realInfoList.empty());
    std::vector<QuoteRequest> received = carryToServer();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, 2602);
    EXPECT_EQ(received[0].body, commentaryListFrom(0));

    // From a chart above the list, "更多" goes back to it and asks for the next ten.
    manager().switchCurView(ScreenId::StockChart, std::nullopt);
    chartOn(*screens[std::size_t(ScreenId::StockChart)]);
    EngineInternals::serviceTexts(*e).realInfoList = {"a", "b", "c"};
    EngineInternals::serviceTexts(*e).curRealInfoPos = 3;
    itemArrives(6, "两市放量");
    ASSERT_NE(shownAlert(), nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(*shownAlert(), 0));
    EXPECT_EQ(opened(), int(ScreenId::RealTimeCommentary));
    // Two controllers, the home screen and the list, mean that the chart was popped and no second
    // list was pushed.
    EXPECT_EQ(host.nav->viewControllers().size(), 2u);
    EXPECT_EQ(e->serviceTexts().realInfoList.size(), 3u);
    received = carryToServer();
    ASSERT_EQ(received.size(), 1u);
    // Three items are held and the status has not changed, so the list is kept and the next ten
    // are asked from position 3.
    EXPECT_EQ(received[0].body, commentaryListFrom(3));
}

TEST_F(CommentaryOnCharts, CloseOrTheChartGoingClosesTheAlertWithoutOpeningAnything)
{
    chartOn(caller());
    itemArrives(5, "沪指午后翻红");
    ASSERT_NO_FATAL_FAILURE(tap(*shownAlert(), 1));
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    EXPECT_EQ(opened(), std::nullopt);

    itemArrives(6, "两市放量");
    const std::shared_ptr<UIAlertView> alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    // Drops the last owner of the chart. The test still holds `alert`, so its absence from the
    // visible alerts means it was dismissed, not merely freed.
    charts.clear();
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    EXPECT_EQ(opened(), std::nullopt);
    EXPECT_TRUE(queued().empty());
}

}  // namespace
