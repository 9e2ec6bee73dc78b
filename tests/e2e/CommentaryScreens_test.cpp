/*
 * Drives the commentary list and the single comment page by taps, rotation and navigation, and
 * checks both what they ask of the local quote server and what they then show. A tap or an opening
 * queues a request in the engine, an exchange carries it to the server and brings the answer back,
 * and the screens are read after that. The list's rows come from the engine's held list, while the
 * page keeps its own id and text beside the engine's comment. The wall clock decides whether a
 * held list is still good, so tests that reopen the list depend on the time set before.
 */
#include "Market/CustomClasses/StandardFonts.h"
#include "Market/ViewController/StockRealInfoListViewController.h"
#include "Market/ViewController/StockRelInfoViewController.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Foundation/WallClock.h"
#include "Graphics/RecordingContext.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScrollView.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/CustomClasses/hasDetailLabelCell.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/StockRelInfoView.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIToolbar.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"
#include "Util/Util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

constexpr uint16_t kCommentaryItem = 2600;
constexpr uint16_t kCommentaryPage = 2602;
// The local server's commentary: ids 101 up, the newest last; 11 items in all.
constexpr int32_t kNewestId = 111;
// At ten a page the first answer brings ten items and the second the one left, which lets a single
// further load reach the end.
constexpr int kAllItems = 11;

// `pos` is the number of rows already held: 0 for a first page, 10 after one full page.
Bytes pageRequest(int pos)
{
    return body({text("SH000001"), le16(0), le16(pos), le16(10)});
}
// Type 0 goes with id 0 and asks for the newest comment; type 1 asks for the comment with the
// given id.
Bytes itemRequest(int type, int32_t id)
{
    return body({text("SH000001"), le16(type), le32(id)});
}

// The commentary screens over the local quote server on a trading morning (market 0 open);
// the list is the real screen in slot 11, the other slots recording screens.
class CommentaryScreens : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        at(10);
        list = makeScreenIn<StockRealInfoListViewController>(ScreenId::RealTimeCommentary);
        showInWindow();
        RunLoop::main().advance(0.5);
    }
    // Goes back to the home screen first, so it also works while the list is already on top. It
    // stops before anything is carried to the server, leaving a queued request for the caller to
    // inspect.
    void openList()
    {
        host.nav->popToRootViewControllerAnimated(false);
        ScreenNavigator::active().jumpToStockRealInfo("SH000001");
        RunLoop::main().advance(0.5);
        ASSERT_EQ(host.nav->topViewController(), list.get());
    }
    // The list opened and its first page answered.
    void openAnswered()
    {
        ASSERT_NO_FATAL_FAILURE(openList());
        ASSERT_NO_FATAL_FAILURE(exchange());
        headless.render();
    }
    // A row without a cell at the moment, such as one scrolled out of view, is skipped, so the
    // result can be shorter than the row count.
    std::vector<std::string> rowTexts()
    {
        std::vector<std::string> texts;
        for (int row = 0; row < list->table().numberOfRowsInSection(0); ++row) {
            if (const auto* cell = dynamic_cast<const hasDetailLabelCell*>(
                    list->table().cellForRowAtIndexPath({0, row})))
                texts.push_back(cell->subjectLabel().text());
        }
        return texts;
    }
    void tapLoadMore()
    {
        UITableView& table = list->table();
        // The button is in the footer below the rows: ten rows of 100 points stand 1000 high in a
        // table of 349, so it must be scrolled into view before the tap. The max keeps the offset
        // at 0 when the content is shorter than the table.
        table.setContentOffset(
            {0, std::max(0.0, table.contentSize().height - table.bounds().height)});
        // The scrolled layout has to be in place before the button's centre is taken.
        headless.render();
        headless.tap(centreInWindow(list->loadMoreButton()));
        RunLoop::main().advance(0.1);
    }

    std::shared_ptr<StockRealInfoListViewController> list;
};

