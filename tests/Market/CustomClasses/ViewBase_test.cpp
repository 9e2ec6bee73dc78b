/*
 * Checks what drawn views get from ViewBase: the trading hours per market, registration with the
 * engine's observer, the search for subviews by class, alert text alignment, and the lifetime
 * token that cancels delayed work. The clock is set by hand for the trading hours, and the
 * receiver list is read before and after a view is destroyed to follow its registration.
 */
#include "Market/CustomClasses/ViewBase.h"

#include "Foundation/WallClock.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class ViewBaseTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        WallClock::setTimeZone("Asia/Shanghai");
    }
    void TearDown() override
    {
        WallClock::setNowForTesting(std::nullopt);
        WallClock::setTimeZone("");
        EngineTest::TearDown();
    }
    // Seconds are fixed at 30, so a closing minute is tested from inside it: 15:20:30 must still
    // count as trading.
    static void setLocalTime(int hour, int minute)
    {
        WallClock::setNowForTesting(WallClock::fromLocal({2012, 3, 5, hour, minute, 30, 1, 64}));
    }
    // Compares pointers only, so it can be asked about a view that has already been destroyed.
    static bool isReceiver(const DataEngineOberverInterface* receiver)
    {
        const auto list = DataEngine::Instance().observer->receivers();
        return std::find(list.begin(), list.end(), receiver) != list.end();
    }
};

TEST_F(ViewBaseTest, TradingWindowsAtTheirBoundaries)
{
    struct Case {
        int market, hour, minute;
        bool trades;
    };
    // Rows come in pairs around a boundary, and both end minutes are inclusive: market 0 trades
    // from 9:15 to 15:20, market 1 from 8:50 to 15:20, and market 3 goes on until 16:20. Markets
    // 5, -1 and 13 are tried at night hours and must still report trading.
    const Case cases[] = {
        {0, 9, 14, false},
        {0, 9, 15, true},
        {0, 15, 20, true},
        {0, 15, 21, false},
        {1, 8, 49, false},
        {1, 8, 50, true},
        {1, 15, 20, true},
        {1, 15, 21, false},
        {12, 8, 50, true},
        {3, 16, 20, true},
        {3, 16, 21, false},
        {3, 8, 49, false},
        {5, 3, 0, true},
        {-1, 23, 59, true},
        {13, 0, 0, true},
    };
    for (const Case& c : cases) {
        setLocalTime(c.hour, c.minute);
        EXPECT_EQ(ViewBase::checkUpdateStatus(c.market), c.trades)
            << "market " << c.market << " at " << c.hour << ":" << c.minute;
    }
}

TEST_F(ViewBaseTest, ViewsAreHeardFirstAndLeaveTheEngineWhenDestroyed)
{
    auto older = std::make_shared<ViewBase>(Rect{0, 0, 10, 10}, nullptr);
    auto newer = std::make_shared<ViewBase>(Rect{0, 0, 10, 10}, nullptr);
    const auto list = DataEngine::Instance().observer->receivers();
    ASSERT_GE(list.size(), 2u);
    // A new view goes to the front of the list, so the newest is heard first, whereas a screen is
    // expected at the back.
    EXPECT_EQ(list[0], newer.get());
    EXPECT_EQ(list[1], older.get());
    const DataEngineOberverInterface* gone = newer.get();
    newer.reset();
    EXPECT_FALSE(isReceiver(gone));
    EXPECT_TRUE(isReceiver(older.get()));
    // Fires an event with the destroyed view gone, so only receivers that are still alive may be
    // called.
    DataEngine::Instance().observer->fireMinute(1);
}

TEST_F(ViewBaseTest, FindsTheNthSubviewOfAClass)
{
    auto view = std::make_shared<ViewBase>(Rect{0, 0, 100, 100}, nullptr);
    auto first = std::make_shared<UILabel>();
    auto second = std::make_shared<UILabel>();
    view->addSubview(first);
    view->addSubview(std::make_shared<UIButton>());
    view->addSubview(second);
    // The index counts matching subviews only: the button between the two labels is skipped, so
    // label 1 is the third subview. An index past the last match gives null.
    EXPECT_EQ(ViewBase::findSubViewIn<UILabel>(view.get(), 0), first.get());
    EXPECT_EQ(ViewBase::findSubViewIn<UILabel>(view.get(), 1), second.get());
    EXPECT_EQ(ViewBase::findSubViewIn<UILabel>(view.get(), 2), nullptr);
    // A base class matches too: the button is found as a UIControl.
    EXPECT_NE(ViewBase::findSubViewIn<UIControl>(view.get(), 0), nullptr);
}

TEST_F(ViewBaseTest, AlignsTheAlertMessage)
{
    auto alert = std::make_shared<UIAlertView>(
        "实时解盘提示", "消息", nullptr, "更多", std::vector<std::string>{"关闭"});
    // Only the label at index 1 is to change; label 0 must stay centred.
    ViewBase::setTextAlignment(TextAlignment::Left, alert.get(), 1);
    EXPECT_EQ(
        ViewBase::findSubViewIn<UILabel>(alert.get(), 1)->textAlignment(), TextAlignment::Left);
    EXPECT_EQ(
        ViewBase::findSubViewIn<UILabel>(alert.get(), 0)->textAlignment(), TextAlignment::Center);
}

TEST_F(ViewBaseTest, DelayedCallForAGoneViewDoesNotRun)
{
    auto view = std::make_shared<ViewBase>(Rect{0, 0, 10, 10}, nullptr);
    int runs = 0;
    // Both the delayed call and the repeating timer are tied to the view's lifetime token. The
    // view goes before the loop advances by 1 second, past the 0.5 and 0.2 at which they would
    // have run, so the count stays at 0.
    RunLoop::main().postDelayed(0.5, view->lifetime(), [&runs] { ++runs; });
    RunLoop::main().scheduleTimer(
        0.2, true, [&runs](Timer&) { ++runs; }, view->lifetime());
    view.reset();
    RunLoop::main().advance(1);
    EXPECT_EQ(runs, 0);
}

}  // namespace
