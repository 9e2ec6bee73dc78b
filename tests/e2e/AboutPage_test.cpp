/*
 * Drives the about page by taps and checks which URLs the application was asked to open. Telephone
 * buttons open their URL at once, while link buttons first raise an action sheet whose first
 * button confirms. Both tests compare the whole list of opened URLs in order, so an extra or
 * repeated opening fails them too.
 */
#include "Market/ViewController/AboutPageController.h"

#include "Foundation/Config.h"
#include "UIKit/UIActionSheet.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIScrollView.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The about page pushed over the home screen (no screen opens it), in a key window.
class AboutPage : public ScreensOverQuoteServer {
protected:
    // The base set-up comes first because the window and the push work on the host it prepares.
    // The push is not animated, and settling afterwards lets the page be laid out before a test
    // looks for its buttons.
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        showInWindow();
        host.nav->pushViewController(about, false);
        settle();
    }
    void settle() { ScreensOverQuoteServer::settle(1); }
    void tap(const UIView& view) { tapAndSettle(view, 1); }
    void tapSheetButton(int index)
    {
        // Exactly one sheet may be visible, which also proves that the sheet answered before has
        // gone. The assertion leaves just this helper, so the calling test runs on after a
        // failure.
        const auto sheets = UIActionSheet::visibleSheets();
        ASSERT_EQ(sheets.size(), 1u);
        tap(*sheets.back()->buttonAtIndex(index));
    }
    static std::vector<std::string> opened()
    {
        return UIApplication::sharedApplication().openedURLs();
    }

    // Made with the fixture, before SetUp runs, so each test pushes a page of its own.
    std::shared_ptr<AboutPageController> about = std::make_shared<AboutPageController>();
};

TEST_F(AboutPage, TheTelephoneButtonsPlaceTheirCalls)
{
    // Taken before the first tap, so the picture shows the page untouched.
    saveScreenshotForReview("about-page");
    tap(*about->buttonWithTag(AboutPageController::kServiceCall));
    tap(*about->buttonWithTag(AboutPageController::kCooperationCall));
    // The expected numbers are read from the configuration, so changing a number there does not
    // break the test.
    const Config& config = Config::Instance();
    EXPECT_EQ(opened(),
        (std::vector<std::string>{"tel:" + config.string(Config::ServiceTelephone),
            "tel:" + config.string(Config::CooperationTelephone)}));
}

TEST_F(AboutPage, TheLinkSheetsOpenTheirPageOnlyWhenChosen)
{
    // Cancelling comes first, while the list is still empty, so that nothing else can account for
    // an opened URL. The same button is then tapped again, which shows that a cancelled sheet can
    // be raised anew.
    tap(*about->buttonWithTag(AboutPageController::kHomePage));
    tapSheetButton(1);  // "取消"
    EXPECT_TRUE(opened().empty());
    tap(*about->buttonWithTag(AboutPageController::kHomePage));
    tapSheetButton(0);
    tap(*about->buttonWithTag(AboutPageController::kDownloadPage));
    tapSheetButton(0);
    EXPECT_EQ(opened(),
        (std::vector<std::string>{Config::Instance().string(Config::HomePage),
            Config::Instance().string(Config::DownloadPage)}));
    EXPECT_GT(about->page().contentSize().height, about->page().bounds().height)
        << "the page always bounces";
}

}  // namespace