TEST_F(CommentaryScreens, OpeningTwiceInOneMarketStateAsksOnceAndShowsTheHeldRows)
{
    ASSERT_NO_FATAL_FAILURE(openAnswered());
    std::vector<QuoteRequest> received = server_.received();
    ASSERT_EQ(typesOf(received), std::vector<uint16_t>{kCommentaryPage});
    EXPECT_EQ(received[0].body, pageRequest(0));
    const std::vector<std::string> first = rowTexts();
    // Ten of the server's eleven items; the last one comes only with a second page.
    ASSERT_EQ(e->serviceTexts().realInfoList.size(), 10u);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), e->serviceTexts().realInfoList.front()) << "newest first, as sent";
    EXPECT_FALSE(list->footer().isHidden());
    EXPECT_TRUE(list->emptyNotice().isHidden());
    EXPECT_EQ(list->titleC->titleStr(), "实时解盘");
    saveScreenshotForReview("commentary-list");

    ASSERT_NO_FATAL_FAILURE(openList());
    EXPECT_TRUE(queued().empty()) << "the held list is shown again";
    EXPECT_EQ(rowTexts(), first);

    // After the close the held list is dropped and the first page asked for again.
    WallClock::setNowForTesting(
        WallClock::fromLocal({.year = 2026, .month = 3, .day = 2, .hour = 16}));
    // At 16:00 the market state is no longer that of the held list, so the request starts again at
    // 0, not at 10.
    ASSERT_NO_FATAL_FAILURE(openList());
    EXPECT_TRUE(e->serviceTexts().realInfoList.empty());
    received = carryToServer();
    ASSERT_EQ(typesOf(received), std::vector<uint16_t>{kCommentaryPage});
    EXPECT_EQ(received[0].body, pageRequest(0));
}

TEST_F(CommentaryScreens, LoadMoreAndRefreshAskForTheTenAfterTheHeldOnes)
{
    ASSERT_NO_FATAL_FAILURE(openAnswered());
    tapLoadMore();
    EXPECT_TRUE(list->spinner().isAnimating());
    ASSERT_NO_FATAL_FAILURE(exchange());
    std::vector<QuoteRequest> received = server_.received();
    // The server's log holds the requests since the test began, so the opening page comes first
    // and the second page is at index 1.
    ASSERT_EQ(typesOf(received), (std::vector<uint16_t>{kCommentaryPage, kCommentaryPage}));
    EXPECT_EQ(received[1].body, pageRequest(10));
    EXPECT_FALSE(list->spinner().isAnimating());
    EXPECT_EQ(list->table().numberOfRowsInSection(0), kAllItems);
    EXPECT_FALSE(list->footer().isHidden()) << "the footer stays after the last comment";

    // The strip's refresh button asks from the same place, without the spinner.
    headless.tap(centreInWindow(list->chrome().refreshButton()));
    RunLoop::main().advance(0.1);
    EXPECT_FALSE(list->spinner().isAnimating());
    // Gives only the requests carried by this call, hence one entry here against two in the log
    // above.
    received = carryToServer();
    ASSERT_EQ(typesOf(received), std::vector<uint16_t>{kCommentaryPage});
    // With all eleven held the request still goes out, from position 11, just past the last item.
    EXPECT_EQ(received[0].body, pageRequest(kAllItems));

    // The information button opens nothing and asks nothing.
    headless.tap(centreInWindow(list->chrome().informationButton()));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(host.nav->topViewController(), list.get());
    EXPECT_TRUE(queued().empty());
}

