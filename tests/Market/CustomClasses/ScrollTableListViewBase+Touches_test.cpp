/*
 * Drives the grid with a simulated finger and clock, and checks which row lights up, which one is
 * reported and when. Touches go through the host window, and picks come back in clicks.codes once
 * the run loop has been advanced. Further tests call the grid directly for trading hours by list,
 * and for commentary pop-ups fed through the engine's shared state and its notices. That state and
 * the test clock outlive a single call, so the order of writing, firing and advancing matters
 * throughout.
 */
#include "Market/CustomClasses/GridTest.h"
#include "Market/CustomClasses/ViewBaseController.h"

#include "Foundation/WallClock.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/TimerState.h"
#include "support/EngineInternals.h"
#include "UIKit/UIAlertView.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Compared with == against a cell's colour, so each channel is the same float division and not a
// rounded decimal.
constexpr UIColor kTouched{2.0f / 255, 114.0f / 255, 237.0f / 255, 1.0f};
// Long enough for the scroller to hand a resting finger to the rows.
constexpr double kHandOver = 0.2;

// Which rows of a table's visible cells are highlighted.
std::vector<int> highlightedRows(MYUITableView& table)
{
    // Looks at the cells on screen only: a highlighted row that has been scrolled out of view
    // would not be listed.
    std::vector<int> rows;
    for (const auto& cell : table.visibleCells()) {
        if (cell->backgroundColor() == kTouched) {
            rows.push_back(table.indexPathForCell(cell.get())->row);
        }
    }
    return rows;
}

class GridTouchTest : public GridTest {
protected:
    void SetUp() override
    {
        // Twenty rows out of a hundred give the tests rows to touch and a next page to pull for.
        // The cells must be laid out before a finger can land on them.
        GridTest::SetUp();
        grid->answer(0, 1, 0, 0, 20, 100);
        settle();
    }
    // Leaves the finger down. The caller has to move or lift it, and a pick is reported only after
    // the lift.
    void touchRow(int row, bool valueColumn)
    {
        host.touchDown(rowPoint(row, valueColumn));
        RunLoop::main().advance(kHandOver);
    }
};

TEST_F(GridTouchTest, ATouchHighlightsTheRowInBothTables)
{
    for (const bool valueColumn : {true, false}) {
        touchRow(3, valueColumn);
        EXPECT_EQ(highlightedRows(grid->firstColumnTable()), std::vector<int>{3});
        EXPECT_EQ(highlightedRows(grid->valueTable()), std::vector<int>{3});
        host.touchUp(rowPoint(3, valueColumn));
        // Lets the pick that follows the release run out, so the next round starts with no row
        // highlighted.
        RunLoop::main().advance(0.02);
    }
}

TEST_F(GridTouchTest, AReleaseReportsTheRowAfterAMoment)
{
    touchRow(2, true);
    host.touchUp(rowPoint(2, true));
    // Nothing is reported during the release itself: the row stays lit until the delayed pick
    // runs, which reports it and clears both tables.
    EXPECT_TRUE(clicks.codes.empty());
    EXPECT_EQ(highlightedRows(grid->valueTable()), std::vector<int>{2});
    RunLoop::main().advance(0.01);
    EXPECT_EQ(clicks.codes, std::vector<std::string>{"SH600002"});
    EXPECT_EQ(grid->pickedRow(), 2);
    EXPECT_TRUE(highlightedRows(grid->valueTable()).empty());
    EXPECT_TRUE(highlightedRows(grid->firstColumnTable()).empty());
}

TEST_F(GridTouchTest, AMoveOfAFifthOfTheRowCancelsThePick)
{
    // The limit itself cancels: 8 does, 7 does not. The move by 5 and 5 is about 7.1 in a straight
    // line and 5 on each axis, so it stays under 8 by either measure.
    struct Case {
        double dx, dy;
        bool picked;
    };
    // Rows are 40 high: 8 points is a fifth.
    for (const Case& c :
        {Case{0, 8, false}, Case{8, 0, false}, Case{0, 7, true}, Case{5, 5, true}}) {
        clicks.codes.clear();
        const Point start = rowPoint(1, true);
        const Point end{start.x + c.dx, start.y + c.dy};
        touchRow(1, true);
        host.touchMove(end);
        // The highlight goes during the move, before the finger is lifted, and the release then
        // reports nothing.
        EXPECT_EQ(highlightedRows(grid->valueTable()).empty(), !c.picked) << c.dx << "," << c.dy;
        host.touchUp(end);
        RunLoop::main().advance(0.02);
        EXPECT_EQ(clicks.codes.size(), c.picked ? 1u : 0u) << c.dx << "," << c.dy;
    }
}

