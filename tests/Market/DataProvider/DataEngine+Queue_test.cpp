#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/StartupState.h"
#include "support/EngineInternals.h"

#include "Foundation/Device.h"
#include "Foundation/NotificationCenter.h"
#include "Market/DataProvider/FakeStartup.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Socket/NetThread.h"
#include "quote-server/LoopbackServer.h"
#include "support/LogCapture.h"
#include "support/PumpUntil.h"
#include "UIKit/UIApplication.h"
#include "support/ScopedProxyEnvironment.h"

#include <poll.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using RequestQueue = OfflineEngineTest;

TEST_F(RequestQueue, SweepRemovesEntriesOnceTheyAreOldEnough)
{
    struct Case {
        uint16_t type;
        double age;
        bool kept;
    };
    const Case cases[] = {{2203, 16.9, true}, {2203, 17, false}, {0, 22.9, true}, {0, 23, false}};
    for (const Case& c : cases) {
        EngineInternals::requestObserver(*e).clear();
        auto entry = std::make_shared<RequestData>();
        entry->reqId = c.type;
        entry->curDistance = RunLoop::main().now();
        e->addRequestObserver(entry);
        RunLoop::main().advance(c.age);
        e->clearRequestObserver(-1);
        EXPECT_EQ(EngineInternals::requestObserver(*e).size(), c.kept ? 1u : 0u)
            << c.type << " after " << c.age;
    }
}

TEST_F(RequestQueue, SweepTimerRunsEvery2Point3SecondsOnceTheTimersStart)
{
    send(request(2203));
    e->InitTimer();
    RunLoop::main().advance(16.1);  // seven sweeps, the last at 16.1 s
    EXPECT_EQ(pendingTypes(), std::vector<int32_t>{2203});
    RunLoop::main().advance(2.3);
    EXPECT_TRUE(pendingTypes().empty());
}

TEST_F(RequestQueue, ClearingTheQueueForgetsBlocksAndPendingRequests)
{
    send(request(2203));
    send(request(2206));
    e->clearRequestQueue(false);
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(pendingTypes().empty());
}

TEST_F(RequestQueue, ActivityIndicatorFollowsThePendingList)
{
    const UIApplication& application = UIApplication::sharedApplication();
    UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
    send(request(2203));
    send(request(2206));
    EXPECT_TRUE(application.isNetworkActivityIndicatorVisible());
    e->clearRequestObserver(2203);
    RunLoop::main().advance(0.1);
    EXPECT_TRUE(application.isNetworkActivityIndicatorVisible());
    e->clearRequestObserver(2206);
    RunLoop::main().advance(0.04);
    EXPECT_TRUE(application.isNetworkActivityIndicatorVisible());
    RunLoop::main().advance(0.02);
    EXPECT_FALSE(application.isNetworkActivityIndicatorVisible());
    EXPECT_FALSE(e->network().isbusy);
}

// The time-out of the scheduling phase asks the scheduling server again for the server list;
// one of start-up asks the application for its start-up group; after start-up none is armed.
TEST_F(RequestQueue, TimeOutsAskAgainForTheStartUpData)
{
    const ServerFailuresUncounted noServerListed;
    FakeStartup startup;
    e->startupDelegate = &startup;
    EngineInternals::startup(*e).bInitStatus = true;
    send(request(1000));
    RunLoop::main().advance(29.9);
    const std::vector<Bytes> unanswered = queued();
    RunLoop::main().advance(0.1);
    // Asked again in place of the unsent one; its send armed the next time-out.
    EXPECT_EQ(queuedOfType(1000), 1u);
    EXPECT_NE(queued(), unanswered);

    e->leaveSchedulingPhase();
    startup.step = 5;
    send(request(2203));
    RunLoop::main().advance(25);
    EXPECT_EQ(startup.resent, std::vector<int32_t>{5});

    startup.starting = false;
    EngineInternals::timeout(*e).reset();
    send(request(2203));
    EXPECT_EQ(EngineInternals::timeout(*e), nullptr);
    e->startupDelegate = nullptr;
}

