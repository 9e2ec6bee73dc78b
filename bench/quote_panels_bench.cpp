// The quote panels, each filling a 320x480 window. Goals: a full frame under 2 ms, the
// twenty-field panel (40 texts) under 1 ms.

#include "EngineFullFrame.h"
#include "TradedStock.h"

#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/IndexItem.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/View/BaseInfoView.h"
#include "Market/View/BuySellDetailView.h"
#include "Market/View/BuySellView.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/PanKouDetailView.h"
#include "Market/View/PanKouView.h"
#include "Market/View/SecurityBaseInfoView.h"
#include "Market/ViewController/PanKouViewController.h"
#include "support/EngineInternals.h"

#include <memory>

namespace {

// Times full frames of the quote views, from single panels up to the whole quote detail screen.
// Each benchmark hands runFullFrames a callback that prepares market data first, then puts its
// view into the given window, and in most cases calls one of the view's response methods by hand,
// with no server answer behind it. The data passes through the shared DataEngine, so it has to be
// in place before the view is told about it. State written by one callback lives in that singleton
// and not in the window.
void BM_PanKouFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdTradedStock(1);
        fillWindow<PanKouView>(window)->responseDynamic(nullptr);
    });
}
BENCHMARK(BM_PanKouFrame)->Unit(benchmark::kMillisecond);

void BM_TickListFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdTradedStock(1);
        fillWindow<PanKouDetailView>(window);
    });
}
BENCHMARK(BM_TickListFrame)->Unit(benchmark::kMillisecond);

// The quote detail screen as it shows: the panel over a window of 20 ticks, the strip, the
// ticker and the tool bar.
void BM_QuoteDetailScreenFrame(benchmark::State& state)
{
    // Declared outside the callback because the window is given only the controller's view. This
    // pointer keeps the controller itself alive once the callback has returned and the frames are
    // being drawn.
    std::shared_ptr<PanKouViewController> screen;
    runFullFrames(state, [&screen](UIWindow& window) {
        holdTradedStock(1);
        DataEngine& engine = DataEngine::Instance();
        // resize makes the list exactly one page long, with default-constructed ticks in any slots
        // it adds. It runs before the controller is built, so the screen finds a full page from
        // the start.
        EngineInternals::ticks(engine).mintradelistex.resize(PanKouViewController::kTicksPerPage);
        EngineInternals::ticks(engine).securitymindatalistex = std::make_shared<SecurityMinData>();
        // The capture is by reference, so this assignment reaches the outer pointer. Should the
        // callback run again, the earlier controller is released here.
        screen = std::make_shared<PanKouViewController>();
        window.addSubview(screen->view());
        screen->panel()->responseDynamic(nullptr);
        screen->resizeContents();
    });
    screen.reset();
}
BENCHMARK(BM_QuoteDetailScreenFrame)->Unit(benchmark::kMillisecond);

void BM_OrderBookFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdTradedStock(1);
        fillWindow<BuySellView>(window)->responseMinute(0);
    });
}
BENCHMARK(BM_OrderBookFrame)->Unit(benchmark::kMillisecond);

void BM_TenLevelBookFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdTradedStock(1);
        fillWindow<L2BuySellView>(window)->responseLevel2BuySellInfo(nullptr);
    });
}
BENCHMARK(BM_TenLevelBookFrame)->Unit(benchmark::kMillisecond);

void BM_TickDetailFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdTradedStock(1);
        fillWindow<BuySellDetailView>(window);
    });
}
BENCHMARK(BM_TickDetailFrame)->Unit(benchmark::kMillisecond);

void BM_StockSummaryFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdTradedStock(1);
        fillWindow<BaseInfoView>(window)->responseDynamic(nullptr);
    });
}
BENCHMARK(BM_StockSummaryFrame)->Unit(benchmark::kMillisecond);

void BM_FuturesSummaryFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdTradedStock(7);
        // The figures agree with one another: the last price 1032 lies between the low 990 and the
        // high 1050, and the two book entries sit one either side of it, at 1033 and 1031.
        auto quote = std::make_shared<SecurityDynamic>();
        quote->newprice = 1032;
        quote->highprice = 1050;
        quote->lowprice = 990;
        quote->volume = 5000;
        quote->position = 12000;
        quote->num = 2;
        quote->buysellitems = {{1033, 5}, {1031, 9}};
        // Stored after holdTradedStock, so this is the quote the engine holds when the view is
        // created and told of it.
        EngineInternals::security(DataEngine::Instance()).securitydynamiclist = quote;
        fillWindow<SecurityBaseInfoView>(window)->responseSecurityDynamic(nullptr);
    });
}
BENCHMARK(BM_FuturesSummaryFrame)->Unit(benchmark::kMillisecond);

void BM_IndexTickerFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        auto entry = std::make_shared<IndexItem>();
        entry->indexname = "上证";
        entry->bit = 2;
        // The price is 1403 below the close (305012 - 303609), about 0.46%, so the entry is a
        // falling index.
        entry->price = 303609;
        entry->closeprice = 305012;
        entry->amount = 3348000;
        // Replaces the whole list, so the ticker has exactly one index to show however many were
        // there before. The response below carries no payload, which is why the entry must be
        // stored first.
        EngineInternals::orderBook(DataEngine::Instance()).indexlist = {entry};
        fillWindow<IndexBarView>(window)->responseIndex(nullptr);
    });
}
BENCHMARK(BM_IndexTickerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