TEST_F(GridTouchTest, NoRowIsPickedWhileAPageLoadsOrPastTheRows)
{
    grid->outerScroller().setContentOffset({0, grid->outerScroller().maximumContentOffset().y});
    // Pulls 150 points past the bottom so that a page is on its way. The row is then picked by a
    // direct call, which leaves the loading state as the reason for the refusal.
    drag({160, 440}, {160, 290}, 8);
    ASSERT_EQ(grid->flipState(), int(FlipPage::LoadingNext));
    grid->didSelectRow({0, 5});
    EXPECT_TRUE(clicks.codes.empty());

    // The answer ends the loading, so from here on the row count decides. With three rows, 0 to 2
    // are valid, and 7, 3 and -1 are not.
    grid->answer(0, 1, 0, 20, 3, 100);
    settle();
    grid->didSelectRow({0, 7});
    EXPECT_TRUE(clicks.codes.empty());
    EXPECT_EQ(grid->getCurSelRow(3), nullptr);
    EXPECT_EQ(grid->getCurSelRow(-1), nullptr);
    EXPECT_NE(grid->getCurSelRow(2), nullptr);
}

TEST_F(GridTouchTest, TwoTapsPickTheRowTwice)
{
    for (int i = 0; i < 2; ++i) {
        host.tap(rowPoint(4, false));
        // Each pick is delivered before the next tap, and the same row may be reported again.
        RunLoop::main().advance(0.02);
    }
    EXPECT_EQ(clicks.codes, (std::vector<std::string>{"SH600004", "SH600004"}));
}

TEST_F(GridTouchTest, APickNeverReachesADestroyedGrid)
{
    touchRow(2, true);
    host.touchUp(rowPoint(2, true));
    // Gives up the grid between the release and the delayed pick. The run loop then passes the
    // moment of the pick, which must find no grid to act on.
    grid->removeFromSuperview();
    grid.reset();
    RunLoop::main().advance(0.02);
    EXPECT_TRUE(clicks.codes.empty());
}

TEST_F(GridTouchTest, ASectorRowNamesTheSectorBeforeTheScreenHears)
{
    auto sector = std::make_shared<ITEM_ROW>(2);
    sector->pid = 12;
    sector->code = "SH000000";
    sector->m_items[0]->m_title = "银行";
    grid->setRows({sector});
    settle();
    // Both results are checked without advancing the run loop: a direct call sets the sector name
    // from the row's first cell and reports the code at once. The delay belongs to the release of
    // a finger.
    grid->didSelectRow({0, 0});
    EXPECT_EQ(DataEngine::Instance().quoteLists().planename, "银行");
    EXPECT_EQ(clicks.codes, std::vector<std::string>{"SH000000"});
}

TEST_F(GridTouchTest, TradingWindowsByList)
{
    WallClock::setTimeZone("Asia/Shanghai");
    struct Case {
        int listId, hour, minute;
        bool trading;
    };
    // Both ends of a window are included to the minute. List 0 is open at 8:50 and 15:20 but
    // closed at 8:49 and 15:21, while list 30 runs an hour longer, to 16:20.
    const Case cases[] = {
        {0, 15, 20, true},
        {0, 15, 21, false},
        {0, 8, 49, false},
        {0, 8, 50, true},
        {101, 12, 0, true},
        {30, 16, 20, true},
        {30, 16, 21, false},
        {38, 8, 50, true},
        {15, 3, 0, true},
        {102, 23, 0, true},
    };
    for (const Case& c : cases) {
        // The day is a Monday, weekday 1, and its day of the year counted from zero is 31 + 29 + 4
        // = 64. Only the time of day changes between cases.
        WallClock::setNowForTesting(WallClock::fromLocal({2012, 3, 5, c.hour, c.minute, 0, 1, 64}));
        grid->setListId(c.listId);
        EXPECT_EQ(grid->checkIsUpdateStatus(), c.trading)
            << c.listId << " at " << c.hour << ":" << c.minute;
    }
    // The clock and the time zone are shared by the whole process, so they are put back for the
    // tests that follow. The loop uses EXPECT, which does not return early and skip this.
    WallClock::setNowForTesting(std::nullopt);
    WallClock::setTimeZone("");
}

