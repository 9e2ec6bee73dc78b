#include "App/Orv_IphoneAppDelegate.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "support/EngineInternals.h"

#include "App/ApplicationUnderTest.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "e2e/StartupAgainstQuoteServer.h"
#include "Market/DataProvider/RequestData.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "quote-server/ConnectProxy.h"
#include "quote-server/PlausibleAnswers.h"
#include "support/StallingServers.h"
#include "support/ScopedProxyEnvironment.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/TimerState.h"
#include "Market/DataProvider/StartupState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

TEST_F(
    StartupAgainstQuoteServer, WithoutStoredServersTheListIsFetchedStoredAndTheStartUpGroupAnswered)
{
    UIApplication& application = UIApplication::sharedApplication();
    Orv_IphoneAppDelegate& delegate = app->delegate();
    application.finishLaunching();
    DataEngine& engine = DataEngine::Instance();
    ASSERT_TRUE(engine.startup().bInitStatus);  // nothing stored: the scheduling servers are asked
    application.becomeActive();

    ASSERT_TRUE(pumpUntil([&] { return delegate.isWelcomeRemoved(); }));
    EXPECT_FALSE(delegate.bInit());
    EXPECT_EQ(delegate.progFlag(), 10);
    EXPECT_FALSE(engine.startup().bInitStatus);
    EXPECT_NE(engine.timers().updatetimer1, nullptr);

    EXPECT_EQ(receivedTypes(scheduler), std::vector<int>{1000});  // alone
    EXPECT_EQ(scheduler.received().front().tag, 0x7B);
    ASSERT_TRUE(quote.waitForRequests(7, std::chrono::seconds(2)));
    // The group from step 2 (the interface texts on this first run), then the user level asked
    // for on the login answer.
    EXPECT_EQ(receivedTypes(quote), (std::vector<int>{1000, 2954, 2945, 2937, 2207, 2936, 2910}));
    const PlistValue file = stored("RankServerInfo.plist");
    ASSERT_NE(file["RankSvrPort"].array(), nullptr);
    EXPECT_EQ(file["RankSvrPort"].array()->at(0).intValue(), quote.port());
    EXPECT_EQ(fixedTextView(engine.network().serverAddr), "127.0.0.1");
    EXPECT_EQ(engine.network().serverPort, quote.port());
    EXPECT_NE(engine.account().userpower, nullptr);  // the login answer arrived
    EXPECT_FALSE(engine.serviceTexts().uiTextString.empty());
    EXPECT_FALSE(engine.serviceTexts().scrolldata.empty());
    EXPECT_EQ(engine.futuresProducts().pdtMarketArray,
        (std::vector<std::string>{"上海期货", "大连商品"}));
}

// A server that closes the connection during the start-up, before an answer or in the middle of
// one, answers nothing else that went over it: what was asked goes again at once on a new
// connection, well before the start-up's time-out (30 s on the scheduling server, 25 s on the
// quote server), and none of a cut answer is joined to the next connection's answers.
struct CloseAtStartUp {
    const char* name;
    bool byTheQuoteServer;  // else by the scheduling server
    uint16_t answer;        // the answer the close comes in
    size_t bytesSent;       // of that answer before the close
};

void PrintTo(const CloseAtStartUp& close, std::ostream* out)
{
    *out << close.name;
}

class ClosedAtStartUp : public StartupAgainstQuoteServer,
                        public testing::WithParamInterface<CloseAtStartUp> {};

