// The Level-2 panels, each filling a 320x480 window with a busy day's records. Goal: a full
// frame under 2 ms.

#include "EngineFullFrame.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "support/EngineInternals.h"
#include "Level2Records.h"

#include "Market/DataProvider/StockScatterItem.h"
#include "Market/View/DelegateQueueView.h"
#include "Market/View/L2BaseInfoView.h"
#include "Market/View/Level2ScatterReportView.h"
#include "Market/View/Level2ScatterView.h"
#include "Market/View/StockScatterView.h"

#include <memory>

namespace {

using namespace level2_records;

// Draws Level-2 panels from records put straight into DataEngine's state, with no request sent and
// no answer parsed here. Every benchmark hands runFullFrames a setup that stores the records
// first, then has fillWindow build the panel in the window, and lastly calls the panel's response
// method by hand. Keep that order: the response calls pass a null pointer, so the figures have to
// be in the engine by then.
void BM_OrderQueueFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdStock();
        holdQueues();
        fillWindow<DelegateQueueView>(window)->responseDelegateQueue(nullptr);
    });
}
BENCHMARK(BM_OrderQueueFrame)->Unit(benchmark::kMillisecond);

void BM_MoneyFlowFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdStock();
        holdCapital();
        fillWindow<L2BaseInfoView>(window)->responseCapitalInfo(nullptr);
    });
}
BENCHMARK(BM_MoneyFlowFrame)->Unit(benchmark::kMillisecond);

// The blocks and a list of 200 large orders, of which the visible part is drawn.
void BM_TradeSizeFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdDistribution();
        auto panel = fillWindow<Level2ScatterView>(window);
        panel->responseLevel2Scatter(nullptr);
        // The list of large orders has a response method of its own, called after the panel's,
        // with the same held distribution behind both.
        panel->reportView().responseLevel2Scatter(nullptr);
    });
}
BENCHMARK(BM_TradeSizeFrame)->Unit(benchmark::kMillisecond);

void BM_StockTradeSizeFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        auto item = std::make_shared<StockScatterItem>();
        item->midper_buy = 1234;
        item->bigper_buy = 2345;
        item->bigbigper_buy = 10000;
        item->midper_sell = 2534;
        item->bigper_sell = 1800;
        item->bigbigper_sell = 900;
        // Assigning replaces whatever item was held before, so a repeated setup still leaves
        // exactly one.
        EngineInternals::level2(DataEngine::Instance()).stockscatteritem = item;
        fillWindow<StockScatterView>(window)->responseStockScatter(nullptr);
    });
}
BENCHMARK(BM_StockTradeSizeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