TEST_F(RequestQueue, OnlyTheLatestTimeOutCounts)
{
    const ServerFailuresUncounted noServerListed;
    FakeStartup startup;
    e->startupDelegate = &startup;
    send(request(2203));
    RunLoop::main().advance(10);
    send(request(2206));
    RunLoop::main().advance(15);
    EXPECT_TRUE(startup.resent.empty());
    RunLoop::main().advance(10);
    EXPECT_EQ(startup.resent.size(), 1u);
    e->startupDelegate = nullptr;
}

// A start-up that never hears back stops asking after a bounded number of rounds and says so.
TEST_F(RequestQueue, StartUpResendsGiveUpWithAMessage)
{
    FakeStartup startup;
    e->startupDelegate = &startup;
    EngineInternals::startup(*e).bInitStatus = true;
    const auto lastAsked = [&] {
        return EngineInternals::requestObserver(*e).front()->curDistance;
    };
    send(request(1000));
    for (int round = 0; round < DataEngine::kMaxStartupResends; ++round) {
        RunLoop::main().advance(30);
        EXPECT_EQ(lastAsked(), RunLoop::main().now()) << round;
    }
    const double lastAsk = lastAsked();
    RunLoop::main().advance(30);
    ASSERT_EQ(alerts.count(EngineAlert::Kind::StartupGaveUp), 1u);
    EXPECT_EQ(alerts.raised.back().title, "提示");
    EXPECT_EQ(alerts.raised.back().message, "无法连接行情服务器，请检查网络后重新打开程序。");
    RunLoop::main().advance(300);
    EXPECT_EQ(lastAsked(), lastAsk);
    e->startupDelegate = nullptr;
}

// A round ends at its time-out or its connection's failure, whichever comes first, and counts
// once: a failure just before the time-out leaves the time-out to its retry.
TEST_F(RequestQueue, ARoundEndedByItsConnectionsFailureIsNotCountedAgainByItsTimeOut)
{
    FakeStartup startup;
    e->startupDelegate = &startup;
    EngineInternals::startup(*e).bInitStatus = true;
    send(request(1000));
    RunLoop::main().advance(29.8);
    EngineInternals::recvDataFunc(*e, nullptr, 1);
    EXPECT_EQ(e->startup().startupResends, 1);
    RunLoop::main().advance(0.2);
    EXPECT_EQ(e->startup().startupResends, 1);
    RunLoop::main().advance(0.3);
    RunLoop::main().runPending();
    EXPECT_EQ(e->startup().startupResends, 1);
    e->startupDelegate = nullptr;
}

// A stored quote server that accepts the connection and never answers fails one round at each
// time-out, once a round, as a refused connection does: at its third it gives way, and with no
// other left the scheduling servers are asked again.
TEST_F(RequestQueue, AQuoteServerLeavingTheStartUpUnansweredGivesWayAtItsThirdRound)
{
    ScopedProxyEnvironment noProxy(nullptr);
    LoopbackServer silent([](int, const Waker& stop) {
        pollfd wait{stop.fd(), POLLIN, 0};
        poll(&wait, 1, -1);
    });
    ASSERT_TRUE(silent.start(0));
    keepSchedulingServersUnlisted();
    Device::setDefaultRouteForTesting(true);
    FakeStartup startup;
    e->startupDelegate = &startup;
    AddServerInfo("127.0.0.1", silent.port());
    for (int round = 1; round < kServerFailureLimit; ++round) {
        send(request(2203));
        ASSERT_TRUE(silent.waitForConnections(size_t(round), std::chrono::seconds(5)));
        RunLoop::main().advance(25);
        EXPECT_EQ(startup.resent.size(), size_t(round));
        EXPECT_EQ(getServerInfoList().size(), 1u) << round;
        EXPECT_FALSE(e->startup().bInitStatus) << round;
    }
    send(request(2203));
    ASSERT_TRUE(silent.waitForConnections(size_t(kServerFailureLimit), std::chrono::seconds(5)));
    RunLoop::main().advance(25);
    EXPECT_TRUE(getServerInfoList().empty());
    EXPECT_TRUE(e->startup().bInitStatus);
    EXPECT_EQ(queuedOfType(1000), 1u);

    EndInstance();
    EXPECT_TRUE(pumpUntil([] { return getServerAddr().empty(); }));
    e->startupDelegate = nullptr;
    Device::setDefaultRouteForTesting(std::nullopt);
}

