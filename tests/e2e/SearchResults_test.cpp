/*
 * Drives the search result list from a code search to the request for a picked match, with a local
 * quote server answering. A search queues a request, the exchange brings its answer back, and the
 * list opens or stays away depending on that answer and the screen on top. A tap on a match then
 * queues a request for its exact code. One test splits this round trip, carrying the request first
 * and handing on the answer after the user has left.
 */
#include "Market/ViewController/OrvSecurityQueryController.h"

#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/ViewController/QueryView.h"
#include "Protocol/MessageType.h"
#include "UIKit/UIBarButtonItem.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace screen_requests;

// The real search result list in its slot; the other slots record.
class SearchResults : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        results = makeScreenIn<OrvSecurityQueryController>(ScreenId::SearchResults);
        showInWindow();
        RunLoop::main().advance(0.5);
    }
    // A code search from the screen on top, answered by the quote server.
    void search(const std::string& code)
    {
        e->requestSecuritySData(code);
        ASSERT_NO_FATAL_FAILURE(exchange());
        RunLoop::main().advance(1);
        headless.render();
    }
    Point centreOfRow(int row) const
    {
        const UITableView& table = results->table();
        // The null target converts from the table's coordinates to the window's, which is where a
        // tap is aimed.
        const Rect rect = table.convertRect(
            table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)), nullptr);
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }

    std::shared_ptr<OrvSecurityQueryController> results;
};

TEST_F(SearchResults, SeveralMatchesOpenTheListAndAPickAsksForTheExactCode)
{
    manager().switchCurView(ScreenId::OwnStocks, std::nullopt);
    RunLoop::main().advance(1);
    // Starts at 1 so that the drop to 0 when the list opens can be seen; the pick below has to
    // bring it back to 1.
    manager().autoSwitchType = 1;
    search("60");
    ASSERT_EQ(host.nav->topViewController(), results.get());
    EXPECT_EQ(manager().autoSwitchType, 0);
    ASSERT_GE(results->table().numberOfRowsInSection(0), 2);
    EXPECT_EQ(results->title(), "查询列表");
    const auto* root = dynamic_cast<const QueryView*>(results->view().get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->findContorller(), results.get());
    saveScreenshotForReview("search-results");

    // Row 1 is the second match, so its code sits at index 1. It is copied before the tap, so the
    // comparison doesn't depend on what the pick does to the list.
    const std::string second = e->queries().securityQueryData[1]->code;
    headless.tap(centreOfRow(1));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(manager().autoSwitchType, 1);
    const std::vector<QuoteRequest> sent = carryToServer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2939);
    EXPECT_EQ(sent[0].body, text(second));
}

TEST_F(SearchResults, TheKeypadOnTopShowsTheMatchesItself)
{
    manager().switchCurView(ScreenId::Keypad, std::nullopt);
    RunLoop::main().advance(1);
    search("60");
    EXPECT_EQ(opened(), int(ScreenId::Keypad));
}

TEST_F(SearchResults, BackLeavesWithTheScreenItWasSearchedFrom)
{
    manager().switchCurView(ScreenId::OwnStocks, std::nullopt);
    RunLoop::main().advance(1);
    search("60");
    // The root, the own-stocks screen and the result list. Back has to remove the last two
    // together, which leaves 1.
    ASSERT_EQ(host.nav->viewControllers().size(), 3u);
    results->navigationItem().leftBarButtonItem()->sendAction();
    RunLoop::main().advance(1);
    EXPECT_EQ(host.nav->viewControllers().size(), 1u);
}

// A pick's static data slow to come: the user went back meanwhile, and the late answer opens no
// chart over the screen he went back to.
TEST_F(SearchResults, APicksAnswerAfterTheUserWentBackOpensNothing)
{
    manager().switchCurView(ScreenId::OwnStocks, std::nullopt);
    RunLoop::main().advance(1);
    search("60");
    headless.tap(centreOfRow(1));
    RunLoop::main().advance(0.5);
    // The request reaches the server, but its answer is held until handOnAnswers below, so the way
    // back falls between the two.
    ASSERT_EQ(typesOf(carryToServer()), std::vector<uint16_t>{MessageType::kSecurityStatic});
    results->navigationItem().leftBarButtonItem()->sendAction();
    RunLoop::main().advance(1);
    ASSERT_EQ(host.nav->viewControllers().size(), 1u);

    ASSERT_NO_FATAL_FAILURE(handOnAnswers(1));
    RunLoop::main().advance(1);
    EXPECT_EQ(host.nav->viewControllers().size(), 1u);
    EXPECT_EQ(opened(), std::nullopt);
}

TEST_F(SearchResults, AnEmptyListOpensOnAnEmptyTableThatTapsIgnore)
{
    search("Q9");  // starts no code: the quote server's answer is empty, nothing opens
    EXPECT_EQ(host.nav->viewControllers().size(), 1u);
    // A null answer passed straight to the manager opens the list with no rows, which the empty
    // server answer above did not do.
    manager().responseSecurityQuery(nullptr);
    RunLoop::main().advance(1);
    ASSERT_EQ(host.nav->topViewController(), results.get());
    EXPECT_EQ(results->table().numberOfRowsInSection(0), 0);
    headless.tap({160, 200});
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(queued().empty());
}

}  // namespace
