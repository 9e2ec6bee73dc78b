#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/StartupState.h"
#include "support/EngineInternals.h"

#include "Foundation/Config.h"
#include "Foundation/Device.h"
#include "Market/DataProvider/FakeStartup.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Socket/ServerInfo.h"
#include "Socket/ServerInfoList.h"
#include "Protocol/MessageType.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Failures reported by the network thread, on an engine whose server in use is 10.1.0.1:9000.
// The tests send nothing while a server is listed, and the scheduling servers' names are too long
// for the server list, so no network thread ever starts.
class NetworkTips : public OfflineEngineTest {
protected:
    void SetUp() override
    {
        OfflineEngineTest::SetUp();
        keepSchedulingServersUnlisted();
        Device::setDefaultRouteForTesting(true);
        AddServerInfo("10.1.0.1", 9000);
        setFixedText(EngineInternals::network(*e).serverAddr, "10.1.0.1");
        EngineInternals::network(*e).serverPort = 9000;
    }
    void TearDown() override
    {
        Device::setDefaultRouteForTesting(std::nullopt);
        Config::Instance().reset();
        OfflineEngineTest::TearDown();
    }

    void fail(int code) { EngineInternals::recvDataFunc(*e, nullptr, unsigned(code)); }
    // A block waiting in the queue and its pending entry, as a send leaves them.
    void waiting(uint16_t type)
    {
        auto block = std::make_shared<DataBlock>();
        block->data = request(type);
        EngineInternals::requestQueue(*e).push_back(block);
        auto entry = std::make_shared<RequestData>();
        entry->reqId = type;
        e->addRequestObserver(entry);
    }
    int failuresOfServer() const
    {
        const std::vector<ServerListEntry> list = getServerInfoList();
        return list.empty() ? -1 : list.front().failures;
    }
};

TEST_F(NetworkTips, SecondFailureShowsTheTipOfItsCode)
{
    struct Case {
        int code;
        const char* tip;
    };
    const Case cases[] = {
        {1, "似乎无法连接到服务器，正在尝试切换服务器，请检查网络是否畅通"},
        {2, "似乎网络无法链接，数据通信失败，客户端将重新与服务器建立连接..."},
        {3, "似乎代理服务器无法连接，程序正在尝试重新连接,请检查网络代理设置是否正确."},
        {5, "似乎网络无法链接，数据通信失败，客户端将重新与服务器建立连接..."},
    };
    for (const Case& c : cases) {
        EngineInternals::network(*e).requestFailureCount = 0;
        EngineInternals::network(*e).requestMaxFailCount = 1;
        alerts.raised.clear();
        fail(c.code);
        EXPECT_TRUE(alerts.raised.empty()) << c.code;
        fail(c.code);
        ASSERT_EQ(alerts.raised.size(), 1u) << c.code;
        const EngineAlert& tip = alerts.raised.front();
        EXPECT_EQ(tip.kind, EngineAlert::Kind::NetworkTip);
        EXPECT_EQ(tip.title, "提示");
        EXPECT_EQ(tip.message, c.tip);
        EXPECT_EQ(tip.button, "关闭");
        EXPECT_EQ(e->network().nNetWorkStatus, c.code);
    }
}

TEST_F(NetworkTips, ClosingTheTipMakesItRarer)
{
    const std::pair<int, int> limits[] = {{1, 10}, {10, 100}, {9999, 99990}, {10000, 1000}};
    e->showNetworkAlert("x");
    ASSERT_EQ(alerts.raised.size(), 1u);
    for (const auto& [before, after] : limits) {
        EngineInternals::network(*e).requestMaxFailCount = before;
        EngineInternals::network(*e).requestFailureCount = 7;
        AlertRecorder::answer(alerts.raised.front());
        EXPECT_EQ(e->network().requestMaxFailCount, after);
        EXPECT_EQ(e->network().requestFailureCount, 0);
    }

    alerts.raised.clear();
    EngineInternals::network(*e).requestMaxFailCount = 10;
    for (int i = 0; i < 10; ++i)
        fail(2);
    EXPECT_TRUE(alerts.raised.empty());
    fail(2);
    EXPECT_EQ(alerts.raised.size(), 1u);
}

