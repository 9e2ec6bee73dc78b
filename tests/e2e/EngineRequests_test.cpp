/*
 * Runs the engine over real loopback sockets against a scheduling server and quote servers, and
 * checks what each server received and what the attached receivers heard. A test gets the engine
 * from the fixture, which attaches a recording view, then sends an index-bar packet and turns the
 * event loop until a condition holds. The view is also an actor: while the engine is in its
 * scheduling phase, a server-list answer makes it move the engine to the quote servers. Tests that
 * skip that phase fill the server list by hand.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/StartupState.h"
#include "support/EngineInternals.h"

#include "Foundation/Device.h"
#include "Market/DataProvider/AnswerRecorder.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Protocol/MessageType.h"
#include "Socket/NetThread.h"
#include "Socket/ServerInfoList.h"
#include "e2e/LoopbackEngineTest.h"
#include "quote-server/QuoteServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

using namespace MessageType;

// Does what the start-up view does with a server-list answer in the scheduling phase: switch the
// engine to the quote servers it names.
class StartupViewStandIn : public AnswerRecorder {
public:
    void responseServerList(int32_t kind) override
    {
        AnswerRecorder::responseServerList(kind);
        DataEngine& e = DataEngine::Instance();
        // Past the scheduling phase a server list is only recorded, so a later answer leaves the
        // servers in use alone.
        if (!e.startup().bInitStatus)
            return;
        EngineInternals::network(e).isCreatNewSockCtx = true;
        // The old entries go before InitSockServerList fills the list, and the phase is left last,
        // once there are servers to go to.
        ClearServerInfo();
        e.InitSockServerList();
        e.leaveSchedulingPhase();
    }
};

void answerIndexBar(QuoteServer& quote)
{
    // One answer with an empty body is enough: the tests look only for the announcement "Index",
    // not for values.
    quote.setHandler(kIndexBar,
        [](const QuoteRequest& request) { return std::vector{QuoteReply::answer(request, {})}; });
}

bool received(const QuoteServer& server, uint16_t type)
{
    for (const QuoteRequest& request : server.received()) {
        if (request.type == type)
            return true;
    }
    return false;
}

// The engine against quote servers on loopback.
class EngineRequests : public LoopbackEngineTest {
protected:
    void SetUp() override
    {
        LoopbackEngineTest::SetUp();
        answerIndexBar(quote);
    }
    void TearDown() override
    {
        // The view is a member of the fixture, so it is detached before it is destroyed;
        // hasInstance keeps this from touching an engine that is not there.
        if (DataEngine::hasInstance())
            DataEngine::Instance().observer->deatchObserver(&view);
        LoopbackEngineTest::TearDown();
    }

    DataEngine& engine()
    {
        DataEngine& e = DataEngine::Instance();
        e.observer->attachObserver(&view);
        return e;
    }
    // An engine past the scheduling phase whose one quote server listens on the port.
    DataEngine& engineWithQuoteServer(uint16_t port)
    {
        DataEngine& e = engine();
        ClearServerInfo();
        AddServerInfo("127.0.0.1", port);
        e.leaveSchedulingPhase();
        return e;
    }

    void requestIndexBar(DataEngine& e)
    {
        // Seven zeroed bytes, of which only what setHeader writes is filled in; no body follows.
        std::vector<uint8_t> packet(7);
        DataEngine::setHeader(packet.data(), kIndexBar, 0);
        e.sendRequest(packet.data(), int(packet.size()));
    }

    // Nothing here clears the heard list, so this stays true once one answer has come.
    bool heardIndexBar() const { return std::ranges::count(view.heard, std::string("Index")) > 0; }

    StartupViewStandIn view;
};

TEST_F(EngineRequests, RequestGoesOutAndItsAnswerReachesEveryReceiver)
{
    AnswerRecorder other;
    DataEngine& e = engineWithQuoteServer(quote.port());
    e.observer->attachObserver(&other);

    requestIndexBar(e);

    ASSERT_TRUE(pumpUntil([&] { return heardIndexBar() && !other.heard.empty(); }));
    EXPECT_EQ(other.heard, std::vector<std::string>{"Index"});
    const std::vector<QuoteRequest> requests = quote.received();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].type, 2963);  // the server-time packet goes in front
    EXPECT_EQ(requests[1].type, kIndexBar);
    EXPECT_EQ(requests[1].tag, EngineInternals::ctag__(e));
    // Polled, since the entry for the request may be dropped a little after the answer is
    // announced.
    EXPECT_TRUE(pumpUntil([&] { return EngineInternals::requestObserver(e).empty(); }));
    // This receiver is local to the test and TearDown detaches only the view.
    e.observer->deatchObserver(&other);
}

TEST_F(EngineRequests, SchedulingServersAnswerSwitchesTheEngineToTheQuoteServerItNames)
{
    DataEngine& e = engine();
    ASSERT_TRUE(e.startup().bInitStatus);

    e.requestServerlist(0);
    // The view's responseServerList leaves the phase, so this wait ends once the answer has been
    // dispatched.
    ASSERT_TRUE(pumpUntil([&] { return !e.startup().bInitStatus; }));
    requestIndexBar(e);
    ASSERT_TRUE(pumpUntil([&] { return heardIndexBar(); }));

    EXPECT_TRUE(received(quote, kIndexBar));
    EXPECT_FALSE(received(scheduler, kIndexBar));
    EXPECT_EQ(scheduler.received().front().tag, 0x7B);
    EXPECT_EQ(fixedTextView(e.network().serverAddr), "127.0.0.1");
    EXPECT_EQ(e.network().serverPort, quote.port());
}

TEST_F(EngineRequests, WhenEveryQuoteServerDiesTheEngineReturnsToTheSchedulingServersAndResumes)
{
    // Started and stopped to obtain a port on which nothing listens any more.
    QuoteServer dead;
    ASSERT_TRUE(dead.start());
    const uint16_t deadPort = dead.port();
    dead.stop();
    DataEngine& e = engineWithQuoteServer(deadPort);

    // Pass 1 waits for one failure, pass 2 for two, pass 3 for three; a fourth pass fails the
    // test. If pass 1 already saw two, pass 2 ends its wait at once.
    for (int failures = 1; !e.startup().bInitStatus; ++failures) {
        ASSERT_LE(failures, 3);
        requestIndexBar(e);
        // A slow machine may see two failures counted within one turn of the loop.
        ASSERT_TRUE(pumpUntil([&] {
            const std::vector<ServerListEntry> list = getServerInfoList();
            return e.startup().bInitStatus || (!list.empty() && list.front().failures >= failures);
        }));
    }
    EXPECT_EQ(e.network().nNetWorkStatus, 1);

    ASSERT_TRUE(
        pumpUntil([&] { return !e.startup().bInitStatus; }));  // asked the scheduling server again
    requestIndexBar(e);
    ASSERT_TRUE(pumpUntil([&] { return heardIndexBar(); }));
    // The test never asks for a server list itself, so this request came from the engine.
    EXPECT_TRUE(received(scheduler, kServerList));
    EXPECT_TRUE(received(quote, kIndexBar));
}

}  // namespace
