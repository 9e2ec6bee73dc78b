// The stock chart screen on a 320 x 480 window under its navigation bar: a full frame on each of
// its four pages, and the work of one timer-2 refresh of the minute page, from the answers'
// records to the drawn frame; and a full 480 x 320 frame of each half of the landscape pair.
// Goals: a full frame under 3 ms.

#include "ChartScreenFrames.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "support/EngineInternals.h"
#include "TradedStock.h"

#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/View/HKLineView.h"
#include "Market/ViewController/KLineHorizontalViewControlller.h"
#include "Market/ViewController/MinuteViewController.h"
#include "UIKit/UINavigationController.h"
#include "quote-server/SampleBars.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <memory>

namespace {

void holdStock()
{
    holdCurrentWithMinutes("SH600000", "浦发银行", 1);
}

std::shared_ptr<MinuteViewController> showChart(UIWindow& window)
{
    holdStock();
    return showChartScreen<MinuteViewController>(window);
}

void runPageFrames(benchmark::State& state, MinuteViewController::Page page)
{
    runChartPageFrames<MinuteViewController>(state, page, holdStock);
}

BENCHMARK_CAPTURE(runPageFrames, MinutePage, MinuteViewController::Page::Minute)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPageFrames, KLinePage, MinuteViewController::Page::KLine)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPageFrames, Level2Page, MinuteViewController::Page::Level2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPageFrames, InformationPage, MinuteViewController::Page::Information)
    ->Unit(benchmark::kMillisecond);

// The screen turned on its minute or K-line page: the landscape half in a 480 x 320 window.
void runLandscapeFrames(benchmark::State& state, MinuteViewController::Page page)
{
    runFullFrames(state, [page](UIWindow& window) {
        std::shared_ptr<MinuteViewController> chart = showChart(window);
        DataEngine& engine = DataEngine::Instance();
        EngineInternals::kline(engine).stk_kline = sampleBars(150);
        chart->switchPage(page, false);
        ScreenNavigator::active().memory().nMinViewPageNumber = int(page);
        UIApplication::sharedApplication().deviceDidRotate(UIInterfaceOrientation::LandscapeRight);
        chart->landscapeKLinePage().klineView()->responseKline(nullptr);
        RunLoop::main().advance(1);
        benchmark::DoNotOptimize(chart.get());
    });
}

BENCHMARK_CAPTURE(runLandscapeFrames, LandscapeMinutePage, MinuteViewController::Page::Minute)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runLandscapeFrames, LandscapeKLinePage, MinuteViewController::Page::KLine)
    ->Unit(benchmark::kMillisecond);

// One timer-2 refresh: the group built and queued, a new minute and quote taken in as their
// answers leave them, the receivers told, and the frame drawn with what changed.
void BM_StockChartTimerRefresh(benchmark::State& state)
{
    EngineFolder folder;
    FrameWindow frame;
    std::shared_ptr<MinuteViewController> chart = showChart(*frame.window);
    FrameRenderer renderer;
    renderer.render();
    DataEngine& e = DataEngine::Instance();
    int minute = 0;
    for (auto _ : state) {
        chart->processRefresh(false);
        e.clearRequestQueue(true);
        StkMinuteItem& last = EngineInternals::security(e).stk_minute->mins.back();
        last.price = 1000 + (++minute % 40) - 20;
        EngineInternals::security(e).stk_dynamic->newprice = last.price;
        e.observer->fireDynamic(nullptr);
        e.observer->fireMinute(0);
        renderer.render();
        benchmark::DoNotOptimize(renderer.surface().pixel(100, 200));
    }
}
BENCHMARK(BM_StockChartTimerRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
