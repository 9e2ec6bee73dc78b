#include "e2e/StartupAgainstQuoteServer.h"

#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/StartupState.h"
#include "Market/DataProvider/TimerState.h"
#include "UIKit/UIAlertView.h"
#include "quote-server/ConnectProxy.h"
#include "quote-server/LoopbackServer.h"
#include "quote-server/SocketIO.h"
#include "support/LogCapture.h"
#include "support/RefusingPort.h"
#include "support/ScopedProxyEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// The start-up over servers and proxies that refuse, answer late or garble their answers.

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kReconnectTip =
    "似乎无法连接到服务器，正在尝试切换服务器，请检查网络是否畅通";
constexpr std::string_view kGiveUp = "无法连接行情服务器，请检查网络后重新打开程序。";

bool alertSays(std::string_view message)
{
    const auto alerts = UIAlertView::visibleAlerts();
    return std::any_of(alerts.begin(), alerts.end(),
        [&](const auto& alert) { return alert->message() == message; });
}

long countOf(const std::vector<int>& types, int type)
{
    return std::count(types.begin(), types.end(), type);
}

double now()
{
    return RunLoop::main().now();
}

// Moves the clock on in steps of `clockStep` until `done` holds or the clock has passed `until`.
bool clockPassesUntil(const std::function<bool()>& done, double until, double clockStep = 0.01)
{
    return ::pumpUntil(
               [&] { return done() || now() > until; }, {.clockStep = clockStep, .limit = 30s}) &&
        done();
}

class StartupOverAnUnsteadyNetwork : public StartupAgainstQuoteServer {
protected:
    void SetUp() override
    {
        StartupAgainstQuoteServer::SetUp();
        environment.emplace(nullptr);
    }
    void TearDown() override
    {
        StartupAgainstQuoteServer::TearDown();
        environment.reset();
    }

    // The system proxy is the test's CONNECT proxy, which answers within `replyMs`.
    void reachThroughTheProxy(int replyMs)
    {
        setNetTimings(proxyTimings(replyMs));
        ASSERT_TRUE(proxy.start());
        useProxyAt(proxy.port());
    }

    // The system proxy takes every connection and never answers CONNECT; a round waits for its
    // answer twice at most.
    void reachThroughASilentProxy()
    {
        NetTimings timings = proxyTimings(100);
        timings.proxyRoundMs = 180;
        setNetTimings(timings);
        ASSERT_TRUE(silentProxy.start(0));
        useProxyAt(silentProxy.port());
    }

    static void launch()
    {
        UIApplication& application = UIApplication::sharedApplication();
        application.finishLaunching();
        application.becomeActive();
    }

    static NetTimings proxyTimings(int replyMs)
    {
        NetTimings timings;
        timings.passWaitMs = 10;
        timings.connectTimeoutSec = 2;
        timings.proxyReplyMs = replyMs;
        return timings;
    }

    void useProxyAt(uint16_t port)
    {
        const std::string url = "http://127.0.0.1:" + std::to_string(port);
        environment.reset();
        environment.emplace(url.c_str());
    }

    ConnectProxy proxy;
    LoopbackServer silentProxy{
        [](int fd, const Waker& stop) { SocketIO::waitFor(fd, 0, stop, -1); }};
    std::optional<ScopedProxyEnvironment> environment;
};

// How the servers fail a start-up that gives up.
enum class DeadServers { Refuse, RefuseThroughAProxy, SilentProxy, AcceptAndNeverAnswer };

struct GiveUpCase {
    const char* name;
    DeadServers servers;
    double clockStep;
    // When the give-up comes, in seconds after the launch.
    double givesUpFrom;
    double givesUpBy;
    // The reconnection tip comes within this many seconds; none when no connection fails.
    std::optional<double> tipWithin;
};

void PrintTo(const GiveUpCase& giveUp, std::ostream* out)
{
    *out << giveUp.name;
}

// Seven rounds, each on a connection of its own, then the give-up, a short log, and nothing more
// once it has given up. Every server refuses, reached straight or through a proxy that answers
// each CONNECT with 502: the client asks again after 0.5, 1, 2, 4, 4 and 4 s, shows the tip after
// the second refused round and gives up within 16 s: seven rounds of at most five attempts, 35
// connections in all. A proxy that takes each connection and never answers CONNECT costs a round
// two waits for its answer as a rule, some fourteen connections in all. The scheduling server accepts
// and never answers: each round waits its 30-second time-out, which ends its connection and
// counts the round once, three and a half minutes in all.
class NothingAnswers : public StartupOverAnUnsteadyNetwork,
                       public testing::WithParamInterface<GiveUpCase> {
protected:
    // Where the refusing scheduling server is named, for the whole test.
    RefusingPort refusingScheduler;
};

