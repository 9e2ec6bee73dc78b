#pragma once

#include "Market/ViewController/MinuteViewController.h"

#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/StockList.h"
#include "Market/DataProvider/KLineItem.h"
#include "Market/View/KLineView.h"
#include "Market/View/MinContainerView.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/ViewController/Level2MinViewController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPageControl.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The stock chart screen over the local quote server, shared by the portrait and landscape tests.
namespace stock_chart {

inline constexpr uint16_t kStatic = 2939;
inline constexpr uint16_t kDynamic = 2203;
inline constexpr uint16_t kOrderBook = 2204;
inline constexpr uint16_t kTicks = 2941;
inline constexpr uint16_t kMinute = 2201;
inline constexpr uint16_t kKLine = 2944;
inline constexpr uint16_t kDDX = 2918;
inline constexpr uint16_t kBSPoints = 2933;

inline bool endsWith(const screen_requests::Bytes& body, const screen_requests::Bytes& tail)
{
    return body.size() >= tail.size() &&
        std::equal(tail.begin(), tail.end(), body.end() - std::ptrdiff_t(tail.size()));
}

// The real stock chart screen in slot 8 over a recording home screen, beside the quote server,
// the wall clock in the morning session of a Shanghai trading day.
class StockChartScreen : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        at(10);
        chart = makeScreenIn<MinuteViewController>(ScreenId::StockChart);
        showInWindow();
    }
    void TearDown() override
    {
        chart.reset();
        ScreensOverQuoteServer::TearDown();
    }
    // Opens the security as the keypad does; the requests of the opening group.
    std::vector<QuoteRequest> open(const std::string& code, const std::string& name, int32_t kind)
    {
        OrvViewControllerMgr::setCurrentSecurity(code, name, kind);
        manager().switchCurView(ScreenId::StockChart, std::nullopt);
        OrvViewControllerMgr::requestChartData(code, kind, false);
        RunLoop::main().advance(1);
        headless.render();
        return carryToServer();
    }
    // Opens SH600000 and lets the opening group's answers arrive.
    void openHeld()
    {
        OrvViewControllerMgr::setCurrentSecurity("SH600000", "浦发银行", 1);
        manager().switchCurView(ScreenId::StockChart, std::nullopt);
        OrvViewControllerMgr::requestChartData("SH600000", 1, false);
        ASSERT_NO_FATAL_FAILURE(exchange());
        RunLoop::main().advance(1);
        headless.render();
    }
    void tapPanel()
    {
        headless.tap(centreInWindow(chart->panelCatcher()));
        RunLoop::main().advance(0.5);
        headless.render();
    }
    void swipeLeft() { swipeLeftAcross(chart->scroller()); }
    void tick(const TimerRef& timer) { chart->responseUpdate(timer.get()); }

    std::shared_ptr<MinuteViewController> chart;
};

}  // namespace stock_chart
