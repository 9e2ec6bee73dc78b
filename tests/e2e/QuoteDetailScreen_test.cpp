#include "Market/ViewController/PanKouViewController.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/TickState.h"

#include "Graphics/RecordingContext.h"
#include "Graphics/Surface.h"
#include "Market/CustomClasses/ListViewAnimation.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/View/PanKouDetailView.h"
#include "Market/View/PanKouView.h"
#include "UIKit/UIButton.h"
#include "e2e/ChartPagesOverQuoteServer.h"
#include "support/Screenshots.h"
#include "support/EngineInternals.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/TimerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

const std::string kCode = "SH600000";

// The quote detail screen in its slot, opened over the home screen as the chart screens'
// menus open it.
class QuoteDetailScreen : public ChartPagesOverQuoteServer {
protected:
    void SetUp() override
    {
        ChartPagesOverQuoteServer::SetUp();
        screen = makeScreenIn<PanKouViewController>(ScreenId::QuoteDetail);
        screens[std::size_t(ScreenId::QuoteDetail)] = nullptr;
        showInWindow();
        RunLoop::main().advance(0.5);
    }
    void TearDown() override
    {
        screen.reset();
        ChartPagesOverQuoteServer::TearDown();
    }
    // Opens the screen on the stock and answers its first group.
    void openOnStock()
    {
        choose(kCode, "浦发银行", 1);
        ScreenNavigator::active().jumpToPanKou(kCode);
        RunLoop::main().advance(1);
        ASSERT_EQ(host.nav->topViewController(), screen.get());
        opening = sent();
        headless.render();
    }
    static Request ticks(int32_t pos, int16_t count)
    {
        return {2941, body({text(kCode), le32(pos), le16(count)})};
    }
    // A finger on the list pulls it up (from its bottom edge) or down (from its top edge) by
    // `distance` points and lets go.
    enum class Pull { Up, Down };
    void pull(Pull direction, double distance)
    {
        const Rect frame =
            screen->tickScroller()->convertRect(screen->tickScroller()->bounds(), nullptr);
        const double x = frame.x + frame.width / 2;
        if (direction == Pull::Up)
            headless.drag(
                {x, frame.y + frame.height - 2}, {x, frame.y + frame.height - 2 - distance}, 8);
        else
            headless.drag({x, frame.y + 2}, {x, frame.y + 2 + distance}, 8);
    }
    void holdWindow(int32_t pos, int32_t num)
    {
        EngineInternals::ticks(*e).securitymindatalistex->pos = pos;
        EngineInternals::ticks(*e).securitymindatalistex->num = num;
    }
    // The pixels of the last frame inside a box of the view that are not near black.
    int litPixels(const UIView& view, const Rect& box)
    {
        const Surface& frame = headless.surface();
        const Rect area = view.convertRect(box, nullptr);
        int lit = 0;
        for (int y = int(area.y); y < int(area.y + area.height); ++y)
            for (int x = int(area.x); x < int(area.x + area.width); ++x) {
                const Surface::Pixel pixel = frame.pixel(x, y);
                lit += pixel.red > 60 || pixel.green > 60 || pixel.blue > 60;
            }
        return lit;
    }
    static std::vector<std::string> textsOf(UIView& view)
    {
        RecordingContext context;
        GraphicsContext::Scope scope(context);
        view.drawRect(view.bounds());
        return context.texts();
    }
    // Leaves the screen as the back button does, with a frame drawn in between.
    void leave()
    {
        manager().popView(false);
        RunLoop::main().advance(0.5);
        headless.render();
    }

    std::shared_ptr<PanKouViewController> screen;
    std::vector<Request> opening;
};

