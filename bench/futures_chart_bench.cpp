// The futures chart screen on a 320 x 480 window under its navigation bar: a full frame on each
// of its five pages, and a full frame of the tick list alone with 20 rows. Goal: a full frame
// under 2 ms.

#include "EngineFullFrame.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/PriceVolumeListView.h"
#include "Market/ViewController/FuturesMinuteViewController.h"
#include "UIKit/UINavigationController.h"
#include "quote-server/SampleBars.h"

#include <cmath>
#include <memory>

namespace {

// A contract with its quote, a morning of minute values, 150 day bars and 21 ticks.
void holdContract()
{
    DataEngine& e = DataEngine::Instance();
    // The same contract code goes into the product state, the security state and the static
    // record, so that all three agree on which contract is open.
    EngineInternals::futuresProducts(e).productCode = "SCRB2410";
    EngineInternals::security(e).stk_tmpCode = "SCRB2410";
    EngineInternals::futuresProducts(e).securityMinuteTitle = "螺纹钢2410";
    auto record = std::make_shared<SecurityStatic>();
    record->code = "SCRB2410";
    record->market = 9;
    record->type = 7;
    record->yposition = 1200000;
    EngineInternals::security(e).securitystaticlist = record;
    auto quote = std::make_shared<SecurityDynamic>();
    // The prices keep low <= open, last <= high. The position of 1201000 lies 1000 above the
    // record's yposition of 1200000.
    quote->newprice = 3650;
    quote->openprice = 3646;
    quote->highprice = 3680;
    quote->lowprice = 3550;
    quote->position = 1201000;
    EngineInternals::security(e).securitydynamiclist = quote;
    EngineInternals::ticks(e).securityminvallist = std::make_shared<SecurityMinVal>();
    // Kept outside the loop because each point stores the running total and not its own minute's
    // trade: the first two points hold 100 and 237.
    int32_t volume = 0;
    for (int i = 0; i < 120; ++i) {
        SecurityMinValItem point;
        // Builds an hhmm number whose minutes wrap at 60: i = 59 gives 959, i = 60 gives 1000 and
        // the last point, i = 119, gives 1059.
        point.dtime = 900 + i % 60 + i / 60 * 100;
        point.newprice = 3600 + int32_t(60 * std::sin(i / 20.0));
        // The average swings by 25 where the price swings by 60, and at half its speed, so the two
        // lines cross and part instead of lying on top of each other.
        point.avgprice = 3600 + int32_t(25 * std::sin(i / 40.0));
        volume += 100 + (i * 37) % 900;
        point.volume = volume;
        point.position = 1200000 + i;
        EngineInternals::ticks(e).securityminvallist->minvallist.push_back(point);
    }
    EngineInternals::kline(e).stk_kline = sampleBars(150);
    // Ticks are appended to a list held by the engine singleton, so it is emptied first to keep
    // the count at 21.
    EngineInternals::ticks(e).pricevolumeList.clear();
    for (int i = 0; i < 21; ++i) {
        auto tick = std::make_shared<SecurityMinDataItem>();
        tick->dtime = 93000 + i * 7;
        // Price and direction share one word: odd ticks carry the direction bit on top of a price
        // from 3640 to 3648. Tick 3 is 3643 with the bit set, so a reader has to mask the bit off
        // to get the price.
        tick->price = uint32_t(3640 + i % 9) | (i % 2 ? SecurityMinDataItem::kDirectionBit : 0);
        tick->volume = 40 + i * 13 % 50;
        tick->position = 1200000 + i * 11 % 17;
        EngineInternals::ticks(e).pricevolumeList.push_back(tick);
    }
}

// The engine is filled before the controller exists, and the page is switched before the events
// are fired, so the wanted page is already chosen when the data is announced.
void runPageFrames(benchmark::State& state, FuturesMinuteViewController::Page page)
{
    runFullFrames(state, [page](UIWindow& window) {
        holdContract();
        auto chart = std::make_shared<FuturesMinuteViewController>();
        window.setRootViewController(std::make_shared<UINavigationController>(chart));
        RunLoop::main().advance(1);
        chart->switchPage(page, false);
        DataEngine& engine = DataEngine::Instance();
        // The three events match the minute values, day bars and ticks stored by holdContract.
        // They are fired for every page, so the setup is the same whichever page is measured.
        engine.observer->fireSecurityMinVal(nullptr);
        engine.observer->fireKline(nullptr);
        engine.observer->fireSecurityMin(nullptr);
        // Work queued by the switch or the events runs here and stays out of the timed frames.
        RunLoop::main().advance(1);
        benchmark::DoNotOptimize(chart.get());
    });
}

// The page is bound at registration, so one function serves all five pages and each shows up under
// a name of its own.
BENCHMARK_CAPTURE(runPageFrames, MinutePage, FuturesMinuteViewController::Page::Minute)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPageFrames, KLinePage, FuturesMinuteViewController::Page::KLine)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPageFrames, TicksPage, FuturesMinuteViewController::Page::Ticks)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPageFrames, InformationPage, FuturesMinuteViewController::Page::Information)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPageFrames, F10Page, FuturesMinuteViewController::Page::F10)
    ->Unit(benchmark::kMillisecond);

// Leaves out the controller and navigation bar to show the cost of the list by itself. With no
// controller to pass events on, the list's response is called directly once the ticks are held and
// the list is in the window.
void BM_TickListFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdContract();
        auto list = std::make_shared<PriceVolumeListView>(window.bounds(), nullptr);
        window.addSubview(list);
        list->responseSecurityMin(nullptr);
        RunLoop::main().advance(1);
    });
}
BENCHMARK(BM_TickListFrame)->Unit(benchmark::kMillisecond);

}  // namespace