TEST_P(NothingAnswers, TheClientGivesUpAfterSevenRoundsEachOnItsOwnConnection)
{
    const GiveUpCase& giveUp = GetParam();
    switch (giveUp.servers) {
    case DeadServers::RefuseThroughAProxy: reachThroughTheProxy(100); [[fallthrough]];
    case DeadServers::Refuse:
        ASSERT_NE(refusingScheduler.port(), 0);
        Config::Instance().set(Config::SchedulingPort, {std::to_string(refusingScheduler.port())});
        break;
    case DeadServers::SilentProxy: reachThroughASilentProxy(); break;
    case DeadServers::AcceptAndNeverAnswer:
        scheduler.setHandler(1000, [](const QuoteRequest&) { return std::vector<QuoteReply>{}; });
        break;
    }
    int rounds = 0;
    EngineInternals::threadStartedForTesting(DataEngine::Instance()) = [&] { ++rounds; };
    LogCapture log;
    const double launched = now();
    launch();
    std::optional<double> tipShown;
    EXPECT_TRUE(clockPassesUntil(
        [&] {
            if (!tipShown && alertSays(kReconnectTip))
                tipShown = now();
            return alertSays(kGiveUp);
        },
        launched + giveUp.givesUpBy + 60, giveUp.clockStep));

    EXPECT_GE(now() - launched, giveUp.givesUpFrom);
    EXPECT_LE(now() - launched, giveUp.givesUpBy);
    ASSERT_EQ(tipShown.has_value(), giveUp.tipWithin.has_value());
    if (tipShown) {
        EXPECT_LE(*tipShown - launched, *giveUp.tipWithin);
    }
    EXPECT_FALSE(alertSays(kReconnectTip));
    const int roundsToGiveUp = DataEngine::kMaxStartupResends + 1;
    EXPECT_EQ(rounds, roundsToGiveUp);
    EXPECT_TRUE(log.contains("after 7 rounds"));
    if (giveUp.servers == DeadServers::RefuseThroughAProxy) {
        EXPECT_LE(proxy.receivedRequests().size(), size_t(5 * roundsToGiveUp + 5));
    }
    if (giveUp.servers == DeadServers::SilentProxy) {
        // two a round as a rule, where every round took five before
        EXPECT_LE(silentProxy.acceptedConnections(), size_t(3 * roundsToGiveUp));
    }
    const size_t linesToGiveUp = log.lines().size();
    EXPECT_LT(linesToGiveUp, size_t(40 * roundsToGiveUp));
    letClockPass(120);
    EXPECT_EQ(rounds, roundsToGiveUp);
    EXPECT_LT(log.lines().size() - linesToGiveUp, 20u);
}

INSTANTIATE_TEST_SUITE_P(Startup, NothingAnswers,
    testing::Values(
        // 15.5 s of pauses, and the rounds' own time
        GiveUpCase{"Direct", DeadServers::Refuse, 0.01, 0, 17, 1},
        // the same, and the proxy's refusals in real time, which the clock outruns on a loaded
        // machine by a second or two in all
        GiveUpCase{"ThroughAProxy", DeadServers::RefuseThroughAProxy, 0.01, 0, 20, 1},
        // the pauses, and the proxy's waits in real time, which the clock outruns tenfold at most
        GiveUpCase{"ThroughASilentProxy", DeadServers::SilentProxy, 0.01, 0, 60, 60},
        GiveUpCase{"AcceptedNeverAnswered", DeadServers::AcceptAndNeverAnswer, 0.05, 7 * 30,
            7 * 30 + 1, std::nullopt}),
    [](const testing::TestParamInfo<GiveUpCase>& info) { return info.param.name; });

// A proxy whose answers to CONNECT come now too late, now in time: three late answers, then one
// in time, for each server. The late attempts are no failures of the servers: the server list is
// asked once, the start-up group once and the user level once, the quote server stays, and the
// index bar keeps being refreshed.
TEST_F(StartupOverAnUnsteadyNetwork, AJitteryProxyLeavesTheStartUpAsItWould)
{
    reachThroughTheProxy(150);
    proxy.setReplyDelays({300ms, 300ms, 300ms, 0ms, 300ms, 300ms, 300ms});
    launch();
    ASSERT_TRUE(pumpUntil([&] { return app->delegate().isWelcomeRemoved(); }));
    ASSERT_TRUE(quote.waitForRequests(7, 2s));
    const long indexBars = countOf(receivedTypes(quote), 2207);
    letClockPass(2 * DataEngine::Instance().timers().t7);

    EXPECT_EQ(receivedTypes(scheduler), std::vector<int>{1000});
    std::vector<int> types = receivedTypes(quote);
    EXPECT_EQ(countOf(types, 1000), 1);
    EXPECT_EQ(countOf(types, 2910), 1);
    EXPECT_GT(countOf(types, 2207), indexBars);
    types.resize(7);
    EXPECT_EQ(types, (std::vector<int>{1000, 2954, 2945, 2937, 2207, 2936, 2910}));
    EXPECT_FALSE(DataEngine::Instance().startup().bInitStatus);
    ASSERT_EQ(getServerInfoList().size(), 1u);
    EXPECT_EQ(getServerInfoList().front().port, quote.port());
    EXPECT_EQ(proxy.receivedRequests().size(), 8u);  // each server reached at its fourth try
}