TEST_F(QuoteDetailScreen, OpeningAsksForTheNewestTwentyTicksAndTitlesTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(openOnStock());
    EXPECT_EQ(
        opening, (std::vector<Request>{{2939, text(kCode)}, {2203, text(kCode)}, ticks(-1, -20)}));
    EXPECT_EQ(screen->titleC->titleStr(), "浦发银行 600000");
    ASSERT_FALSE(e->ticks().mintradelistex.empty());
    EXPECT_EQ(screen->paging(), PanKouViewController::Paging::Idle);
    saveScreenshotForReview("quote-detail");

    screen->processRefresh(true);
    EXPECT_EQ(
        sent(), (std::vector<Request>{{2939, text(kCode)}, {2203, text(kCode)}, ticks(-1, -20)}));

    choose("SH000001", "上证指数", 0);
    screen->processRefresh(false);
    const std::string index = "SH000001";
    EXPECT_EQ(sent(),
        (std::vector<Request>{{2203, text(index)}, {2206, text(index)},
            {2941, body({text(index), le32(-1), le16(-20)})}}))
        << "a Shanghai index adds its market breadth";
}

// Older ticks come by a pull past the bottom; while they are read the timer asks for no new ones.
TEST_F(QuoteDetailScreen, APullPastTheBottomAsksForTheTwentyTicksBeforeTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(openOnStock());
    holdWindow(0, 20);
    pull(Pull::Up, 400);
    RunLoop::main().advance(1);
    EXPECT_TRUE(queued().empty()) << "position 0 has nothing before it";
    EXPECT_EQ(screen->paging(), PanKouViewController::Paging::Idle);

    holdWindow(1, 20);
    pull(Pull::Up, 400);
    EXPECT_EQ(screen->paging(), PanKouViewController::Paging::Older);
    EXPECT_TRUE(screen->olderIndicator()->isLoading());
    EXPECT_FALSE(screen->refreshesNewestTicks());
    EXPECT_EQ(sent(), (std::vector<Request>{ticks(1, -20)}));
    EXPECT_EQ(screen->paging(), PanKouViewController::Paging::Answered)
        << "the answer puts the list back to its top";
    EXPECT_FALSE(screen->olderIndicator()->isLoading());
    RunLoop::main().advance(2);
    EXPECT_EQ(screen->paging(), PanKouViewController::Paging::Idle);
    EXPECT_EQ(screen->tickScroller()->contentOffset().y, 0);

    screen->processRefresh(false);
    EXPECT_EQ(sent(), (std::vector<Request>{{2203, text(kCode)}}))
        << "no newest ticks while older ones are read";
    screen->didBecomeActive(Notification{});
    EXPECT_TRUE(screen->refreshesNewestTicks());
    (void)sent();
}

// A list shorter than its view, with nothing before it, comes back to its top after a pull past
// its bottom: resting at the padded end cut its first row.
TEST_F(QuoteDetailScreen, AShortListPulledWithNothingOlderRestsAtItsTop)
{
    ASSERT_NO_FATAL_FAILURE(openOnStock());
    EngineInternals::ticks(*e).mintradelistex.resize(4);
    holdWindow(0, 4);
    screen->showSelfView();
    pull(Pull::Up, 400);
    RunLoop::main().advance(2);
    EXPECT_EQ(screen->paging(), PanKouViewController::Paging::Idle);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(screen->tickScroller()->contentOffset().y, 0);
    headless.render();
    saveScreenshotForReview("quote-detail-short-list-pulled");
}

TEST_F(QuoteDetailScreen, APullPastTheTopAsksForTheTicksAfterTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(openOnStock());
    holdWindow(40, 20);
    pull(Pull::Down, 200);
    EXPECT_EQ(screen->paging(), PanKouViewController::Paging::Newer);
    EXPECT_TRUE(screen->newerIndicator()->isLoading());
    EXPECT_EQ(sent(), (std::vector<Request>{ticks(60, 20)}));
    EXPECT_TRUE(screen->refreshesNewestTicks());
}

