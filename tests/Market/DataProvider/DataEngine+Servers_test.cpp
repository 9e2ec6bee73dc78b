/*
 * Checks how the engine fills the socket layer's global server list and when it returns to the
 * scheduling servers. InitSockServerList copies the usable quote servers from the network state
 * into that list; if there are none, it puts the scheduling servers there and sets bInitStatus and
 * isCreatNewSockCtx. Repeated connection failures lead to the same fallback through
 * countServerFailure. The list, configuration, log sink and engine instance are shared by the
 * whole process, so the fixture resets them around each test, and tests clear the list before
 * filling it again.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Foundation/Config.h"
#include "Foundation/Log.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/StartupState.h"
#include "Socket/ServerInfo.h"
#include "Socket/NetThread.h"
#include "Socket/ServerInfoList.h"
#include "quote-server/QuoteServer.h"
#include "support/PumpUntil.h"
#include "support/ScopedProxyEnvironment.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Server = std::pair<std::string, int>;

// Reads the global list in order, which is what a connection would choose from, not the engine's
// own serverAddrlist.
std::vector<Server> serverList()
{
    std::vector<Server> servers;
    for (const ServerListEntry& entry : getServerInfoList())
        servers.emplace_back(std::string(fixedTextView(entry.address)), entry.port);
    return servers;
}

// Does no checking, so tests can store an empty address or an impossible port and see how the
// engine treats it.
std::shared_ptr<ServerInfo> storedServer(const std::string& address, int port)
{
    auto server = std::make_shared<ServerInfo>();
    setFixedText(server->serverAddr, address);
    server->serverPort = port;
    return server;
}

class DataEngineServersTest : public testing::Test {
protected:
    void SetUp() override
    {
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        DataEngine::destroyInstance();
        // Addresses are configured without a port; the lists expected below show 12346 for each of
        // them.
        Config::Instance().set(
            Config::SchedulingServers, {"10.9.0.1", "10.9.0.2", "10.9.0.3", "10.9.0.4"});
        // The sink captures this fixture, so TearDown must remove it before the fixture is
        // destroyed. It is also removed before the engine, whose shutdown therefore cannot write
        // into the vector.
        Log::setSinkForTesting([this](std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override
    {
        Log::setSinkForTesting(nullptr);
        DataEngine::destroyInstance();
        ClearServerInfo();
        Config::Instance().reset();
    }

    // Matches a whole line, not a part of one. Lines are kept for the whole test, so a hit may
    // come from any earlier step.
    bool loggedLine(const std::string& text) const
    {
        return std::find(logged.begin(), logged.end(), text) != logged.end();
    }

    std::vector<std::string> logged;
};

const std::vector<Server> kSchedulingServers = {
    {"10.9.0.1", 12346}, {"10.9.0.2", 12346}, {"10.9.0.3", 12346}, {"10.9.0.4", 12346}};

}  // namespace

TEST_F(DataEngineServersTest, NewInstallationConnectsToTheSchedulingServers)
{
    ClearServerInfo();
    DataEngine::Instance();
    EXPECT_EQ(serverList(), kSchedulingServers);
}

TEST_F(DataEngineServersTest, FillsTheListFromTheStoredQuoteServers)
{
    DataEngine& engine = DataEngine::Instance();
    ClearServerInfo();
    engine.InitSockServerList();
    EXPECT_TRUE(loggedLine("未获取到行情服务器列表信息"));

    // The host has 32 + 8 = 40 characters and must arrive uncut. The server with port 0 is left
    // out while the two after it are still added.
    const std::string longHost = std::string(32, 'q') + ".example";
    EngineInternals::network(engine).serverAddrlist = {storedServer("10.1.0.1", 9001),
        storedServer("10.1.0.2", 0), storedServer(longHost, 9003), storedServer("10.1.0.4", 9004)};
    ClearServerInfo();
    EXPECT_TRUE(engine.InitSockServerList());
    EXPECT_EQ(serverList(),
        (std::vector<Server>{{"10.1.0.1", 9001}, {longHost, 9003}, {"10.1.0.4", 9004}}));
    EXPECT_TRUE(loggedLine("quote server \"10.1.0.2\" port 0 unusable: skipped"));

    // One server more than the list can take. All elements point to the same object, and the
    // repeated address is not merged, so the list fills to kMaxServerInfo. The call logs that one
    // did not fit but still returns true, since there are servers to connect to.
    EngineInternals::network(engine).serverAddrlist.assign(
        kMaxServerInfo + 1, storedServer("10.1.0.1", 9001));
    ClearServerInfo();
    EXPECT_TRUE(engine.InitSockServerList());
    EXPECT_EQ(serverList().size(), size_t(kMaxServerInfo));
    EXPECT_TRUE(loggedLine("初始化socket通讯行情服务器列表失败"));
}

// Many draws reach every index of the range and none outside it.
TEST_F(DataEngineServersTest, RandomIndexesStayWithinTheirLists)
{
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::network(engine).serverAddrlist.clear();
    EXPECT_EQ(engine.getHangQingServerInfoIndex(), -1);
    EngineInternals::network(engine).serverAddrlist = {storedServer("10.1.0.1", 9001),
        storedServer("10.1.0.2", 9002), storedServer("10.1.0.3", 9003)};
    std::set<int> scheduling, quote;
    // With four equally likely indexes, the chance of missing a given one in 400 draws is 0.75 to
    // the power of 400, practically zero.
    for (int draw = 0; draw < 400; ++draw) {
        scheduling.insert(DataEngine::getServerInfoIndex());
        quote.insert(engine.getHangQingServerInfoIndex());
    }
    EXPECT_EQ(scheduling, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(quote, (std::set<int>{0, 1, 2}));
}

// Without a usable quote server the client would never connect: the scheduling servers are asked.
TEST_F(DataEngineServersTest, NoUsableQuoteServerFallsBackToTheSchedulingServers)
{
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "only unusable servers stored" : "none stored");
        DataEngine& engine = DataEngine::Instance();
        // The engine is the same in both rounds, so the flags are cleared first; otherwise the
        // second round would pass on what the first one left.
        engine.leaveSchedulingPhase();
        EngineInternals::network(engine).isCreatNewSockCtx = false;
        EngineInternals::network(engine).serverAddrlist.clear();
        if (stored)
            EngineInternals::network(engine).serverAddrlist = {
                storedServer("", 9001), storedServer("10.1.0.2", 70000)};
        ClearServerInfo();
        EXPECT_FALSE(engine.InitSockServerList());
        EXPECT_EQ(serverList(), kSchedulingServers);
        EXPECT_TRUE(engine.startup().bInitStatus);
        EXPECT_TRUE(engine.network().isCreatNewSockCtx);
    }
}

// The failure handling counts each connection failure against the server in use; servers go at
// their third, and with none left the scheduling servers take over.
TEST_F(DataEngineServersTest, ServersFailingThreeTimesDropOutUntilTheSchedulingServersTakeOver)
{
    ScopedProxyEnvironment noProxy(nullptr);
    // Starting a server and stopping it again yields a local port that nothing listens on, so
    // connections to it fail quickly.
    QuoteServer gone;
    ASSERT_TRUE(gone.start());
    const uint16_t port = gone.port();
    gone.stop();

    DataEngine& engine = DataEngine::Instance();
    engine.leaveSchedulingPhase();
    EngineInternals::network(engine).isCreatNewSockCtx = false;
    EngineInternals::network(engine).serverAddrlist = {storedServer("127.0.0.1", port)};
    ClearServerInfo();
    engine.InitSockServerList();

    NetTimings quick;
    quick.connectTimeoutSec = 2;
    setNetTimings(quick);
    std::vector<int> codes;
    for (int failure = 1; failure <= 3; ++failure) {
        // Checked at the start of each round: after one and after two failures the server must
        // still be listed. Only the third removes it.
        ASSERT_EQ(serverList(), (std::vector<Server>{{"127.0.0.1", port}}));
        const auto onReport = [&](const uint8_t* data, unsigned code) {
            // A report with data is not a failure; only those without data carry a code to count.
            if (data)
                return;
            codes.push_back(int(code));
            // The failure is counted against the address and port held in the network state, so
            // these must name the server that was just tried.
            setFixedText(EngineInternals::network(engine).serverAddr, "127.0.0.1");
            EngineInternals::network(engine).serverPort = port;
            engine.countServerFailure();
        };
        ASSERT_EQ(InitialInstance(onReport, engine.lifetime()), 1);
        pumpUntil([&] { return codes.size() >= size_t(failure); });
        ASSERT_EQ(codes.size(), size_t(failure));
        // Waits until the failed connection has cleared its server address, so that the next
        // InitialInstance starts from an idle state.
        EXPECT_TRUE(pumpUntil([] { return getServerAddr().empty(); }));
    }
    setNetTimings({});
    EXPECT_EQ(codes, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(serverList(), kSchedulingServers);
    EXPECT_TRUE(engine.startup().bInitStatus);
    EXPECT_TRUE(engine.network().isCreatNewSockCtx);
}