TEST_F(CommentaryScreens, WithoutCommentsTheNoticeReplacesTheFooterOnlyOnTheScreenShown)
{
    // An answer with an empty body is how the server says that there are no comments.
    server_.setHandler(kCommentaryPage, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
        return {QuoteReply::answer(request, {})};
    });
    ASSERT_NO_FATAL_FAILURE(openAnswered());
    EXPECT_TRUE(list->footer().isHidden());
    EXPECT_FALSE(list->emptyNotice().isHidden());
    EXPECT_EQ(list->emptyNotice().text(), "--暂无数据--");
    EXPECT_EQ(list->table().numberOfRowsInSection(0), 0);
    saveScreenshotForReview("commentary-list-empty");

    // Covered by another screen, an empty answer (of any request) leaves the list alone.
    EngineInternals::serviceTexts(*e).realInfoList = {"held"};
    list->refreshFooterViewStatus();
    manager().switchCurView(ScreenId::StockChart, std::nullopt);
    RunLoop::main().advance(0.5);
    // Emptied again before the event, so that only being covered keeps the list from switching to
    // the notice.
    EngineInternals::serviceTexts(*e).realInfoList.clear();
    e->observer->fireNoData();
    EXPECT_FALSE(list->footer().isHidden());
    EXPECT_TRUE(list->emptyNotice().isHidden());
}

TEST_F(CommentaryScreens, TurnedTheRowsAreLowerAndTheStripAndToolbarHide)
{
    ASSERT_NO_FATAL_FAILURE(openAnswered());
    // Looks the cell up afresh at each call, because a reload or a rotation can put another cell
    // in the row. Null means that the row has no cell of this class.
    const auto cellAt = [&](int row) {
        return dynamic_cast<const hasDetailLabelCell*>(
            list->table().cellForRowAtIndexPath({0, row}));
    };
    ASSERT_NE(cellAt(0), nullptr);
    EXPECT_EQ(cellAt(0)->reuseIdentifier(), "CellV");
    EXPECT_EQ(cellAt(0)->frame().height, 100);
    // The text is inset 5 points at each side and 4 above and below: 320 - 10 = 310 wide and 100 -
    // 8 = 92 high.
    EXPECT_EQ(cellAt(0)->subjectLabel().frame(), (Rect{5, 4, 310, 92}));
    EXPECT_EQ(list->table().frame(), (Rect{0, 0, 320, 349}));
    // A comment longer than the row is wide goes on over further lines of the row.
    EngineInternals::serviceTexts(*e).realInfoList[0] =
        "【盘中】沪指回落至3036.09点附近，资金观望情绪升温。";
    list->table().reloadData();
    headless.render();
    const UILabel& subject = cellAt(0)->subjectLabel();
    // One line measures about one line height and two about two, so the threshold of 1.5 tells
    // wrapped text from a single line without relying on exact font rounding.
    EXPECT_GT(subject.textRectForBounds(subject.bounds()).height,
        1.5 * subject.font().metrics().lineHeight);

    ASSERT_TRUE(headless.rotate(UIInterfaceOrientation::LandscapeLeft));
    headless.render();
    // The casts give the three different view types one element type, which the braced list needs.
    for (const UIView* bar : {static_cast<const UIView*>(&list->chrome().strip()),
             static_cast<const UIView*>(&list->chrome().ticker()),
             static_cast<const UIView*>(list->chrome().toolbar().get())})
        EXPECT_TRUE(bar->isHidden());
    ASSERT_NE(cellAt(0), nullptr);
    // Each orientation has its own reuse identifier, so a cell laid out for one is not handed out
    // for the other.
    EXPECT_EQ(cellAt(0)->reuseIdentifier(), "CellH");
    EXPECT_EQ(cellAt(0)->frame().height, 70);
    // Turned, only the side insets remain: 480 - 10 = 470 wide, over the full 70 of the row.
    EXPECT_EQ(cellAt(0)->subjectLabel().frame(), (Rect{5, 0, 470, 70}));
    EXPECT_EQ(list->table().frame().width, 480);
    saveScreenshotForReview("commentary-list-turned");

    ASSERT_TRUE(headless.rotate(UIInterfaceOrientation::Portrait));
    headless.render();
    EXPECT_FALSE(list->chrome().strip().isHidden());
    EXPECT_FALSE(list->chrome().toolbar()->isHidden());
    ASSERT_NE(cellAt(0), nullptr);
    EXPECT_EQ(cellAt(0)->reuseIdentifier(), "CellV");
}

