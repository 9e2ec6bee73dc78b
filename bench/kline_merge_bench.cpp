// Merging K-line answers into the held bars: 150 older bars put in front of 10,000 held ones
// (scrolling back), and the one-bar refresh that replaces the newest of them. Each merge builds
// the new array whole, so the held bars are copied once per answer.
#include "Foundation/Log.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "support/EngineInternals.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/DataEngine.h"
#include "quote-server/answers/KLineAnswers.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kHeld = 10000;
constexpr int kOlder = 150;
constexpr int32_t kFirstHeldDay =
    100000;  // day numbers stand in for dates; only their order counts

std::vector<uint8_t> answer(int32_t firstDay, int count)
{
    std::vector<BitStreamEncoder::KLineBar> bars;
    for (int i = 0; i < count; ++i) {
        const int32_t close = 1000 + (i * 37) % 200;
        bars.push_back(
            {firstDay + i, close - 3, close + 9, close - 8, close, 5000 + i, 400 + i, 0});
    }
    return klineAnswerBody(bars, false);
}

DataEngine& engine()
{
    if (!DataEngine::hasInstance()) {
        Log::setSinkForTesting([](std::string_view) {});
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        std::atexit(DataEngine::destroyInstance);
    }
    return DataEngine::Instance();
}

DataEngine::Ref<KLineArray> heldBars(DataEngine& e)
{
    const std::vector<uint8_t> held = answer(kFirstHeldDay, kHeld);
    KLineFamily::of(e).parseKline(held.data(), int(held.size()), '0');
    return e.kline().stk_kline;
}

void mergeOlder(benchmark::State& state)
{
    DataEngine& e = engine();
    const DataEngine::Ref<KLineArray> held = heldBars(e);
    const std::vector<uint8_t> older = answer(kFirstHeldDay - kOlder, kOlder);
    EngineInternals::kline(e).kline_type = 7;
    EngineInternals::kline(e).margKLineType = 0;
    for (auto _ : state) {
        EngineInternals::kline(e).stk_kline = held;
        const bool merged = KLineFamily::of(e).parseMargKline(older.data(), int(older.size()), '0');
        benchmark::DoNotOptimize(merged);
    }
    state.counters["bars"] = double(e.kline().stk_kline->size());
}
BENCHMARK(mergeOlder)->Unit(benchmark::kMicrosecond);

void refreshNewest(benchmark::State& state)
{
    DataEngine& e = engine();
    const DataEngine::Ref<KLineArray> held = heldBars(e);
    const std::vector<uint8_t> newest = answer(kFirstHeldDay + kHeld - 1, 1);
    EngineInternals::kline(e).kline_type = 7;
    EngineInternals::kline(e).margKLineType = 1;
    for (auto _ : state) {
        EngineInternals::kline(e).stk_kline = held;
        const bool merged =
            KLineFamily::of(e).parseMargKline(newest.data(), int(newest.size()), '0');
        benchmark::DoNotOptimize(merged);
    }
}
BENCHMARK(refreshNewest)->Unit(benchmark::kMicrosecond);

}  // namespace