// A tip can still be on screen when the engine has gone; closing it then does nothing.
TEST_F(NetworkTips, ATipClosedAfterTheEngineWentAnswersNothing)
{
    e->showNetworkAlert("x");
    ASSERT_EQ(alerts.raised.size(), 1u);
    const EngineAlert tip = alerts.raised.front();
    DataEngine::destroyInstance();
    AlertRecorder::answer(tip);
    e = &DataEngine::Instance();
}

TEST_F(NetworkTips, StatusFourIsShownThroughTheEngineOnly)
{
    EngineInternals::network(*e).nNetWorkStatus = 4;
    e->showNetWorkTip();
    e->showNetWorkTip();
    ASSERT_FALSE(alerts.raised.empty());
    EXPECT_EQ(alerts.raised.back().message,
        "当前网络状态似乎很差，请检查网络是否畅通，客户端会在网络回复后重新尝试与服务器连接...");
}

TEST_F(NetworkTips, FailureDuringStartUpAsksAgainForTheStartUpDataAfterHalfASecond)
{
    FakeStartup startup;
    e->startupDelegate = &startup;
    waiting(2203);
    fail(1);
    RunLoop::main().advance(0.49);
    EXPECT_TRUE(startup.resent.empty());
    RunLoop::main().advance(0.01);
    RunLoop::main().runPending();
    EXPECT_EQ(startup.resent, std::vector<int32_t>{3});
    EXPECT_FALSE(pendingTypes().empty());  // nothing is cleared during start-up
    e->startupDelegate = nullptr;
}

// A thread that fails again and again (five refused tunnels, then its end) asks again once; an
// answer heard meanwhile shows the server is reached, and the retry waiting then is dropped. (No
// route: the failures leave the server list as it is.)
TEST_F(NetworkTips, StartUpAsksAgainOnceForFailuresInARowAndNotAfterAnAnswer)
{
    Device::setDefaultRouteForTesting(false);
    FakeStartup startup;
    e->startupDelegate = &startup;
    for (const int code : {5, 5, 5, 5, 5, 1})
        fail(code);
    RunLoop::main().advance(0.5);
    RunLoop::main().runPending();
    EXPECT_EQ(startup.resent, std::vector<int32_t>{3});

    startup.resent.clear();
    fail(5);
    Bytes answer = request(MessageType::kServerTime, 4);
    EngineInternals::recvDataFunc(*e, answer.data(), unsigned(answer.size()));
    RunLoop::main().advance(1);
    EXPECT_TRUE(startup.resent.empty());
    e->startupDelegate = nullptr;
}

// A refused round asks again later than the one before, up to a few seconds, and an answer
// starts the waits afresh; refused rounds count towards giving up as unanswered ones do, so a
// dead network is given up within seconds, not asked ten times a second for ever.
TEST_F(NetworkTips, RefusedRoundsBackOffAndCountTowardsGivingUp)
{
    Device::setDefaultRouteForTesting(false);  // the server list stays as it is
    FakeStartup startup;
    e->startupDelegate = &startup;
    const auto refusedRoundAsksAgainAfter = [&](double delay) {
        startup.resent.clear();
        EngineInternals::recvDataFunc(*e, nullptr, 1);
        RunLoop::main().advance(delay - 0.01);
        const bool early = !startup.resent.empty();
        RunLoop::main().advance(0.01);
        RunLoop::main().runPending();
        return !early && startup.resent.size() == 1;
    };
    for (const double delay : {0.5, 1.0, 2.0, 4.0, 4.0})
        EXPECT_TRUE(refusedRoundAsksAgainAfter(delay)) << delay;
    const Bytes answer = request(MessageType::kServerTime, 4);
    EngineInternals::recvDataFunc(*e, answer.data(), unsigned(answer.size()));
    EXPECT_TRUE(refusedRoundAsksAgainAfter(0.5));
    EXPECT_EQ(alerts.count(EngineAlert::Kind::StartupGaveUp), 0u);

    startup.resent.clear();
    EngineInternals::recvDataFunc(*e, nullptr, 1);  // the seventh round
    EXPECT_EQ(alerts.count(EngineAlert::Kind::StartupGaveUp), 1u);
    RunLoop::main().advance(60);
    EXPECT_TRUE(startup.resent.empty());
    e->startupDelegate = nullptr;
}

