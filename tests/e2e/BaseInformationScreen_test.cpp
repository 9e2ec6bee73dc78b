/*
 * Pushes one screen onto the navigation stack and feeds it two contracts in turn, checking the
 * title after each. For the first contract it also sends a separate request, then draws the panel
 * into a recording context so that its captions can be looked up as text.
 */
#include "Market/ViewController/SecurityBaseInfoViewController.h"

#include "Graphics/RecordingContext.h"
#include "Market/View/SecurityBaseInfoView.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The base-information screen, which no screen opens, pushed by hand over the home screen; the
// futures contract's static and quote answers come from the local quote server.
class BaseInformationScreen : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        screen = std::make_shared<SecurityBaseInfoViewController>();
        showInWindow();
        host.nav->pushViewController(screen, false);
        RunLoop::main().advance(0.5);
    }
    std::vector<std::string> drawnTexts()
    {
        RecordingContext context;
        // Declared after the context so that it ends first, while the context it refers to still
        // exists.
        GraphicsContext::Scope scope(context);
        screen->panel().drawRect(screen->panel().bounds());
        return context.texts();
    }

    std::shared_ptr<SecurityBaseInfoViewController> screen;
};

TEST_F(BaseInformationScreen, TitledByTheContractOnceItsStaticRecordComesAndShowsItsQuote)
{
    EXPECT_EQ(screen->titleC->titleStr(), "");
    EXPECT_EQ(screen->panel().frame(), SecurityBaseInfoViewController::kPanelFrame);
    e->openFuturesContract("SCRB2410", "螺纹钢2410");
    // A fatal assertion inside a helper returns only from that helper; the wrapper stops the test
    // too.
    ASSERT_NO_FATAL_FAILURE(open("SCRB2410"));
    e->requestSecurityDData("SCRB2410");
    ASSERT_NO_FATAL_FAILURE(exchange());
    headless.render();
    EXPECT_EQ(screen->titleC->titleStr(), "螺纹钢2410");
    const std::vector<std::string> texts = drawnTexts();
    // Only captions are compared, so the check does not depend on the figures the server sends.
    for (const char* label : {"最新", "涨幅", "持仓", "结算"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    saveScreenshotForReview("base-information");

    // Another contract's static record retitles the screen.
    ASSERT_NO_FATAL_FAILURE(open("SCRB2501"));
    // The test passes no name for this contract, so the title cannot come from the earlier
    // openFuturesContract call.
    EXPECT_EQ(screen->titleC->titleStr(), "螺纹钢2501");
}

}  // namespace
