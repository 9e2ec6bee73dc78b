// The time-share charts at 320x480. Goals: a full frame under 2 ms, a cursor move under 0.3 ms.

#include "CursorMoves.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "support/EngineInternals.h"
#include "EngineFullFrame.h"

#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/Level2MinBuySellVolItem.h"
#include "Market/View/Level2MinView.h"
#include "Market/View/MinuteView.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A stock's whole day, shown: 241 minutes wandering about the previous close, volume every
// minute.
void holdStockDay()
{
    constexpr const char* kShown = "SH600000";
    SecurityState& security = EngineInternals::security(DataEngine::Instance());
    security.stk_code = kShown;
    security.minuteTrendCode = kShown;
    security.stk_type = 1;
    security.securitystaticlist = std::make_shared<SecurityStatic>();
    security.stk_dynamic = std::make_shared<Stkdynamic>();
    security.stk_dynamic->lastclose = 1000;
    security.stk_dynamic->high = 1060;
    security.stk_dynamic->low = 950;
    security.stk_minute = std::make_shared<StkMinute>();
    security.stk_minute->closeprice = 1000;
    int32_t volume = 0;
    for (int i = 0; i < 241; ++i) {
        StkMinuteItem point;
        point.time = 930 + i;
        point.price = 1000 + int32_t(50 * std::sin(i / 20.0));
        point.ave = 1000 + int32_t(20 * std::sin(i / 40.0));
        volume += 100 + (i * 37) % 900;
        point.vol = volume;
        security.stk_minute->mins.push_back(point);
    }
}

void BM_MinuteChartFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdStockDay();
        auto chart = std::make_shared<MinuteView>(window.bounds(), nullptr);
        window.addSubview(chart);
        chart->responseMinute(0);
    });
}
BENCHMARK(BM_MinuteChartFrame)->Unit(benchmark::kMillisecond);

// A day whose price dips for a single minute now and then (a stray trade in a thin stock): the
// smoothed line turns back sharply at each dip and its flattened pieces fold there, so Cairo
// strokes it.
void BM_MinuteChartFrameWithDips(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdStockDay();
        std::vector<StkMinuteItem>& minutes =
            EngineInternals::security(DataEngine::Instance()).stk_minute->mins;
        for (size_t i = 17; i < minutes.size(); i += 29)
            minutes[i].price -= 25;
        auto chart = std::make_shared<MinuteView>(window.bounds(), nullptr);
        window.addSubview(chart);
        chart->responseMinute(0);
    });
}
BENCHMARK(BM_MinuteChartFrameWithDips)->Unit(benchmark::kMillisecond);

// The Level-2 chart with the buy/sell volume lines of the whole day.
void BM_Level2ChartFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdStockDay();
        auto& level2 = EngineInternals::level2(DataEngine::Instance());
        for (int i = 0; i < 241; ++i) {
            auto row = std::make_shared<Level2MinBuySellVolItem>();
            row->numbuy = 1000 + 40 * i;
            row->numsell = 900 + 45 * i;
            level2.level2minbuysellvollist.push_back(row);
        }
        auto chart = std::make_shared<Level2MinView>(window.bounds(), nullptr);
        window.addSubview(chart);
        chart->responseMinute(0);
        chart->swicthTech(Level2MinView::BuySellVolume);
    });
}
BENCHMARK(BM_Level2ChartFrame)->Unit(benchmark::kMillisecond);

// The finger moves one minute along the chart, then the frame is put together.
void BM_MinuteCursorMove(benchmark::State& state)
{
    EngineFolder engine;
    FrameWindow frame;
    holdStockDay();
    auto chart = std::make_shared<MinuteView>(frame.window->bounds(), nullptr);
    frame.window->addSubview(chart);
    chart->responseMinute(0);
    measureCursorMoves(state, 240, [](int minute) {
        return Point{1 + (minute + 0.5) * 320.0 / 241, 100};
    });
}
BENCHMARK(BM_MinuteCursorMove)->Unit(benchmark::kMillisecond);

}  // namespace
