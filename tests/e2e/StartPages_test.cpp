#include "App/Orv_IphoneAppDelegate.h"

#include "App/AppTest.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Protocol/MessageType.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "e2e/WithQuoteServer.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <vector>

namespace {

using namespace screen_requests;

using namespace MessageType;

// The launched application beside the local quote server, which the start page's requests are
// carried to as the network thread would send them.
class StartPages : public WithQuoteServer<AppTest> {
protected:
    std::vector<QuoteRequest> carryQueuedToServer()
    {
        const std::size_t before = server_.received().size();
        std::size_t packets = 0;
        for (const Bytes& block : queued()) {
            EXPECT_TRUE(client_.send(block));
            for (std::size_t at = 0; at + 7 <= block.size();
                 at += 7 + std::size_t(block[at + 5] | block[at + 6] << 8))
                ++packets;
        }
        EXPECT_TRUE(server_.waitForRequests(before + packets, std::chrono::seconds(5)));
        const std::vector<QuoteRequest> all = server_.received();
        return {all.begin() + std::ptrdiff_t(before), all.end()};
    }
};

// Each list start page asks for its list's first 20 rows: list, columns (the user's ranking
// columns for the share list), sort type, direction, position, rows.
TEST_F(StartPages, EachListStartPageReachesTheServerAsItsFirstPageRequest)
{
    launch();
    EngineInternals::settings(*e).nRankField = 509;
    struct Case {
        int32_t page;
        Bytes body;
    };
    const Case cases[] = {
        {0, list(0, 509, 1, 0, 0, 20)},
        {1, list(101, 233, 0, 0, 0, 20)},
        {2, list(102, 17, 0, 0, 0, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        e->clearRequestQueue(true);
        EngineInternals::settings(*e).nHomePageIndex = c.page;
        delegate->showHomeView();
        const std::vector<QuoteRequest> received = carryQueuedToServer();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].type, kQuoteList);
        EXPECT_EQ(received[0].body, c.body);
    }
}

}  // namespace
