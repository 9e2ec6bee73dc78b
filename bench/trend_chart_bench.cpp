// The futures time-share chart, the open-fund value trend and the attention charts at 320x480. Goals: a full frame
// under 2 ms, a cursor move under 0.3 ms.

#include "CursorMoves.h"
#include "EngineFullFrame.h"

#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/OpenFundStatic.h"
#include "Market/DataProvider/OpenFundTrendItem.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/AttenPlateMinView.h"
#include "Market/View/FuturesMinuteView.h"
#include "Market/View/OpenFundMinuteView.h"
#include "Market/View/StockAttentionHistogramView.h"
#include "support/EngineInternals.h"

#include <cmath>
#include <memory>

namespace {

// A contract's whole day of 271 minutes about the previous settlement, volume every minute.
void holdContractDay()
{
    // The day is written straight into the engine's state, so no answer is requested or parsed. A
    // second call replaces the three records instead of adding to them.
    DataEngine& engine = DataEngine::Instance();
    auto record = std::make_shared<SecurityStatic>();
    record->market = 9;
    record->type = 7;
    record->totalequity = 3600;
    EngineInternals::security(engine).securitystaticlist = record;
    EngineInternals::security(engine).securitydynamiclist = std::make_shared<SecurityDynamic>();
    EngineInternals::security(engine).securitydynamiclist->highprice = 3680;
    EngineInternals::security(engine).securitydynamiclist->lowprice = 3550;
    EngineInternals::ticks(engine).securityminvallist = std::make_shared<SecurityMinVal>();
    int32_t volume = 0;
    for (int i = 0; i < 271; ++i) {
        SecurityMinValItem point;
        // The time is hour times 100 plus minute, starting at 900, with no break in the day: i =
        // 75 gives 900 + 15 + 100 = 1015, and the last, i = 270, gives 1330.
        point.dtime = 900 + i % 60 + i / 60 * 100;
        // The cast drops the fraction, so prices stay between 3541 and 3659. The average swings
        // less than half as far and at half the speed, which keeps the two lines apart for much of
        // the day.
        point.newprice = 3600 + int32_t(60 * std::sin(i / 20.0));
        point.avgprice = 3600 + int32_t(25 * std::sin(i / 40.0));
        // The volume stored is a running total, not the minute's own. Each minute adds 100 to 999,
        // so it always rises: 100 at i = 0, then 237 after adding 137.
        volume += 100 + (i * 37) % 900;
        point.volume = volume;
        point.position = 120000 + i;
        EngineInternals::ticks(engine).securityminvallist->minvallist.push_back(point);
    }
}

void BM_FuturesMinuteChartFrame(benchmark::State& state)
{
    // Order matters here: the data is held first, then the chart is made and added, and reCalcData
    // is called by hand at the end, when it has both a day and a frame to work from.
    runFullFrames(state, [](UIWindow& window) {
        holdContractDay();
        auto chart = std::make_shared<FuturesMinuteView>(window.bounds(), nullptr);
        window.addSubview(chart);
        chart->reCalcData();
    });
}
BENCHMARK(BM_FuturesMinuteChartFrame)->Unit(benchmark::kMillisecond);

// The finger moves one minute along the futures chart, then the frame is put together.
void BM_FuturesCursorMove(benchmark::State& state)
{
    // Declared first, so it is destroyed last, after the window and the chart that draw from the
    // engine.
    EngineFolder engine;
    FrameWindow frame;
    holdContractDay();
    auto chart = std::make_shared<FuturesMinuteView>(frame.window->bounds(), nullptr);
    frame.window->addSubview(chart);
    chart->reCalcData();
    measureCursorMoves(state, 270, [](int minute) {
        // Each of the 271 minutes gets 320 / 271, about 1.18, of the width. The half aims at the
        // middle of a minute's slot and the 1 shifts it right: minute 0 gives x = 1.59 and minute
        // 135 gives x = 161. The height stays at 100.
        return Point{1 + (minute + 0.5) * 320.0 / 271, 100};
    });
}
BENCHMARK(BM_FuturesCursorMove)->Unit(benchmark::kMillisecond);

// A year of a fund's dates.
void BM_OpenFundTrendFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        DataEngine& engine = DataEngine::Instance();
        EngineInternals::funds(engine).openfund_static = std::make_shared<OpenFundStatic>();
        EngineInternals::funds(engine).openfund_static->bit = 4;
        for (int i = 0; i < 250; ++i) {
            auto point = std::make_shared<OpenFundTrendItem>();
            point->date = 20250101 + i;
            // Values run from 11201 to 12799. The second series is the same curve 9000 higher, so
            // the two never cross.
            point->value = 12000 + int32_t(800 * std::sin(i / 30.0));
            point->lastvalue = point->value + 9000;
            EngineInternals::funds(engine).openfundtrendlist.push_back(point);
        }
        auto chart = std::make_shared<OpenFundMinuteView>(window.bounds(), nullptr);
        window.addSubview(chart);
        // No request is sent, so the chart's answer handler is called directly once the list is
        // full. It gets null, so the points have to come from the engine.
        chart->responseOpenFundTrend(nullptr);
    });
}
BENCHMARK(BM_OpenFundTrendFrame)->Unit(benchmark::kMillisecond);

// The long window of both attention lists in the two attention charts, one over the other.
void BM_AttentionChartsFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        auto& attention = EngineInternals::attention(DataEngine::Instance());
        attention.attenBitStock = 2;
        for (int i = 0; i < 26; ++i) {
            // One body fills both lists, but each pass makes its own record, so the lists share
            // none.
            for (auto* list :
                {&attention.stockAttentionTrendList, &attention.plantAttentionTrendList}) {
                auto record = std::make_shared<AttentionTrendListItem>();
                record->date = 20260301 + i;
                // The first list stays within 1000 to 1899 and the second starts at 4000, so their
                // ranges never overlap: i = 3 gives 1291 and 4291.
                record->attention = 1000 + (i * 397) % 900 +
                    (list == &attention.plantAttentionTrendList ? 3000 : 0);
                record->price = 1500 + int32_t(80 * std::sin(i / 4.0));
                list->push_back(record);
            }
        }
        const Rect bounds = window.bounds();
        // The two charts split the height 40 to 60 with no gap: 192 and 288 of 480.
        auto comparison = std::make_shared<AttenPlateMinView>(
            Rect{0, 0, bounds.width, bounds.height * 0.4}, nullptr);
        window.addSubview(comparison);
        // The same 26 as the records in each list, set once the lists are full and the chart is in
        // the window.
        comparison->setDspType(26);
        auto histogram = std::make_shared<StockAttentionHistogramView>(
            Rect{0, bounds.height * 0.4, bounds.width, bounds.height * 0.6}, nullptr);
        window.addSubview(histogram);
        histogram->setDspType(26);
    });
}
BENCHMARK(BM_AttentionChartsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
