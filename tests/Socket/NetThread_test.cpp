#include "Socket/NetThread.h"

#include "Foundation/RunLoop.h"
#include "Protocol/MessageType.h"
#include "Socket/ServerInfoList.h"
#include "quote-server/ConnectProxy.h"
#include "quote-server/LoopbackServer.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/SocketIO.h"
#include "support/PumpUntil.h"
#include "support/RawSocketClient.h"
#include "support/ScopedProxyEnvironment.h"
#include "support/StallingServers.h"

#include <sys/socket.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace MessageType;
const std::vector<uint8_t> kAnswerBody = {0xE8, 0x07, 0x05};

// Tests pump the main run loop by hand; the waits are shortened so that idle closes come soon.
NetTimings fastTimings()
{
    NetTimings timings;
    timings.passWaitMs = 10;
    timings.idleCloseMs = 300;
    timings.connectTimeoutSec = 2;
    timings.proxyReplyMs = 2000;
    return timings;
}

// A port on which nothing listens.
uint16_t refusedPort()
{
    QuoteServer server;
    server.start();
    const uint16_t port = server.port();
    server.stop();
    return port;
}

std::vector<uint8_t> answerFor(uint8_t tag)
{
    return QuoteReply::answer(QuoteRequest{tag, kServerTime, 0, {}}, kAnswerBody).bytes();
}

class NetThreadTest : public testing::Test {
protected:
    void SetUp() override
    {
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        ClearServerInfo();
        setNetTimings(fastTimings());
        server.setHandler(kServerTime, [](const QuoteRequest& request) {
            return std::vector{QuoteReply::answer(request, kAnswerBody)};
        });
        ASSERT_TRUE(server.start());
    }

    void TearDown() override
    {
        EndInstance();
        EXPECT_TRUE(pumpUntil([] { return getServerAddr().empty(); }));
        ClearServerInfo();
        setNetTimings({});
    }

    NetContext::Callback callback()
    {
        return [this](const uint8_t* data, unsigned length) {
            if (!data)
                failures.push_back(int(length));
            else if (length == 0)
                ++closes;
            else
                received.insert(received.end(), data, data + length);
        };
    }

    bool start(uint16_t port)
    {
        return AddServerInfo("127.0.0.1", port) == 1 &&
            InitialInstance(callback(), token.weak()) == 1;
    }

    bool sendRequest(uint8_t tag, uint16_t type = kServerTime)
    {
        const std::vector<uint8_t> packet = RawSocketClient::request(tag, type, 0, {});
        return SendNetAsk(packet.data(), int(packet.size())) == 1;
    }

    // Sends a request and waits until its answer is the last thing received.
    bool answeredLast(uint8_t tag)
    {
        const std::vector<uint8_t> answer = answerFor(tag);
        return sendRequest(tag) && pumpUntil([&] {
            return received.size() >= answer.size() &&
                std::equal(
                    answer.begin(), answer.end(), received.end() - std::ptrdiff_t(answer.size()));
        });
    }

    bool threadEnded()
    {
        return pumpUntil([] { return getServerAddr().empty(); });
    }

    QuoteServer server;
    LifetimeToken token;
    std::vector<uint8_t> received;
    std::vector<int> failures;
    int closes = 0;
};

std::vector<uint8_t> answersFor(std::initializer_list<uint8_t> tags)
{
    std::vector<uint8_t> all;
    for (const uint8_t tag : tags) {
        for (const uint8_t byte : answerFor(tag))
            all.push_back(byte);
    }
    return all;
}

std::vector<uint8_t> tagsReceivedBy(const QuoteServer& server)
{
    std::vector<uint8_t> tags;
    for (const QuoteRequest& request : server.received())
        tags.push_back(request.tag);
    return tags;
}

}  // namespace

TEST_F(NetThreadTest, SendsQueuedPacketsInOrderAndReportsTheAnswersDirectly)
{
    ScopedProxyEnvironment noProxy(nullptr);
    ASSERT_TRUE(start(server.port()));
    EXPECT_EQ(getThreadStatus(), 1);
    EXPECT_EQ(getServerAddr(), "127.0.0.1");
    EXPECT_EQ(getServerPort(), server.port());
    for (const uint8_t tag : {0x41, 0x42, 0x43})
        ASSERT_TRUE(sendRequest(tag));

    const std::vector<uint8_t> expected = answersFor({0x41, 0x42, 0x43});
    EXPECT_TRUE(pumpUntil([&] { return received.size() >= expected.size(); }));
    EXPECT_EQ(received, expected);
    EXPECT_EQ(tagsReceivedBy(server), (std::vector<uint8_t>{0x41, 0x42, 0x43}));
    EXPECT_TRUE(failures.empty());
}