// The comment page: no screen opens it, so it is pushed by hand over the home screen.
class CommentaryPage : public CommentaryScreens {
protected:
    void SetUp() override
    {
        CommentaryScreens::SetUp();
        page = std::make_shared<StockRelInfoViewController>();
        host.nav->pushViewController(page, false);
        RunLoop::main().advance(0.5);
        headless.render();
    }
    // The segment's rectangle is in the control's own coordinates; converting it to the window's
    // gives the point to tap.
    void tapSegment(int segment)
    {
        UISegmentedControl& control = page->segments();
        const Rect part = control.convertRect(control.rectForSegment(segment), nullptr);
        headless.tap({part.x + part.width / 2, part.y + part.height / 2});
        RunLoop::main().advance(0.1);
    }
    void tapRefresh()
    {
        headless.tap(centreInWindow(page->chrome().refreshButton()));
        RunLoop::main().advance(0.1);
    }
    // The one request the tap queued, as the server received it, and its answer read.
    void expectAnsweredRequest(const Bytes& request)
    {
        // The log grows through the whole test, so the count is taken before the exchange and must
        // rise by exactly one. Call this straight after the tap, while its request is still
        // queued.
        const std::size_t before = server_.received().size();
        ASSERT_NO_FATAL_FAILURE(exchange());
        const std::vector<QuoteRequest> received = server_.received();
        ASSERT_EQ(received.size(), before + 1);
        EXPECT_EQ(received.back().type, kCommentaryItem);
        EXPECT_EQ(received.back().body, request);
        headless.render();
    }

    std::shared_ptr<StockRelInfoViewController> page;
};