TEST_P(ClosedAtStartUp, WhatWasAskedGoesAgainOnTheNextConnectionAtOnce)
{
    const CloseAtStartUp& close = GetParam();
    QuoteServer& closing = close.byTheQuoteServer ? quote : scheduler;
    closing.closeInTheMiddleOfAnswer(close.answer, close.bytesSent);
    const double launched = RunLoop::main().now();
    ASSERT_TRUE(startsUp());

    constexpr double kWellBeforeTheTimeOut = 5;
    EXPECT_LT(RunLoop::main().now() - launched, kWellBeforeTheTimeOut);
    // The user level is asked for as the welcome goes: the server may read it a moment later.
    ASSERT_TRUE(quote.waitForRequests(close.byTheQuoteServer ? 8 : 7, std::chrono::seconds(2)));
    letClockPass(1);  // room for a late copy
    // The server list asked again; or the group up to the index bar, whose answer was cut, then
    // the group from that step on (index bar and login), then the user level.
    EXPECT_EQ(receivedTypes(scheduler),
        close.byTheQuoteServer ? std::vector<int>{1000} : (std::vector<int>{1000, 1000}));
    EXPECT_EQ(receivedTypes(quote),
        close.byTheQuoteServer ? (std::vector<int>{1000, 2954, 2945, 2937, 2207, 2207, 2936, 2910})
                               : (std::vector<int>{1000, 2954, 2945, 2937, 2207, 2936, 2910}));
    DataEngine& engine = DataEngine::Instance();
    EXPECT_FALSE(engine.startup().bInitStatus);
    EXPECT_NE(engine.account().userpower, nullptr);
    EXPECT_FALSE(engine.futuresProducts().pdtMarketArray.empty());
}

INSTANTIATE_TEST_SUITE_P(Startup, ClosedAtStartUp,
    testing::Values(CloseAtStartUp{"SchedulingServerClosesBeforeItsAnswer", false, 1000, 0},
        CloseAtStartUp{"SchedulingServerCutsItsAnswerShort", false, 1000, 12},
        CloseAtStartUp{"QuoteServerClosesBeforeAnAnswer", true, 2207, 0},
        CloseAtStartUp{"QuoteServerCutsAnAnswerShort", true, 2207, 20}),
    [](const testing::TestParamInfo<CloseAtStartUp>& info) { return info.param.name; });

// A stored host name longer than an old entry's room is no reason to stay unconnected; the
// name here resolves to the loopback address without any name server.
TEST_F(StartupAgainstQuoteServer, StoredServersWithALongHostNameAreConnectedTo)
{
    const std::string longHost = "0x" + std::string(22, '0') + "7f000001";
    ASSERT_EQ(longHost.size(), 32u);
    PlistValue::Array addresses{PlistValue(longHost), PlistValue("127.0.0.1")};
    PlistValue::Array ports{PlistValue(int(quote.port())), PlistValue(int(quote.port()))};
    PlistValue::Dict file;
    file["RankSvrAddress"] = PlistValue(addresses);
    file["RankSvrPort"] = PlistValue(ports);
    store("RankServerInfo.plist", PlistValue(file));

    ASSERT_TRUE(startsUp());
    EXPECT_EQ(getServerInfoList().size(), 2u);
    EXPECT_TRUE(scheduler.received().empty());
    ASSERT_FALSE(quote.received().empty());
    EXPECT_EQ(quote.received().front().type, 1000);  // the group, sent at once
    EXPECT_NE(DataEngine::Instance().account().userpower, nullptr);
}

// A stored quote server that keeps the client on a connection with bytes that never make an
// answer fails each time; at its third failure it drops out, the scheduling server names
// another and the start-up completes there.
struct StallingCase {
    const char* name;
    LoopbackServer::Serve serve;
};

void PrintTo(const StallingCase& stalling, std::ostream* out)
{
    *out << stalling.name;
}

class StartupPastAStallingServer : public StartupAgainstQuoteServer,
                                   public testing::WithParamInterface<StallingCase> {};