TEST_F(NetThreadTest, TunnelsThroughTheSystemProxy)
{
    struct Case {
        const char* name;
        const char* user;  // nullptr: the proxy asks for no credentials
        bool splitReply;
        std::string expectedHead;
    };
    const std::string target = "127.0.0.1:" + std::to_string(server.port());
    const Case cases[] = {
        {"plain", nullptr, false,
            "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n\r\n"},
        {"credentials, reply in two parts", "ann", true,
            "CONNECT " + target +
                " HTTP/1.0\r\nProxy-Authorization: Basic YW5uOnNlY3JldA==\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectProxy proxy;
        if (c.user)
            proxy.setCredentials(c.user, "secret");
        proxy.setSplitReply(c.splitReply);
        ASSERT_TRUE(proxy.start());
        const std::string credentials = c.user ? std::string(c.user) + ":secret@" : "";
        const std::string url =
            "http://" + credentials + "127.0.0.1:" + std::to_string(proxy.port());
        ScopedProxyEnvironment environment(url.c_str());
        received.clear();
        ASSERT_TRUE(start(server.port()));
        ASSERT_TRUE(sendRequest(0x44));

        // Not one byte of the proxy's reply may reach the quote stream.
        const std::vector<uint8_t> expected = answerFor(0x44);
        EXPECT_TRUE(pumpUntil([&] { return received.size() >= expected.size(); }));
        EXPECT_EQ(received, expected);
        EXPECT_EQ(proxy.receivedRequests(), std::vector<std::string>{c.expectedHead});
        EXPECT_TRUE(failures.empty());
        EndInstance();
        ASSERT_TRUE(threadEnded());
        ClearServerInfo();
    }
}

// A round of attempts reports one failure, by the code of its last attempt.
TEST_F(NetThreadTest, ReportsEachFailedRoundOnceByItsCode)
{
    ConnectProxy demanding;
    demanding.setCredentials("ann", "secret");
    ASSERT_TRUE(demanding.start());
    ConnectProxy slow;
    slow.setSplitReply(true);
    ASSERT_TRUE(slow.start());
    const auto proxyUrl = [](const ConnectProxy& proxy) {
        return "http://127.0.0.1:" + std::to_string(proxy.port());
    };
    NetTimings impatient = fastTimings();
    impatient.proxyReplyMs = 5;  // the split reply's second half comes later than this

    struct Case {
        const char* name;
        std::string proxy;
        NetTimings timings;
        uint16_t port;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"refused", "", fastTimings(), refusedPort(), {1}},
        {"proxy refused", "http://127.0.0.1:" + std::to_string(refusedPort()), fastTimings(),
            server.port(), {3}},
        {"407", proxyUrl(demanding), fastTimings(), server.port(), {1}},
        {"proxy too slow", proxyUrl(slow), impatient, server.port(), {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedProxyEnvironment environment(c.proxy.empty() ? nullptr : c.proxy.c_str());
        setNetTimings(c.timings);
        failures.clear();
        ASSERT_TRUE(start(c.port));
        EXPECT_TRUE(threadEnded());
        EXPECT_TRUE(pumpUntil([&] { return failures.size() >= c.codes.size(); }));
        EXPECT_EQ(failures, c.codes);
        EXPECT_EQ(getThreadStatus(), 0);
        ClearServerInfo();
    }
}

// Attempts that failed are no failure once a later attempt of the same round connects: a proxy
// whose answer comes late now and then must not count against a server that works.
TEST_F(NetThreadTest, LateProxyAnswersBeforeAPromptOneReportNothing)
{
    ConnectProxy jittery;
    jittery.setReplyDelays({300ms, 300ms});
    ASSERT_TRUE(jittery.start());
    const std::string url = "http://127.0.0.1:" + std::to_string(jittery.port());
    ScopedProxyEnvironment environment(url.c_str());
    NetTimings timings = fastTimings();
    timings.proxyReplyMs = 100;
    setNetTimings(timings);
    ASSERT_TRUE(start(server.port()));

    EXPECT_TRUE(answeredLast(0x45));
    EXPECT_EQ(jittery.receivedRequests().size(), 3u);
    EXPECT_TRUE(failures.empty());
}

// A proxy that takes every connection and never answers CONNECT costs a round two waits for its
// answer, not five: the round begins no attempt once it has spent its budget, and reports one
// failure.
TEST_F(NetThreadTest, SilentProxyEndsTheRoundAfterItsBudget)
{
    LoopbackServer silent([](int fd, const Waker& stop) { SocketIO::waitFor(fd, 0, stop, -1); });
    ASSERT_TRUE(silent.start(0));
    const std::string url = "http://127.0.0.1:" + std::to_string(silent.port());
    ScopedProxyEnvironment environment(url.c_str());
    NetTimings timings = fastTimings();
    timings.proxyReplyMs = 200;
    timings.proxyRoundMs = 350;  // one wait and room to spare
    setNetTimings(timings);
    ASSERT_TRUE(start(server.port()));

    EXPECT_TRUE(threadEnded());
    EXPECT_TRUE(pumpUntil([&] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<int>{1});
    EXPECT_EQ(silent.acceptedConnections(), 2u);
    EXPECT_TRUE(server.received().empty());
}

TEST_F(NetThreadTest, ReconnectsAfterTheServerCloses)
{
    ScopedProxyEnvironment noProxy(nullptr);
    server.setHandler(kServerTime, [](const QuoteRequest& request) {
        if (request.tag == 0x01)
            return std::vector{QuoteReply::closeConnection()};
        return std::vector{QuoteReply::answer(request, kAnswerBody)};
    });
    ASSERT_TRUE(start(server.port()));
    ASSERT_TRUE(sendRequest(0x01));
    EXPECT_TRUE(pumpUntil([&] { return closes == 1; }));
    EXPECT_TRUE(server.waitForConnections(2, 5s));
    ASSERT_TRUE(sendRequest(0x02));
    EXPECT_TRUE(pumpUntil([&] { return received == answerFor(0x02); }));
    EXPECT_TRUE(failures.empty());
}

TEST_F(NetThreadTest, SilentServerIsLeftAfterTwoIdleCloses)
{
    ScopedProxyEnvironment noProxy(nullptr);
    ASSERT_TRUE(start(server.port()));
    EXPECT_TRUE(threadEnded());
    EXPECT_TRUE(pumpUntil([&] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<int>{2});
    EXPECT_EQ(closes, 2);  // each idle close ends a connection, and says so
    EXPECT_EQ(server.acceptedConnections(), 2u);
}

// Bytes that keep coming keep no connection: one whose answer never ends, or that never answers
// the request, fails with the idle code and its thread ends, so that the owner counts it
// against the server and moves on. An answer that is slow but ends within the limit is kept.
TEST_F(NetThreadTest, ConnectionThatNeverCompletesAnAnswerFails)
{
    using namespace StallingServers;
    ScopedProxyEnvironment noProxy(nullptr);
    NetTimings patient = fastTimings();
    patient.idleCloseMs = 2000;
    const std::vector<uint8_t> slowBody(12, 0x33);
    struct Case {
        const char* name;
        LoopbackServer::Serve serve;
        NetTimings timings;
        bool fails;
    };
    // The ticks stay well inside the limits, so no connection is ever idle for a whole limit.
    const Case cases[] = {
        {"a declared body trickled one byte a tick", trickledBody(100ms), fastTimings(), true},
        {"server times every tick, the request never answered", serverTimesOnly(100ms),
            fastTimings(), true},
        // Begun well after the request and ended well after the limit since the request, but
        // within the limit of its own first byte.
        {"a slow but steady answer", slowAnswer(slowBody, 1200ms, 100ms), patient, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer stalling(c.serve);
        ASSERT_TRUE(stalling.start(0));
        setNetTimings(c.timings);
        received.clear();
        failures.clear();
        closes = 0;
        ASSERT_TRUE(start(stalling.port()));
        ASSERT_TRUE(sendRequest(0x41, kDynamic));
        if (c.fails) {
            EXPECT_TRUE(pumpUntil([&] { return !failures.empty(); }, {.limit = 5s}));
            EXPECT_EQ(failures, std::vector<int>{2});
            EXPECT_TRUE(threadEnded());
        } else {
            const std::vector<uint8_t> answer =
                QuoteReply::answer(QuoteRequest{0x41, kDynamic, 0, {}}, slowBody).bytes();
            EXPECT_TRUE(pumpUntil([&] { return received.size() >= answer.size(); }));
            EXPECT_EQ(received, answer);
            EXPECT_TRUE(failures.empty());
            EXPECT_EQ(closes, 0);
            EXPECT_EQ(getThreadStatus(), 1);
            EXPECT_EQ(stalling.acceptedConnections(), 1u);
            EndInstance();
            EXPECT_TRUE(threadEnded());
        }
        ClearServerInfo();
    }
}

// Once the owner has ended the thread, nothing of its connection reaches the owner any more,
// not even what was received before the end and not yet heard.
TEST_F(NetThreadTest, NothingIsHeardAfterTheOwnerEndsTheThread)
{
    ScopedProxyEnvironment noProxy(nullptr);
    server.setHandler(kServerTime, [](const QuoteRequest& request) {
        return std::vector{QuoteReply::answer(request, kAnswerBody), QuoteReply::closeConnection()};
    });
    ASSERT_TRUE(start(server.port()));
    ASSERT_TRUE(sendRequest(0x01));
    ASSERT_TRUE(server.waitForConnections(2, 5s));  // answered, closed and connected again
    EndInstance();
    EXPECT_TRUE(threadEnded());
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(failures.empty());
}

TEST_F(NetThreadTest, CompletesAPacketLargerThanOneSendTakes)
{
    ScopedProxyEnvironment noProxy(nullptr);
    NetTimings patient = fastTimings();
    patient.idleCloseMs = 60000;  // the sink never answers
    setNetTimings(patient);
    constexpr size_t kSize = 4u << 20;
    const auto byteAt = [](size_t offset) { return uint8_t(offset % 251); };
    std::atomic<size_t> sinkTotal = 0;
    std::atomic<bool> sinkIntact = true;
    LoopbackServer sink([&](int fd, const Waker& stop) {
        uint8_t buffer[65536];
        size_t total = 0;
        bool intact = true;
        while (total < kSize && !stop.isNotified()) {
            const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            for (size_t i = 0; i < size_t(count); ++i)
                intact = intact && buffer[i] == byteAt(total + i);
            total += size_t(count);
        }
        sinkIntact = intact;
        sinkTotal = total;
    });
    ASSERT_TRUE(sink.start(0));
    std::vector<uint8_t> packet(kSize);
    for (size_t i = 0; i < kSize; ++i)
        packet[i] = byteAt(i);
    ASSERT_TRUE(start(sink.port()));
    ASSERT_EQ(SendNetAsk(packet.data(), int(packet.size())), 1);
    EXPECT_TRUE(pumpUntil([&] { return sinkTotal == kSize; }));
    EXPECT_TRUE(sinkIntact);
    EXPECT_TRUE(failures.empty());
    EndInstance();
    EXPECT_TRUE(threadEnded());
    sink.stop();
}

TEST_F(NetThreadTest, QueuesNothingWithoutAThreadOrBytes)
{
    const uint8_t byte = 0;
    EXPECT_EQ(SendNetAsk(&byte, 1), 0);
    EXPECT_EQ(getAskNum(), 0);
    EXPECT_EQ(InitialInstance(callback(), token.weak()), 0);  // empty server list
    // A live server keeps the first thread running while the second start is refused.
    ASSERT_TRUE(start(server.port()));
    EXPECT_EQ(SendNetAsk(&byte, 0), 0);
    EXPECT_EQ(InitialInstance(callback(), token.weak()), 0);  // one thread at a time
}

TEST_F(NetThreadTest, SurvivesAThousandStopStartCycles)
{
    ScopedProxyEnvironment noProxy(nullptr);
    ASSERT_EQ(AddServerInfo("127.0.0.1", server.port()), 1);
    const auto startWhenFree = [&] {
        return pumpUntil([&] { return InitialInstance(callback(), token.weak()) == 1; });
    };
    for (int cycle = 0; cycle < 1000; ++cycle) {
        ASSERT_TRUE(startWhenFree()) << cycle;
        sendRequest(uint8_t(cycle));
        EndInstance();
    }
    // The last stop was followed at once by a start: the new thread must keep running.
    ASSERT_TRUE(startWhenFree());
    EXPECT_TRUE(answeredLast(0x55));
    EXPECT_EQ(getThreadStatus(), 1);
    EXPECT_TRUE(failures.empty());
}

// The engine moves to the servers a server list names by ending its thread and starting another
// at once; the start must not be refused while the ended thread winds down, or the first
// request to the new servers waits out a retry's pause.
TEST_F(NetThreadTest, StartsAtOnceAfterAnEnd)
{
    ScopedProxyEnvironment noProxy(nullptr);
    ASSERT_TRUE(start(server.port()));
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_TRUE(sendRequest(uint8_t(cycle)));
        EndInstance();
        ASSERT_EQ(InitialInstance(callback(), token.weak()), 1) << cycle;
    }
    EXPECT_TRUE(answeredLast(0x55));
    EXPECT_EQ(getThreadStatus(), 1);
}