// The commentary pops up over a screen in view that takes commentary pop-ups.
class GridCommentaryTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        screen = std::make_shared<ViewBaseController>();
        screen->isviewupdate = true;
        // The grid gets a plain pointer to the screen, so the screen is made first and, in
        // TearDown, released last.
        owned = std::make_shared<TestGrid>(Rect{0, 0, 320, 460}, screen.get());
        EngineInternals::settings(DataEngine::Instance()).isEnableRealInfo = true;
    }
    void TearDown() override
    {
        owned.reset();
        screen.reset();
        GridTest::TearDown();
    }
    // The item is stored before the notice is fired. The notice carries only a null pointer, so a
    // listener has to take number and text from the engine.
    void answer(int32_t id, const std::string& text)
    {
        DataEngine& engine = DataEngine::Instance();
        EngineInternals::serviceTexts(engine).stk_sid = id;
        EngineInternals::serviceTexts(engine).stk_scontent = text;
        engine.observer->fireStockRelInfo(nullptr);
    }
    static std::vector<std::string> shownMessages()
    {
        std::vector<std::string> messages;
        for (const auto& alert : UIAlertView::visibleAlerts()) {
            messages.push_back(alert->title() + ":" + alert->message());
        }
        return messages;
    }

    std::shared_ptr<ViewBaseController> screen;
    std::shared_ptr<TestGrid> owned;
};

TEST_F(GridCommentaryTest, EachNewerItemPopsUpOnce)
{
    answer(5, "大盘震荡");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"实时解盘提示:大盘震荡"});
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlerts()[0]->buttonTitleAtIndex(0), "更多");
    EXPECT_EQ(UIAlertView::visibleAlerts()[0]->buttonTitleAtIndex(1), "关闭");
    // Numbers 5 and 4 are not newer than the 5 already shown and change nothing. Number 6 replaces
    // the open alert, so there is still just one.
    answer(5, "大盘震荡");
    answer(4, "旧的");
    EXPECT_EQ(shownMessages().size(), 1u);
    answer(6, "尾盘拉升");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"实时解盘提示:尾盘拉升"});
    // An empty item closes the open one and shows nothing.
    answer(7, "");
    EXPECT_TRUE(shownMessages().empty());
    // The empty item counts as seen: the remembered number moves on to 7 although nothing was
    // shown.
    EXPECT_EQ(DataEngine::Instance().serviceTexts().curRealInfoId, 7);
}

TEST_F(GridCommentaryTest, NothingPopsUpOverAHiddenScreenOrWhenTurnedOff)
{
    // Each half blocks one condition and leaves the other open. Item 6 is newer than 5, so its
    // number is not what holds it back.
    screen->isviewupdate = false;
    answer(5, "大盘震荡");
    screen->isviewupdate = true;
    EngineInternals::settings(DataEngine::Instance()).isEnableRealInfo = false;
    answer(6, "大盘震荡");
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(GridCommentaryTest, TheSixthTimerAsksForTheLatestItemOrAttachesItWhileBusy)
{
    DataEngine& engine = DataEngine::Instance();
    // Creates the timers. Without it there would be no sixth timer to hand over, and
    // responseUpdate tells timers apart by their address.
    engine.InitTimer();
    ScreenNavigator::active().memory().isBulletinAlert = true;
    const void* sixth = engine.timers().updatetimer6.get();
    ASSERT_NE(sixth, nullptr);

    owned->responseUpdate(engine.timers().updatetimer1.get());
    EXPECT_TRUE(EngineInternals::requestQueue(engine).empty());
    EXPECT_TRUE(EngineInternals::attachRequestList(engine).empty());

    // While the network is busy the request is noted in the attach list by its number and not
    // queued. Once the network is free it goes into the queue instead.
    EngineInternals::network(engine).isbusy = true;
    owned->responseUpdate(sixth);
    EXPECT_EQ(EngineInternals::attachRequestList(engine), std::vector<int32_t>{2600});
    EXPECT_TRUE(EngineInternals::requestQueue(engine).empty());

    EngineInternals::network(engine).isbusy = false;
    owned->responseUpdate(sixth);
    EXPECT_EQ(EngineInternals::requestQueue(engine).size(), 1u);

    ScreenNavigator::active().memory().isBulletinAlert = false;
    owned->responseUpdate(sixth);
    // The size is still 1 from the step before: with the bulletin switch off, the sixth timer adds
    // no second request.
    EXPECT_EQ(EngineInternals::requestQueue(engine).size(), 1u);
}

}  // namespace
