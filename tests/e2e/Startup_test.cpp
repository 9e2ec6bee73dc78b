#include "App/Orv_IphoneAppDelegate.h"

#include "App/ApplicationUnderTest.h"
#include "e2e/LoopbackEngineTest.h"
#include "quote-server/PlausibleAnswers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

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

    std::unique_ptr<ApplicationUnderTest> app;
};

TEST_F(StartupAgainstQuoteServer, WithoutStoredServersTheListIsFetchedStoredAndTheStartUpGroupAnswered)
{
    UIApplication& application = UIApplication::sharedApplication();
    Orv_IphoneAppDelegate& delegate = app->delegate();
    application.finishLaunching();
    DataEngine& engine = DataEngine::Instance();
    ASSERT_TRUE(engine.bInitStatus);  // nothing stored: the scheduling servers are asked
    application.becomeActive();

    ASSERT_TRUE(pumpUntil([&] { return delegate.isWelcomeRemoved(); }));
    EXPECT_FALSE(delegate.bInit());
    EXPECT_EQ(delegate.progFlag(), 10);
    EXPECT_FALSE(engine.bInitStatus);
    EXPECT_NE(engine.updatetimer1, nullptr);

    EXPECT_EQ(receivedTypes(scheduler), std::vector<int>{1000});  // alone
    EXPECT_EQ(scheduler.received().front().tag, 0x7B);
    ASSERT_TRUE(quote.waitForRequests(7, std::chrono::seconds(2)));
    // The group from step 2 (the interface texts on this first run), then the user level asked
    // for on the login answer.
    EXPECT_EQ(receivedTypes(quote), (std::vector<int>{1000, 2954, 2945, 2937, 2207, 2936, 2910}));
    const PlistValue file = stored("RankServerInfo.plist");
    ASSERT_NE(file["RankSvrPort"].array(), nullptr);
    EXPECT_EQ(file["RankSvrPort"].array()->at(0).intValue(), quote.port());
    EXPECT_EQ(fixedTextView(engine.serverAddr), "127.0.0.1");
    EXPECT_EQ(engine.serverPort, quote.port());
    EXPECT_NE(engine.userpower, nullptr);  // the login answer arrived
    EXPECT_FALSE(engine.uiTextString.empty());
    EXPECT_FALSE(engine.scrolldata.empty());
    EXPECT_FALSE(engine.pdtMarketArray.empty());
}

} // namespace