// The scheduling server comes up while the client waits to ask again. The proxy answers the next
// round's first CONNECT too late and its second in time, and the server holds its answer a while:
// the late attempt is no failure, so nothing asks for the list again meanwhile.
TEST_F(StartupOverAnUnsteadyNetwork, ServerComingUpBehindALateProxyIsAskedOnce)
{
    reachThroughTheProxy(150);
    const uint16_t schedulerPort = scheduler.port();
    scheduler.stop();
    std::atomic<bool> held = true;
    ServerListAnswer answer;
    answer.quoteServers = {"127.0.0.1:" + std::to_string(quote.port())};
    scheduler.setHandler(1000, [&held, body = answer.body()](const QuoteRequest& request) {
        const auto limit = std::chrono::steady_clock::now() + 5s;
        while (held && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(1ms);
        return std::vector{QuoteReply::answer(request, body)};
    });
    launch();
    // The first round fails on the clock's standstill; its retry waits.
    ASSERT_TRUE(::pumpUntil([] { return getServerAddr().empty(); }));
    RunLoop::main().runPending();
    const size_t refused = proxy.receivedRequests().size();
    std::vector<std::chrono::milliseconds> delays(refused, 0ms);
    delays.push_back(500ms);
    proxy.setReplyDelays(delays);
    ASSERT_TRUE(scheduler.start(schedulerPort));

    RunLoop::main().advance(0.5);
    ASSERT_TRUE(::pumpUntil([&] { return !scheduler.received().empty(); }));
    letClockPass(2);  // the late attempt's report, had there been one, would ask again by now
    held = false;
    ASSERT_TRUE(pumpUntil([&] { return app->delegate().isWelcomeRemoved(); }));
    letClockPass(1);
    EXPECT_EQ(receivedTypes(scheduler), std::vector<int>{1000});
    EXPECT_EQ(proxy.receivedRequests().size(), refused + 3);  // late, in time, the quote server
}

// An answer of the start-up group whose header is garbled: a length no answer can have, or a
// type the protocol does not have, ends the connection at once; a plausible length of a known
// type, longer than the answer, leaves the client waiting for bytes that never come until the
// start-up's time-out, which then ends the connection rather than ask again on it. Either way the
// group goes again on a new connection, once, and is answered within a second of the
// reconnection.
struct GarbledHeader {
    const char* name;
    QuoteServer::MisstatedHeader header;
    double reconnectedWithin;  // seconds after the quote server's first connection
};

void PrintTo(const GarbledHeader& header, std::ostream* out)
{
    *out << header.name;
}

class GarbledHeaderAtStartUp : public StartupOverAnUnsteadyNetwork,
                               public testing::WithParamInterface<GarbledHeader> {};

TEST_P(GarbledHeaderAtStartUp, TheGroupGoesAgainOnANewConnectionAndIsAnswered)
{
    quote.misstateHeaderOfAnswer(2207, GetParam().header);
    launch();
    ASSERT_TRUE(clockPassesUntil([&] { return quote.acceptedConnections() >= 1; }, now() + 30));
    const double connected = now();
    ASSERT_TRUE(clockPassesUntil([&] { return quote.acceptedConnections() >= 2; }, connected + 40));
    const double reconnected = now();
    EXPECT_LE(reconnected - connected, GetParam().reconnectedWithin);
    EXPECT_TRUE(
        clockPassesUntil([&] { return app->delegate().isWelcomeRemoved(); }, reconnected + 1));
    EXPECT_NE(DataEngine::Instance().account().userpower, nullptr);
    letClockPass(1);
    EXPECT_EQ(quote.acceptedConnections(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Startup, GarbledHeaderAtStartUp,
    testing::Values(GarbledHeader{"ImpossibleLength", {.bodyLength = 0x7FFFFFFF}, 1},
        GarbledHeader{"PlausibleButTooLong", {.bodyLength = 60000}, 26},
        GarbledHeader{"UnknownTypeOfPlausibleLength", {.type = 0x8B97, .bodyLength = 39658}, 1}),
    [](const testing::TestParamInfo<GarbledHeader>& info) { return info.param.name; });

}  // namespace
