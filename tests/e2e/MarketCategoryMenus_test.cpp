/*
 * Opens one menu screen under different menu ids and checks its title, its rows and what a tapped
 * row leads to. 1024 is the securities menu and 1025 the global markets. Each test starts with
 * openMenu(), which goes back to the home screen and jumps from there; captions() and tapRow()
 * rely on the rows it has laid out. The effect of a tap is read from the screen opened, the calls
 * that screen recorded, and the engine's row count or requests.
 */
#include "Market/ViewController/DecisionMakingTVController.h"

#include "Market/CustomClasses/ImageLabelCell.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "UIKit/UIButton.h"
#include "e2e/FuturesCategories.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

// The menu screen in its slot over the home screen, opened by the base screen's jumps; the screens its rows open are recording ones.
class MarketCategoryMenus : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        // Puts the real menu screen in its slot before any jump, so that the jumps show this
        // object.
        manager().view_array[std::size_t(ScreenId::MarketCategoryMenus)] = menus;
        showInWindow();
        RunLoop::main().advance(0.5);
    }
    void openMenu(int menuId)
    {
        host.nav->popToRootViewControllerAnimated(false);
        // Any id other than the securities menu's takes the jump to the global market.
        if (menuId == DecisionMakingTVController::kSecuritiesMenu)
            ScreenNavigator::active().jumpToDecisionSystem();
        else
            ScreenNavigator::active().jumpToGlobalMarket();
        RunLoop::main().advance(1);
        // The drawing lays out the table; without it there might be no cells yet to read or tap.
        headless.render();
        ASSERT_EQ(host.nav->topViewController(), menus.get());
    }
    // The names on the rows in sight, top down.
    std::vector<std::string> captions()
    {
        std::vector<std::string> names;
        for (int row = 0; row < menus->table().numberOfRowsInSection(0); ++row) {
            // Rows out of sight have no cell, and the cast of a null pointer gives null, so they
            // are skipped. A menu of seven rows with five in sight gives five names.
            if (const auto* cell = dynamic_cast<const ImageLabelCell*>(
                    menus->table().cellForRowAtIndexPath({0, row})))
                names.push_back(cell->captionLabel().text());
        }
        return names;
    }
    void tapRow(int row)
    {
        // Brings the row into sight and has its cell built before the tap; rows 5 and 6 of the
        // securities menu are not in sight when it opens.
        menus->table().scrollToRowAtIndexPath({0, row}, UITableViewScrollPosition::Top, false);
        headless.render();
        const UITableViewCell* cell = menus->table().cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        headless.tap(centreInWindow(*cell));
        RunLoop::main().advance(0.5);
    }

    // One object serves every opening within a test, so a menu left over from the previous opening
    // would show up.
    std::shared_ptr<DecisionMakingTVController> menus =
        std::make_shared<DecisionMakingTVController>();
};

// One screen object shows whichever menu it was opened with last, titled by it.
TEST_F(MarketCategoryMenus, TheMenuAndTitleFollowTheIdTheScreenWasOpenedWith)
{
    openMenu(1024);
    EXPECT_EQ(menus->titleC->titleStr(), "决策系统");
    EXPECT_EQ(captions(),
        (std::vector<std::string>{"全球指数", "外汇市场", "沪深指数", "沪深股市", "港股行情"}))
        << "the first five rows are in sight";
    EXPECT_EQ(menus->table().numberOfRowsInSection(0), 7);
    saveScreenshotForReview("market-menu-securities");

    openMenu(1025);
    EXPECT_EQ(menus->titleC->titleStr(), "全球市场");
    EXPECT_EQ(menus->table().numberOfRowsInSection(0), 10);
    EXPECT_EQ(captions().front(), "商品期指");
    saveScreenshotForReview("market-menu-global-futures");

    // An id with no menu must empty the table and not keep the ten rows shown before. The call to
    // viewWillAppear stands for opening the screen again.
    menus->setViewType(99);
    menus->viewWillAppear(false);
    EXPECT_EQ(menus->table().numberOfRowsInSection(0), 0);
}

// Rows 0, 1, 4 and 6 count their list's rows afresh; the others keep the count held.
TEST_F(MarketCategoryMenus, SecuritiesRowsOpenTheirListsAndSomeResetTheRowCount)
{
    struct Case {
        int row;
        int slot;
        std::vector<std::string> configuration;
        bool countReset;
    };
    // The calls are compared in order. Six rows share slot 2 and differ in their list and menu
    // numbers; row 5 opens slot 13, sets no list and gives its menu before the reset.
    const Case cases[] = {
        {0, 2, {"list:102", "reset:1", "menu:1005"}, true},
        {1, 2, {"list:104", "reset:1", "menu:1011"}, true},
        {2, 2, {"list:101", "reset:1", "menu:1003"}, false},
        {3, 2, {"list:0", "reset:1", "menu:1001"}, false},
        {4, 2, {"list:30", "reset:1", "menu:1008"}, true},
        {5, 13, {"menu:1022", "reset:1"}, false},
        {6, 2, {"list:13", "reset:1", "menu:1004"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        openMenu(1024);
        // Six cases use the same recording screen, so earlier calls are cleared once the menu is
        // open and only those caused by the tap remain.
        for (const auto& screen : screens)
            screen->calls.clear();
        // An arbitrary count that tells the two outcomes apart: a row that counts afresh leaves 0,
        // the others leave 55.
        EngineInternals::quoteLists(*e).list.total = 55;
        tapRow(c.row);
        EXPECT_EQ(opened(), c.slot);
        EXPECT_EQ(screens[std::size_t(c.slot)]->calls, c.configuration);
        EXPECT_EQ(e->quoteLists().list.total, c.countReset ? 0 : 55);
    }
}

TEST_F(MarketCategoryMenus, FuturesRowsOpenTheProductsOfTheirCategory)
{
    // The commodity market holding "伦敦LME" with two classes, the first of which opens.
    holdFuturesCategories(*e, "伦敦LME");
    openMenu(1025);
    // Drops whatever opening the menu has queued, so that the single request received below comes
    // from the tap.
    e->clearRequestQueue(true);
    tapRow(3);
    EXPECT_EQ(opened(), int(ScreenId::FuturesProducts));
    const std::vector<QuoteRequest> received = carryToServer();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, 2938);
    EXPECT_EQ(received[0].body, body({le16(101), u8(0), u8(1), le16(0), le16(20)}));
}

TEST_F(MarketCategoryMenus, TheInformationButtonOpensNothing)
{
    openMenu(1024);
    e->clearRequestQueue(true);
    const UIButton* information = nullptr;
    // Looks for the button among the grandchildren of the screen's view and knows it by its width;
    // the first match is kept.
    for (const auto& view : menus->view()->subviews()) {
        for (const auto& inner : view->subviews()) {
            auto* button = dynamic_cast<const UIButton*>(inner.get());
            if (button != nullptr && information == nullptr &&
                button->frame().width == IndexStrip::kButtonWidth)
                information = button;
        }
    }
    ASSERT_NE(information, nullptr);
    headless.tap(centreInWindow(*information));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(host.nav->topViewController(), menus.get());
    // The queue was emptied after the menu opened, so a request found here could only come from
    // the button.
    EXPECT_TRUE(queued().empty());
}

}  // namespace
