// The stock chart screen's K-line and Level-2 pages, each a full 320x480 frame of the page as
// its host builds it: the K-line page over 150 day bars, the Level-2 page on each of its three
// segments with a busy day's records. Goal: a full frame under 2 ms.

#include "EngineFullFrame.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "support/EngineInternals.h"
#include "Level2Records.h"

#include "Market/View/KLineView.h"
#include "Market/View/Level2ScatterView.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/ViewController/Level2MinViewController.h"
#include "quote-server/SampleBars.h"

#include <memory>

namespace {

using namespace level2_records;

void BM_KLinePageFrame(benchmark::State& state)
{
    std::shared_ptr<KlineInScrollViewController> page;
    runFullFrames(state, [&page](UIWindow& window) {
        holdStock();
        EngineInternals::kline(DataEngine::Instance()).stk_kline = sampleBars(150);
        page = std::make_shared<KlineInScrollViewController>();
        window.addSubview(page->view());
        page->klineChart()->responseKline(nullptr);
    });
    page.reset();
}
BENCHMARK(BM_KLinePageFrame)->Unit(benchmark::kMillisecond);

void BM_Level2PageFrame(benchmark::State& state)
{
    const int segment = int(state.range(0));
    std::shared_ptr<Level2MinViewController> page;
    runFullFrames(state, [&page, segment](UIWindow& window) {
        holdStock();
        holdQueues();
        holdCapital();
        holdDistribution();
        page = std::make_shared<Level2MinViewController>();
        window.addSubview(page->view());
        page->setShowSegmentCtrlByIndex(segment);
        page->distributionView()->responseLevel2Scatter(nullptr);
    });
    page.reset();
}
BENCHMARK(BM_Level2PageFrame)
    ->ArgName("segment")
    ->Arg(Level2MinViewController::TenLevels)
    ->Arg(Level2MinViewController::MoneyFlow)
    ->Arg(Level2MinViewController::LargeOrders)
    ->Unit(benchmark::kMillisecond);

}  // namespace
