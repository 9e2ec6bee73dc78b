#include "App/Orv_IphoneAppDelegate.h"

#include "Foundation/Config.h"
#include "Foundation/Device.h"
#include "Foundation/NotificationCenter.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/ServerListAnswer.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Socket/NetThread.h"
#include "Socket/ServerInfoList.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"
#include "quote-server/PlausibleAnswers.h"
#include "quote-server/QuoteServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The whole application starting against the local quote server, named by a scheduling server
// whose answer carries no login text (so the start-up group asks the quote server for the list
// again, and that answer is stored). The main loop keeps its manual clock, moved on in small steps while the
// test waits in real time for the network thread.
class StartupAgainstQuoteServer : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        NotificationCenter::defaultCenter().reset();
        UIApplication::sharedApplication().reset();
        ClearServerInfo();
        Device::setDefaultRouteForTesting(true);
        NetTimings timings;
        timings.passWaitMs = 10;
        timings.connectTimeoutSec = 2;
        setNetTimings(timings);
        installPlausibleAnswers(server);
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(scheduler.start());
        ServerListAnswer answer;
        answer.quoteServers = {"127.0.0.1:" + std::to_string(server.port())};
        scheduler.setHandler(1000, [body = answer.body()](const QuoteRequest& request) {
            return std::vector{QuoteReply::answer(request, body)};
        });
        Config::Instance().set(Config::SchedulingServers, {"127.0.0.1"});
        Config::Instance().set(Config::SchedulingPort, {std::to_string(scheduler.port())});
        delegate = std::make_unique<Orv_IphoneAppDelegate>();
        UIApplication::sharedApplication().setDelegate(delegate.get());
    }
    void TearDown() override
    {
        UIAlertView::dismissAllVisibleAlerts();
        UIApplication::sharedApplication().reset();
        delegate.reset();
        OrvViewControllerMgr::destroyInstance();
        EndInstance();
        EXPECT_TRUE(pumpUntil([] { return getServerAddr().empty(); }));
        ClearServerInfo();
        setNetTimings({});
        Config::Instance().reset();
        Device::setDefaultRouteForTesting(std::nullopt);
        EngineTest::TearDown();
    }

    static bool pumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            RunLoop::main().advance(0.01);
            if (done())
                return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    static std::vector<int> receivedTypes(const QuoteServer& from)
    {
        std::vector<int> types;
        for (const QuoteRequest& request : from.received())
            types.push_back(request.type);
        return types;
    }

    QuoteServer scheduler;
    QuoteServer server;
    std::unique_ptr<Orv_IphoneAppDelegate> delegate;
};

TEST_F(StartupAgainstQuoteServer, WithoutStoredServersTheListIsFetchedStoredAndTheStartUpGroupAnswered)
{
    UIApplication& application = UIApplication::sharedApplication();
    application.finishLaunching();
    DataEngine& engine = DataEngine::Instance();
    ASSERT_TRUE(engine.bInitStatus);  // nothing stored: the scheduling servers are asked
    application.becomeActive();

    ASSERT_TRUE(pumpUntil([&] { return delegate->isWelcomeRemoved(); }));
    EXPECT_FALSE(delegate->bInit());
    EXPECT_EQ(delegate->progFlag(), 10);
    EXPECT_FALSE(engine.bInitStatus);
    EXPECT_NE(engine.updatetimer1, nullptr);

    EXPECT_EQ(receivedTypes(scheduler), std::vector<int>{1000});  // alone
    EXPECT_EQ(scheduler.received().front().tag, 0x7B);
    ASSERT_TRUE(server.waitForRequests(4, 2000ms));
    EXPECT_EQ(receivedTypes(server), (std::vector<int>{1000, 2207, 2936, 2910}));  // the group from step 2, then the user level
    const PlistValue file = stored("RankServerInfo.plist");
    ASSERT_NE(file["RankSvrPort"].array(), nullptr);
    EXPECT_EQ(file["RankSvrPort"].array()->at(0).intValue(), server.port());
    EXPECT_EQ(fixedTextView(engine.serverAddr), "127.0.0.1");
    EXPECT_EQ(engine.serverPort, server.port());
    EXPECT_NE(engine.userpower, nullptr);  // the login answer arrived
}

} // namespace
