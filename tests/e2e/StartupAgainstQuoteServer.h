#pragma once

#include "App/ApplicationUnderTest.h"
#include "App/Orv_IphoneAppDelegate.h"
#include "Market/DataProvider/RequestData.h"
#include "e2e/LoopbackEngineTest.h"
#include "quote-server/PlausibleAnswers.h"
#include "support/EngineInternals.h"

#include <algorithm>
#include <memory>
#include <vector>

// The whole application starting on the local quote server's answers, named by a scheduling
// server whose answer carries no login text, so the start-up group asks the quote server for
// the list again and that answer is stored.
class StartupAgainstQuoteServer : public LoopbackEngineTest {
protected:
    void SetUp() override
    {
        LoopbackEngineTest::SetUp();
        installPlausibleAnswers(quote);
        app = std::make_unique<ApplicationUnderTest>();
    }
    void TearDown() override
    {
        app.reset();
        LoopbackEngineTest::TearDown();
    }

    static std::vector<int> receivedTypes(const QuoteServer& from)
    {
        std::vector<int> types;
        for (const QuoteRequest& request : from.received())
            types.push_back(request.type);
        return types;
    }

    // Launches, becomes active and waits for the welcome view to go.
    bool startsUp()
    {
        UIApplication& application = UIApplication::sharedApplication();
        application.finishLaunching();
        application.becomeActive();
        return pumpUntil([&] { return app->delegate().isWelcomeRemoved(); });
    }

    // Moves the clock on while the network threads work in real time.
    static void letClockPass(double seconds)
    {
        const double until = RunLoop::main().now() + seconds;
        ::pumpUntil([&] { return RunLoop::main().now() >= until; }, {.clockStep = 0.05});
    }

    static bool isPending(int32_t type)
    {
        const auto& pending = EngineInternals::requestObserver(DataEngine::Instance());
        return std::any_of(pending.begin(), pending.end(),
            [&](const auto& entry) { return entry->reqId == type; });
    }

    std::unique_ptr<ApplicationUnderTest> app;
};
