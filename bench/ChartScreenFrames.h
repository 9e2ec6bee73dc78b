#pragma once

// Full frames of a chart screen's pages: the screen under its navigation bar, its security's
// minutes answered, turned to one page before the frames are drawn.

#include "EngineFullFrame.h"

#include "Market/DataProvider/DataEngineObserver.h"
#include "UIKit/UINavigationController.h"

#include <memory>

// The screen made the window's root; the current security is the caller's.
template <typename Screen> std::shared_ptr<Screen> showChartScreen(UIWindow& window)
{
    auto chart = std::make_shared<Screen>();
    window.setRootViewController(std::make_shared<UINavigationController>(chart));
    RunLoop::main().advance(1);
    DataEngine::Instance().observer->fireMinute(0);
    return chart;
}

// `hold` makes the security current before the screen is shown.
template <typename Screen, typename Hold>
void runChartPageFrames(benchmark::State& state, typename Screen::Page page, Hold hold)
{
    runFullFrames(state, [page, hold](UIWindow& window) {
        hold();
        std::shared_ptr<Screen> chart = showChartScreen<Screen>(window);
        chart->switchPage(page, false);
        RunLoop::main().advance(1);
        // The window keeps the screen; the pointer stays alive with it.
        benchmark::DoNotOptimize(chart.get());
    });
}
