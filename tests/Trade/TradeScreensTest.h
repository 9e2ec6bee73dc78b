#pragma once

// The trade screens over the real trade grid, shown in a headless key window beside the local
// quote server; every test ends with nothing asked of the server.

#include "Trade/ViewController/SecuritiesTraderListController.h"

#include "Trade/View/WTListViewBase.h"
#include "Trade/ViewController/WTViewBaseController.h"
#include "Trade/ViewController/WTViewControllerMgr.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIToolbar.h"
#include "e2e/ScreensOverQuoteServer.h"

#include <gtest/gtest.h>

#include <memory>

// The real trade grid in slot 28 over a recording home screen, the trade screens of the trade
// manager above it, the local quote server beside the engine.
class TradeScreens : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        manager().view_array[std::size_t(ScreenId::TradeGrid)] = grid;
        showInWindow();
        manager().switchCurView(ScreenId::TradeGrid, std::nullopt);
        settle();
    }
    void TearDown() override
    {
        // Nothing any trade screen did left a request for the server.
        EXPECT_TRUE(queued().empty());
        EXPECT_TRUE(server_.received().empty());
        ScreensOverQuoteServer::TearDown();
    }
    void tapCentreOf(const UIView& view)
    {
        const Rect frame = view.convertRect(view.bounds(), nullptr);
        headless.tap({frame.x + frame.width / 2, frame.y + frame.height / 2});
        settle();
    }
    UIButton& gridButton(int tag)
    {
        for (const auto& button : grid->iconButtons()) {
            if (button->tag() == tag)
                return *button;
        }
        ADD_FAILURE() << "no grid button " << tag;
        return *grid->iconButtons().front();
    }
    void tapToolbarItem(const WTViewBaseController& screen, WTViewBaseController::ToolbarItem item)
    {
        const UIToolbar& bar = *screen.tradeToolbar();
        const Rect frame = bar.convertRect(bar.itemFrames()[std::size_t(item)], nullptr);
        headless.tap({frame.x + frame.width / 2, frame.y + frame.height / 2});
        settle();
    }
    UIViewController* top() const { return host.nav->topViewController(); }
    std::size_t depth() const { return host.nav->viewControllers().size(); }
    template <typename Screen> Screen& trade(TradeSlot slot)
    {
        return dynamic_cast<Screen&>(*WTViewControllerMgr::Instance().screenAt(slot));
    }
    static std::vector<std::string> headerTitles(const WTListViewBase& list)
    {
        std::vector<std::string> titles{list.firstTitle().text()};
        for (const auto& button : list.columnButtons())
            titles.push_back(button->currentTitle());
        return titles;
    }

    std::shared_ptr<SecuritiesTraderListController> grid =
        std::make_shared<SecuritiesTraderListController>();
};