TEST_F(CommentaryPage, TheFirstCommentFixesThePageAndTheSegmentsWalkByIdOnlyWithAStaticRecord)
{
    tapRefresh();
    // With no comment yet the page asks for type 0 and id 0, and the answer's id, 111, becomes
    // both the current and the first id.
    ASSERT_NO_FATAL_FAILURE(expectAnsweredRequest(itemRequest(0, 0)));
    EXPECT_EQ(page->currentId(), kNewestId);
    EXPECT_EQ(page->firstId(), kNewestId);
    EXPECT_EQ(page->page().shownText(), e->serviceTexts().stk_scontent);
    saveScreenshotForReview("commentary-page");

    // Without a current security's static record neither segment asks.
    ASSERT_EQ(e->security().securitystaticlist, nullptr);
    tapSegment(StockRelInfoViewController::kPrevious);
    tapSegment(StockRelInfoViewController::kNext);
    EXPECT_TRUE(queued().empty());

    // Opening a security gives the engine the static record. The comment requests still name
    // SH000001, not the security opened.
    ASSERT_NO_FATAL_FAILURE(open("SH600000"));
    tapSegment(StockRelInfoViewController::kPrevious);
    // The walk goes 111, 110, 109 and then back to 110, while the first id stays at 111.
    ASSERT_NO_FATAL_FAILURE(expectAnsweredRequest(itemRequest(1, kNewestId - 1)));
    EXPECT_EQ(page->currentId(), kNewestId - 1);
    EXPECT_EQ(page->firstId(), kNewestId);
    const std::string previous = page->page().shownText();
    tapSegment(StockRelInfoViewController::kPrevious);
    ASSERT_NO_FATAL_FAILURE(expectAnsweredRequest(itemRequest(1, kNewestId - 2)));
    tapSegment(StockRelInfoViewController::kNext);
    ASSERT_NO_FATAL_FAILURE(expectAnsweredRequest(itemRequest(1, kNewestId - 1)));
    // The same id brings the same text back, so the page shows the answer it asked for and not
    // just the latest new one.
    EXPECT_EQ(page->page().shownText(), previous);

    // The refresh asks for the comment shown; the newest comment of the charts' pop-up (type 0)
    // shows but does not move the page.
    tapRefresh();
    ASSERT_NO_FATAL_FAILURE(expectAnsweredRequest(itemRequest(1, kNewestId - 1)));
    // Asked through the engine, as no button of the page does once a comment is held. The answer
    // is comment 111, yet the current id must stay at 110.
    e->requestStockRelInfo("SH000001", 0, 0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(page->currentId(), kNewestId - 1);
    EXPECT_EQ(page->commentType(), StockRelInfoViewController::kNewestComment);
}

TEST_F(CommentaryPage, NoDataShowsTheNoticeWithoutTouchingTheEnginesComment)
{
    // Puts a comment into the engine without announcing it, so a page that overwrote or took over
    // the engine's text would be noticed.
    EngineInternals::serviceTexts(*e).stk_sid = 7;
    EngineInternals::serviceTexts(*e).stk_scontent = "收盘点评";
    e->observer->fireNoData();
    headless.render();
    EXPECT_EQ(page->page().shownText(), "暂时无数据!");
    RecordingContext drawn;
    {
        // While the scope lasts, drawing goes to the recording context, so calling drawRect
        // directly lists the texts painted. The notice must be the only one.
        GraphicsContext::Scope scope(drawn);
        page->page().drawRect(page->page().bounds());
    }
    EXPECT_EQ(drawn.texts(), std::vector<std::string>{"暂时无数据!"});
    EXPECT_EQ(e->serviceTexts().stk_scontent, "收盘点评");
    EXPECT_EQ(page->currentId(), 0) << "no comment came";
}

// A page shorter than the screen stands the screen's height less 50; a longer text grows it by
// a fifth more lines than its characters fill (20 a line upright), and the scroll view follows.
TEST_F(CommentaryPage, ThePageIsMeasuredFromTheTextLength)
{
    const int lineHeight = StandardFonts::GetSysFontHeight();
    struct Case {
        std::size_t characters;
        double height;
    };
    // 19 characters fit one line and 100 fill five, six with the added fifth, so both get the
    // minimum of 480 - 50 = 430. 2000 characters fill 100 lines, and a fifth more makes 120 line
    // heights.
    const Case cases[] = {
        {19, 430},
        {100, 430},
        {2000, lineHeight * 120.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        std::string text;
        // Counts characters, not bytes: the one appended takes several bytes in UTF-8, so the
        // string's size() would be larger than the case's number.
        for (std::size_t i = 0; i < c.characters; ++i)
            text += "盘";
        EngineInternals::serviceTexts(*e).stk_sid = 9;
        EngineInternals::serviceTexts(*e).stk_scontent = text;
        // The planted comment reaches the page through the observer alone; no request is sent.
        e->observer->fireStockRelInfo("#");
        EXPECT_EQ(page->page().getRealRect(), (Rect{0, 0, 320, c.height}));
        // The scroll range has to equal the page's height, or the end of a long comment could not
        // be reached.
        EXPECT_EQ(page->scroller().contentSize().height, c.height);
    }
}

TEST_F(CommentaryPage, LeavingTheStackClearsThePageAndItsComment)
{
    tapRefresh();
    ASSERT_NO_FATAL_FAILURE(expectAnsweredRequest(itemRequest(0, 0)));
    // Makes sure that a comment was held, so the zero checked later comes from leaving the stack.
    ASSERT_NE(page->currentId(), 0);
    // The fixture still owns the page after the pop, so its cleared state can be read.
    host.nav->popToRootViewControllerAnimated(false);
    RunLoop::main().advance(0.5);
    EXPECT_EQ(page->currentId(), 0);
    EXPECT_TRUE(page->page().shownText().empty());
    EXPECT_FALSE(e->serviceTexts().stk_scontent.empty()) << "the engine keeps its comment";
}

}  // namespace