TEST_P(StartupPastAStallingServer, StoredServerIsLeftForTheOneTheSchedulingServerNames)
{
    NetTimings timings;
    timings.passWaitMs = 10;
    timings.connectTimeoutSec = 2;
    timings.idleCloseMs = 300;  // the stalling server's ticks come well inside it
    setNetTimings(timings);
    LoopbackServer stalling(GetParam().serve);
    ASSERT_TRUE(stalling.start(0));
    PlistValue::Dict file;
    file["RankSvrAddress"] = PlistValue(PlistValue::Array{PlistValue("127.0.0.1")});
    file["RankSvrPort"] = PlistValue(PlistValue::Array{PlistValue(int(stalling.port()))});
    store("RankServerInfo.plist", PlistValue(file));

    ASSERT_TRUE(startsUp());
    EXPECT_GE(stalling.acceptedConnections(), 3u);  // its three failures
    EXPECT_EQ(receivedTypes(scheduler), std::vector<int>{1000});
    DataEngine& engine = DataEngine::Instance();
    EXPECT_EQ(engine.network().serverPort, quote.port());
    ASSERT_EQ(getServerInfoList().size(), 1u);
    EXPECT_EQ(getServerInfoList().front().port, quote.port());
    EXPECT_NE(engine.account().userpower, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stalls, StartupPastAStallingServer,
    testing::Values(
        StallingCase{"TrickledBody", StallingServers::trickledBody(std::chrono::milliseconds(100))},
        StallingCase{
            "ServerTimesOnly", StallingServers::serverTimesOnly(std::chrono::milliseconds(100))}),
    [](const testing::TestParamInfo<StallingCase>& info) { return info.param.name; });

// The first network thread can end between its start and the hand-over of the queue: the server
// it was started for was not up yet and refused its connections at once. Asked from the stored
// quote server, or from the scheduling server first: once that server is up, the start-up goes
// out on the next connection when the failure asks again half a second later (the clock then
// stands), in order and once, and the quote server's server-list request is built after the
// scheduling server's answer (without the mark of a device asking for the first time).
class ThreadEndedBeforeTheHandOver : public StartupAgainstQuoteServer,
                                     public testing::WithParamInterface<bool> {
protected:
    bool withStoredServers() const { return GetParam(); }
    QuoteServer& firstAsked() { return withStoredServers() ? quote : scheduler; }

    void storeQuoteServer()
    {
        PlistValue::Dict file;
        file["RankSvrAddress"] = PlistValue(PlistValue::Array{PlistValue("127.0.0.1")});
        file["RankSvrPort"] = PlistValue(PlistValue::Array{PlistValue(int(quote.port()))});
        store("RankServerInfo.plist", PlistValue(file));
    }

    // The run loop must not turn here, in the middle of the engine's hand-over, so the thread's
    // end is awaited on its own.
    static bool networkThreadEnds()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!getServerAddr().empty()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    static std::vector<uint8_t> firstServerListRequest(const QuoteServer& from)
    {
        for (const QuoteRequest& request : from.received()) {
            if (request.type == 1000)
                return request.body;
        }
        return {};
    }

    static bool contains(const std::vector<uint8_t>& body, const std::string& text)
    {
        return std::search(body.begin(), body.end(), text.begin(), text.end()) != body.end();
    }
};

TEST_P(ThreadEndedBeforeTheHandOver, StartUpGoesOutOnTheNextConnectionOnce)
{
    if (withStoredServers())
        storeQuoteServer();
    const uint16_t port = firstAsked().port();
    firstAsked().stop();
    bool ended = false;
    EngineInternals::threadStartedForTesting(DataEngine::Instance()) = [&] {
        if (std::exchange(ended, true))
            return;
        ASSERT_TRUE(networkThreadEnds());
        ASSERT_TRUE(firstAsked().start(port));
    };
    UIApplication& application = UIApplication::sharedApplication();
    application.finishLaunching();
    application.becomeActive();
    ASSERT_TRUE(ended);

    RunLoop::main().advance(0.5);  // the ended thread's failure asks again
    ASSERT_TRUE(::pumpUntil([&] { return !firstAsked().received().empty(); }));
    ASSERT_TRUE(pumpUntil([&] { return app->delegate().isWelcomeRemoved(); }));
    ASSERT_TRUE(quote.waitForRequests(7, std::chrono::seconds(2)));
    letClockPass(1);  // room for a late copy

    EXPECT_EQ(receivedTypes(scheduler),
        withStoredServers() ? std::vector<int>{} : std::vector<int>{1000});
    EXPECT_EQ(receivedTypes(quote), (std::vector<int>{1000, 2954, 2945, 2937, 2207, 2936, 2910}));
    EXPECT_EQ(quote.acceptedConnections(), 1u);
    const std::string firstRunId = stored("user.plist")["DeviceID"].stringValue() + "R";
    EXPECT_EQ(contains(firstServerListRequest(quote), firstRunId), withStoredServers());
}

INSTANTIATE_TEST_SUITE_P(Startup, ThreadEndedBeforeTheHandOver, testing::Values(true, false),
    [](const testing::TestParamInfo<bool>& info) {
        return info.param ? "FromTheStoredServer" : "FromTheSchedulingServer";
    });

// The scheduling server is down at launch for ten seconds of the clock, reached straight or
// through a proxy whose every tunnel to it fails; each failure of the network thread is reported,
// yet the start-up asks again one question at a time, so once the server is up it hears the
// server list once and the quote server the start-up group once.
class ServerDownAtLaunch : public StartupAgainstQuoteServer,
                           public testing::WithParamInterface<bool> {};

TEST_P(ServerDownAtLaunch, IsAskedOnceWhenItComesUp)
{
    const uint16_t schedulerPort = scheduler.port();
    scheduler.stop();
    ConnectProxy proxy;
    std::optional<ScopedProxyEnvironment> environment;
    if (GetParam()) {
        ASSERT_TRUE(proxy.start());
        const std::string url = "http://127.0.0.1:" + std::to_string(proxy.port());
        environment.emplace(url.c_str());
    } else {
        environment.emplace(nullptr);
    }
    UIApplication& application = UIApplication::sharedApplication();
    application.finishLaunching();
    ASSERT_TRUE(DataEngine::Instance().startup().bInitStatus);
    application.becomeActive();
    letClockPass(10);

    ASSERT_TRUE(scheduler.start(schedulerPort));
    ASSERT_TRUE(pumpUntil([&] { return app->delegate().isWelcomeRemoved(); }));
    ASSERT_TRUE(quote.waitForRequests(7, std::chrono::seconds(2)));
    letClockPass(1);  // room for a late copy
    EXPECT_EQ(receivedTypes(scheduler), std::vector<int>{1000});
    EXPECT_EQ(receivedTypes(quote), (std::vector<int>{1000, 2954, 2945, 2937, 2207, 2936, 2910}));
}

INSTANTIATE_TEST_SUITE_P(Startup, ServerDownAtLaunch, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) {
        return info.param ? "ThroughAProxy" : "Direct";
    });

