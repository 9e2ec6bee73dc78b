// The time-share chart at 320x480. Goals: a full frame under 2 ms.

#include "EngineFullFrame.h"

#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/View/MinuteView.h"

#include <cmath>
#include <memory>

namespace {

// A stock's whole day: 241 minutes wandering about the previous close, volume every minute.
void holdStockDay() {
    DataEngine::SecurityState& security = DataEngine::Instance().security;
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

void BM_MinuteChartFrame(benchmark::State& state) {
    runFullFrames(state, [](UIWindow& window) {
        holdStockDay();
        auto chart = std::make_shared<MinuteView>(window.bounds(), nullptr);
        window.addSubview(chart);
        chart->responseMinute(0);
    });
}
BENCHMARK(BM_MinuteChartFrame)->Unit(benchmark::kMillisecond);

}  // namespace
