#pragma once

#include "Foundation/Config.h"
#include "Foundation/Device.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/ServerListAnswer.h"
#include "Socket/NetThread.h"
#include "Socket/ServerInfoList.h"
#include "quote-server/QuoteServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// The engine against two local servers on loopback: `scheduler`, the one scheduling server,
// whose server list names `quote` (without a login text) as the one quote server. The main run
// loop keeps its manual clock; the tests move it on in small steps while they wait, in real
// time, for the network thread.
class LoopbackEngineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ClearServerInfo();
        Device::setDefaultRouteForTesting(true);
        NetTimings timings;
        timings.passWaitMs = 10;
        timings.connectTimeoutSec = 2;
        setNetTimings(timings);
        ASSERT_TRUE(scheduler.start());
        ASSERT_TRUE(quote.start());
        Config::Instance().set(Config::SchedulingServers, {"127.0.0.1"});
        Config::Instance().set(Config::SchedulingPort, {std::to_string(scheduler.port())});
        ServerListAnswer answer;
        answer.quoteServers = {"127.0.0.1:" + std::to_string(quote.port())};
        scheduler.setHandler(1000, [body = answer.body()](const QuoteRequest& request) {
            return std::vector{QuoteReply::answer(request, body)};
        });
    }
    void TearDown() override
    {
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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            RunLoop::main().advance(0.01);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    QuoteServer scheduler;
    QuoteServer quote;
};