bool endsWith(const std::vector<uint8_t>& body, const std::vector<uint8_t>& tail)
{
    return body.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), body.rbegin());
}

// A searched security opens its chart with the requests of the chart's first page, sent as the
// quote server receives them.
TEST_F(StartupAgainstQuoteServer, SearchedSecurityOpensWithTheRequestsOfItsChart)
{
    ASSERT_TRUE(startsUp());
    struct Case {
        std::string code;
        std::vector<int> types;  // the search's own request first
    };
    const Case cases[] = {
        {"SH600000", {2939, 2939, 2203, 2204, 2941, 2201}},  // a stock
        {"SH000001", {2939, 2939, 2203, 2206, 2201, 2965}},  // a main index
        {"SCRB2410", {2939, 2939, 2940, 2942}},              // futures: at once, then in the group
    };
    DataEngine& engine = DataEngine::Instance();
    OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto naming = [&] {
            std::vector<QuoteRequest> found;
            for (const QuoteRequest& request : quote.received()) {
                if (std::search(request.body.begin(), request.body.end(), c.code.begin(),
                        c.code.end()) != request.body.end())
                    found.push_back(request);
            }
            return found;
        };
        manager.autoSwitchType = 1;
        engine.requestSecuritySData(c.code);
        ASSERT_TRUE(pumpUntil(
            [&] { return manager.autoSwitchType == 0 && naming().size() >= c.types.size(); }));
        const std::vector<QuoteRequest> sent = naming();
        std::vector<int> types;
        for (const QuoteRequest& request : sent)
            types.push_back(request.type);
        types.resize(c.types.size());
        EXPECT_EQ(types, c.types);
        for (const QuoteRequest& request : sent) {
            if (request.type == 2941) {  // the latest 14 ticks
                EXPECT_TRUE(endsWith(request.body, {0xFF, 0xFF, 0xFF, 0xFF, 0xF2, 0xFF}));
            } else if (request.type == 2965 ||
                request.type == 2942) {  // from the first point of the day
                EXPECT_TRUE(endsWith(request.body, {0x00, 0x00}));
            }
        }
    }
}

}  // namespace