TEST_F(NetworkTips, FailureAfterStartUpClearsTheQueueAndPendingRequests)
{
    waiting(2203);
    fail(2);
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(pendingTypes().empty());
}

// The user level is asked once, after the login, and nothing asks for it again: dropped
// unanswered by a failure's queue clear, it is asked again with the next answer, once.
TEST_F(NetworkTips, UserLevelDroppedByAFailureIsAskedAgainWithTheNextAnswer)
{
    waiting(MessageType::kUserLevel);
    fail(5);
    ASSERT_EQ(queuedOfType(MessageType::kUserLevel), 0u);
    ClearServerInfo();  // no thread starts: what is asked stays in the queue
    const Bytes answer = request(MessageType::kServerTime, 4);
    for (int i = 0; i < 2; ++i)
        EngineInternals::recvDataFunc(*e, answer.data(), unsigned(answer.size()));
    EXPECT_EQ(queuedOfType(MessageType::kUserLevel), 1u);
}

TEST_F(NetworkTips, TransferErrorKeepsTheConnectionContextUntilFailuresPileUp)
{
    const std::pair<int, bool> cases[] = {{3, false}, {9, false}, {10, true}};
    for (const auto& [count, rebuilt] : cases) {
        EngineInternals::network(*e).isCreatNewSockCtx = false;
        EngineInternals::network(*e).requestFailureCount = count;
        fail(5);
        EXPECT_EQ(e->network().isCreatNewSockCtx, rebuilt) << count;
    }
    EngineInternals::network(*e).isCreatNewSockCtx = false;
    fail(2);
    EXPECT_TRUE(e->network().isCreatNewSockCtx);
}

TEST_F(NetworkTips, FailureWithoutANetworkIsNotCountedAgainstTheServer)
{
    Device::setDefaultRouteForTesting(false);
    fail(1);
    fail(1);
    fail(1);
    EXPECT_EQ(failuresOfServer(), 0);
    EXPECT_FALSE(e->startup().bInitStatus);

    Device::setDefaultRouteForTesting(true);
    fail(1);
    EXPECT_EQ(failuresOfServer(), 1);
}

TEST_F(NetworkTips, AnUnreadableRouteTableLeavesTheNetworkUsable)
{
    Device::setDefaultRouteForTesting(std::nullopt);
    Device::setRouteTableForTesting("/nonexistent/route");
    int networkType = -1;
    {
        const LogCapture log(LogCapture::Traces::On);
        EXPECT_TRUE(e->checkNetworkStatus(&networkType));
        EXPECT_TRUE(log.contains("Error. Could not recover network reachability flags"));
    }
    EXPECT_EQ(networkType, 0);
    fail(1);
    EXPECT_EQ(failuresOfServer(), 1);  // a usable network puts the failure on the server
    Device::setRouteTableForTesting({});
}

TEST_F(NetworkTips, LastServersThirdFailureReturnsToTheSchedulingServersAndAsksThem)
{
    fail(1);
    fail(1);
    EXPECT_FALSE(e->startup().bInitStatus);
    fail(1);
    EXPECT_TRUE(e->startup().bInitStatus);
    EXPECT_TRUE(getServerInfoList().empty());  // the scheduling server's name is no host name
    EXPECT_EQ(queuedOfType(1000), 0u);
    RunLoop::main().advance(0.5);
    EXPECT_EQ(queuedOfType(1000), 1u);  // the server-list request, waiting for a connection
}

TEST_F(NetworkTips, OtherCodesAreOnlyLogged)
{
    fail(7);
    EXPECT_EQ(e->network().nNetWorkStatus, 0);
    EXPECT_EQ(e->network().requestFailureCount, 0);
}

}  // namespace
