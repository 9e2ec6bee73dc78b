#pragma once

#include "Foundation/Config.h"
#include "Foundation/Device.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/ServerListAnswer.h"
#include "Socket/NetThread.h"
#include "Socket/ServerInfoList.h"
#include "quote-server/QuoteServer.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

    // The engine's waits (pass waits, time-outs) run on the manual clock, so it moves on in
    // small steps while the network thread works.
    static bool pumpUntil(const std::function<bool()>& done)
    {
        return ::pumpUntil(done, {.clockStep = 0.01});
    }

    QuoteServer scheduler;
    QuoteServer quote;
};