// Timer 1 refreshes the shown screen once its interval has passed since the user's last request,
// and then on every tick; other timers do not.
TEST_F(QuoteDetailScreen, TimerOneRefreshesTheQuoteAndTheNewestTicksOnceItsIntervalHasPassed)
{
    ASSERT_NO_FATAL_FAILURE(openOnStock());
    RunLoop::main().advance(1);
    ASSERT_FALSE(e->network().isbusy) << "the first group was answered";
    e->InitTimer();
    screen->saveCurDistance();
    screen->responseUpdate(e->timers().updatetimer1.get());
    EXPECT_TRUE(queued().empty()) << "within the interval";
    at(10, 1);
    screen->responseUpdate(e->timers().updatetimer2.get());
    EXPECT_TRUE(queued().empty()) << "another timer";
    screen->responseUpdate(e->timers().updatetimer1.get());
    EXPECT_EQ(sent(), (std::vector<Request>{{2203, text(kCode)}, ticks(-1, -20)}));
}

// The result names no code: the buttons follow the last change, and refusals change nothing.
TEST_F(QuoteDetailScreen, TheOwnStockButtonsFollowTheLastChange)
{
    ASSERT_NO_FATAL_FAILURE(openOnStock());
    EXPECT_TRUE(screen->addOwnStockButton()->isHidden());
    EXPECT_TRUE(screen->removeOwnStockButton()->isHidden());
    screen->responseSelfSelOperation(0);
    EXPECT_FALSE(screen->removeOwnStockButton()->isHidden());
    EXPECT_TRUE(screen->addOwnStockButton()->isHidden());
    for (int32_t refused : {2, 3}) {
        screen->responseSelfSelOperation(refused);
        EXPECT_FALSE(screen->removeOwnStockButton()->isHidden());
    }
    screen->responseSelfSelOperation(1);
    EXPECT_TRUE(screen->removeOwnStockButton()->isHidden());
    EXPECT_FALSE(screen->addOwnStockButton()->isHidden());
}

// Leaving resets the tick list while it is off the window; opened again, the screen shows the
// ticks of its answers even when they come before its first frame.
TEST_F(QuoteDetailScreen, OpenedAgainItShowsTheTicksOfItsAnswers)
{
    ASSERT_NO_FATAL_FAILURE(openOnStock());
    const int ticksFirst = litPixels(*screen->ticks(), screen->ticks()->bounds());

    leave();
    ASSERT_NO_FATAL_FAILURE(openOnStock());
    EXPECT_GT(litPixels(*screen->ticks(), screen->ticks()->bounds()), ticksFirst * 9 / 10)
        << "the ticks are drawn again";
}

// The opener asks for no quote the engine already holds, so the panel, blanked on leaving, must
// show the held one when the screen comes back; a later quote answer redraws it.
TEST_F(QuoteDetailScreen, OpenedAgainThePanelShowsTheHeldQuoteAndRedrawsOnTheNextOne)
{
    ASSERT_NO_FATAL_FAILURE(openOnStock());
    leave();
    ASSERT_NO_FATAL_FAILURE(openOnStock());
    ASSERT_EQ(opening, (std::vector<Request>{ticks(-1, -20)})) << "static and quote are held";

    PanKouView& panel = *screen->panel();
    const auto valueBox = [&](int row, int column) {
        Rect cell = PanKouView::valueCell(panel.bounds().width, column);
        cell.y = row * cell.height + 3;  // below the frame's top line
        cell.height -= 4;
        return cell;
    };
    EXPECT_GT(litPixels(panel, valueBox(0, 0)), 20) << "the last price is drawn";
    EXPECT_GT(litPixels(panel, valueBox(2, 1)), 20) << "the previous close is drawn";
    const std::vector<std::string> texts = textsOf(panel);
    const std::string price = e->security().stk_dynamic->getNewPriceString();
    EXPECT_NE(std::find(texts.begin(), texts.end(), price), texts.end()) << price;

    screen->processRefresh(false);
    EXPECT_EQ(sent(), (std::vector<Request>{{2203, text(kCode)}, ticks(-1, -20)}));
    EXPECT_TRUE(panel.needsDisplay()) << "the quote answer redraws the panel";
    headless.render();
    EXPECT_GT(litPixels(panel, valueBox(0, 0)), 20);
}

}  // namespace