// A network thread held up by a proxy that never answers its CONNECT: packets pile up in its ring.
class StalledRing : public OfflineEngineTest {
protected:
    void SetUp() override
    {
        OfflineEngineTest::SetUp();
        ASSERT_TRUE(proxy.start(0));
        proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.port());
        environment = std::make_unique<ScopedProxyEnvironment>(proxyUrl.c_str());
        NetTimings timings;
        timings.proxyReplyMs = 60000;
        setNetTimings(timings);
        AddServerInfo("127.0.0.1", 9);
    }
    void TearDown() override
    {
        EndInstance();
        EXPECT_TRUE(pumpUntil([] { return getServerAddr().empty(); }));
        setNetTimings({});
        environment.reset();
        proxy.stop();
        OfflineEngineTest::TearDown();
    }

    // Whether the group of what `ask` sends went to the network thread or waits to.
    template <typename Ask> bool groupGoes(Ask ask)
    {
        const int before = getAskNum() + int(EngineInternals::requestQueue(*e).size());
        EngineInternals::beginGroupPack(*e);
        ask();
        EngineInternals::endGroupPack(*e);
        return getAskNum() + int(EngineInternals::requestQueue(*e).size()) > before;
    }

    LoopbackServer proxy{[](int, const Waker& stop) {
        pollfd wait{stop.fd(), POLLIN, 0};
        poll(&wait, 1, -1);
    }};
    std::string proxyUrl;
    std::unique_ptr<ScopedProxyEnvironment> environment;
};

TEST_F(StalledRing, FullRingHoldsTheNextBlockBackInTheQueue)
{
    LogCapture log;
    for (int i = 0; i < 11; ++i)
        send(request(uint16_t(2300 + i)));
    EXPECT_EQ(getAskNum(), 11);
    EXPECT_TRUE(queued().empty());
    send(request(2400));
    EXPECT_TRUE(log.contains("getAskNum() oversize"));
    EXPECT_EQ(queuedOfType(2400), 1u);
}

TEST_F(StalledRing, GroupRepeatingAPendingRequestIsDroppedOnlyAfterStartUp)
{
    send(request(2203));
    ASSERT_GT(getAskNum(), 0);
    const auto repeatGroup = [&] { return groupGoes([&] { send(request(2203)); }); };
    EXPECT_FALSE(repeatGroup());

    FakeStartup startup;
    e->startupDelegate = &startup;
    EXPECT_TRUE(repeatGroup());
    startup.starting = false;
    EngineInternals::startup(*e).bInitStatus = true;
    EXPECT_TRUE(repeatGroup());
    e->leaveSchedulingPhase();
    e->startupDelegate = nullptr;

    // A new request later in the group keeps it.
    EngineInternals::beginGroupPack(*e);
    send(request(2203));
    send(request(2206));
    EngineInternals::endGroupPack(*e);
    EXPECT_EQ(getAskNum(), 4);
}

// A group that opens another security is no repeat of the one still waiting to go out, though it
// asks for the same message types: it goes, while the same security's group again does not.
TEST_F(StalledRing, GroupOpeningAnotherSecurityGoesWhileTheShownOnesWaits)
{
    const auto askQuote = [&](const std::string& code) {
        return groupGoes([&] {
            e->requestSecuritySData(code);
            e->requestDynamic(code);
        });
    };
    ASSERT_TRUE(askQuote("SH600000"));
    EXPECT_FALSE(askQuote("SH600000"));
    EXPECT_TRUE(askQuote("SZ000001"));
}

}  // namespace
