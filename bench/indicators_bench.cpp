// The indicator rebuild that follows every K-line answer: all ten calculators through the
// engine, as the first chart builds them in fresh memory, each calculator alone, the refresh of
// the newest bar, and beside them plain double-precision loops of the same shape (moving
// averages, exponential averages, Wilder's RSI, Bollinger bands) as the floor of what such
// loops cost. Allocations are counted by the global operator new below.
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "support/EngineInternals.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/Tech/CBIAS.h"
#include "Market/Tech/CBOLL.h"
#include "Market/Tech/CCCI.h"
#include "Market/Tech/CDMA.h"
#include "Market/Tech/CKDJ.h"
#include "Market/Tech/CMA.h"
#include "Market/Tech/CMACD.h"
#include "Market/Tech/CRSI.h"
#include "Market/Tech/CVolume.h"
#include "Market/Tech/CWR.h"
#include "Market/Tech/PriceColumns.h"
#include "quote-server/SampleBars.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

size_t g_allocations = 0;

}  // namespace

// Kept out of line, as the deletes below, so that the compiler never pairs malloc() with a
// delete-expression or a new-expression with free() itself.
[[gnu::noinline]] void* operator new(size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr int32_t kDayCycle = 7;
const PriceSource kSource{PriceSet::Raw, 2};

// Allocations and bars per second of one benchmark's iterations.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state)
        : m_state(state)
        , m_start(g_allocations)
    {
    }
    ~AllocationCounter()
    {
        const double runs = static_cast<double>(m_state.iterations());
        m_state.counters["allocs"] = static_cast<double>(g_allocations - m_start) / runs;
        m_state.counters["bars/s"] = benchmark::Counter(
            static_cast<double>(m_state.range(0)) * runs, benchmark::Counter::kIsRate);
    }

private:
    benchmark::State& m_state;
    size_t m_start;
};

std::shared_ptr<const KLineArray> barsFor(benchmark::State& state)
{
    return sampleBars(static_cast<size_t>(state.range(0)));
}

template <typename Calculator>
std::shared_ptr<Calculator> built(
    const std::shared_ptr<const KLineArray>& bars, const PriceColumns& prices)
{
    auto calculator = std::make_shared<Calculator>();
    calculator->setM_klines(bars);
    calculator->calculate(prices);
    return calculator;
}

// The engine at the day cycle, unadjusted. It is torn down before the statics it uses at exit,
// as the application does.
DataEngine& engineOverDayBars()
{
    if (!DataEngine::hasInstance()) {
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        std::atexit(DataEngine::destroyInstance);
    }
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::marks(engine).stockERType = 2;
    return engine;
}

// The engine's answer to each K-line answer over `turns`, taken in turn, after one to start.
// With `newerMerges`, each turn is known to be a merge of newer bars into the one before.
void computeInTurns(benchmark::State& state, const std::shared_ptr<KLineArray> (&turns)[2],
    bool newerMerges = false)
{
    DataEngine& engine = engineOverDayBars();
    EngineInternals::kline(engine).stk_kline = turns[0];
    engine._calcKTech(kDayCycle);
    const AllocationCounter counter(state);
    size_t turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        if (newerMerges)
            EngineInternals::kline(engine).klinePricesKnown.noteNewerMerge(
                turns[turn ^ 1], turns[turn]);
        EngineInternals::kline(engine).stk_kline = turns[turn];
        engine._calcKTech(kDayCycle);
    }
    benchmark::DoNotOptimize(engine.kline().m_ma->m_maValue().back());
}

// Every K-line answer that changes older bars (another security, more history, a merge)
// rebuilds the ten through the engine: two arrays that differ in their oldest bar take turns.
void RebuildAllTen(benchmark::State& state)
{
    const auto held = barsFor(state);
    auto changed = std::make_shared<KLineArray>(*held);
    changed->front().close += 1;
    computeInTurns(state, {std::make_shared<KLineArray>(*held), changed});
}
BENCHMARK(RebuildAllTen)->Arg(150)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The first chart opened: the price columns read and a new calculator each, in the engine's
// order, in memory never written before.
void FirstBuildAllTen(benchmark::State& state)
{
    const auto bars = barsFor(state);
    const AllocationCounter counter(state);
    for (auto _ : state) {
        const PriceColumns prices(*bars, kSource);
        benchmark::DoNotOptimize(built<CMA>(bars, prices));
        benchmark::DoNotOptimize(built<CCCI>(bars, prices));
        benchmark::DoNotOptimize(built<CBIAS>(bars, prices));
        benchmark::DoNotOptimize(built<CRSI>(bars, prices));
        benchmark::DoNotOptimize(built<CKDJ>(bars, prices));
        benchmark::DoNotOptimize(built<CMACD>(bars, prices));
        benchmark::DoNotOptimize(built<CVolume>(bars, prices));
        benchmark::DoNotOptimize(built<CBOLL>(bars, prices));
        benchmark::DoNotOptimize(built<CWR>(bars, prices));
        benchmark::DoNotOptimize(built<CDMA>(bars, prices));
    }
}
BENCHMARK(FirstBuildAllTen)->Arg(150)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// One calculator computed again over the same bars, as a rebuild runs it: its share of the
// rebuild.
template <typename Calculator> void Alone(benchmark::State& state)
{
    const auto bars = barsFor(state);
    const PriceColumns prices(*bars, kSource);
    const auto calculator = built<Calculator>(bars, prices);
    const AllocationCounter counter(state);
    for (auto _ : state) {
        calculator->calculate(prices);
        benchmark::ClobberMemory();
    }
}
#define HY_ALONE(Calculator)                                                                       \
    BENCHMARK_TEMPLATE(Alone, Calculator)                                                          \
        ->Arg(150)                                                                                 \
        ->Arg(10000)                                                                               \
        ->Arg(1000000)                                                                             \
        ->Unit(benchmark::kMicrosecond)
HY_ALONE(CMA);
HY_ALONE(CVolume);
HY_ALONE(CMACD);
HY_ALONE(CBOLL);
HY_ALONE(CDMA);
HY_ALONE(CKDJ);
HY_ALONE(CRSI);
HY_ALONE(CBIAS);
HY_ALONE(CCCI);
HY_ALONE(CWR);

// A refresh on the K-line timer over held bars: the newest bar changes at every run (two
// arrays that differ only there take turns, every older bar known unchanged as the merge of
// the refresh's bars leaves it), and the engine computes the ten again from it.
void RefreshNewestBar(benchmark::State& state)
{
    const auto held = barsFor(state);
    auto changed = std::make_shared<KLineArray>(*held);
    changed->back().close += 1;
    computeInTurns(state, {std::make_shared<KLineArray>(*held), changed}, true);
}
BENCHMARK(RefreshNewestBar)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Three formulas as the charts fix them, written plainly over the same prices: float steps in
// their order, each division as written. Their chains bound a walk in turn from below: MACD's
// averages carry a division from bar to bar, each of the Bollinger squares' 26 steps depends on
// the step before and on its own window's mean, and KDJ's K and D each carry a division from
// bar to bar. MACD and KDJ pass theirs on long series by walking stretches side by side.
void FormulaMACD(benchmark::State& state)
{
    const auto bars = barsFor(state);
    const PriceColumns prices(*bars, kSource);
    const std::span<const int32_t> close = prices.close();
    std::vector<MACD_VALUE> out(close.size());
    const AllocationCounter counter(state);
    for (auto _ : state) {
        float ema1 = 0, ema2 = 0, dea = 0;
        for (size_t j = 0; j < close.size(); ++j) {
            const float p = static_cast<float>(close[j]) / 1000.0f;
            if (j == 0) {
                ema1 = ema2 = p;
                out[j] = MACD_VALUE{p, p, 0.0f, 0.0f};
                continue;
            }
            ema1 = (11.0f * ema1) / 13.0f + (p + p) / 13.0f;
            ema2 = (25.0f * ema2) / 27.0f + (p + p) / 27.0f;
            const float dif = ema1 - ema2;
            dea = (8.0f * dea) / 10.0f + (dif + dif) / 10.0f;
            out[j] = MACD_VALUE{ema1, ema2, dif, dea};
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FormulaMACD)->Arg(150)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void FormulaBOLL(benchmark::State& state)
{
    const auto bars = barsFor(state);
    const PriceColumns prices(*bars, kSource);
    const std::span<const int32_t> close = prices.close();
    std::vector<BOLL_VALUE> out(close.size());
    const AllocationCounter counter(state);
    for (auto _ : state) {
        for (size_t j = 26; j < close.size(); ++j) {
            int64_t sum = 0;
            for (size_t k = j - 25; k <= j; ++k)
                sum += close[k];
            const float mean = static_cast<float>(sum) / 26.0f;
            float squares = 0;
            for (size_t k = j - 25; k <= j; ++k) {
                const float d = static_cast<float>(close[k]) - mean;
                squares = std::trunc(squares + d * d);
            }
            const float sd = static_cast<float>(std::sqrt(static_cast<double>(squares / 26.0f)));
            out[j] =
                BOLL_VALUE{mean / 100.0f, (2.0f * sd + mean) / 100.0f, (mean - 2.0f * sd) / 100.0f};
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FormulaBOLL)->Arg(150)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The window's highest high and lowest low are taken on the integers and divided once, as
// dividing by 1000 keeps the order of prices.
void FormulaKDJ(benchmark::State& state)
{
    const auto bars = barsFor(state);
    const PriceColumns prices(*bars, kSource);
    const std::span<const int32_t> high = prices.high(), low = prices.low(), close = prices.close();
    std::vector<KDJ_VALUE> out(close.size());
    const AllocationCounter counter(state);
    for (auto _ : state) {
        float k = 50.0f, d = 50.0f;
        for (size_t j = 0; j < close.size(); ++j) {
            int32_t highest = 0, lowest = low[j];
            for (size_t i = j - std::min<size_t>(j, 8); i <= j; ++i) {
                highest = std::max(highest, high[i]);
                lowest = std::min(lowest, low[i]);
            }
            const float h = static_cast<float>(highest) / 1000.0f;
            const float l = static_cast<float>(lowest) / 1000.0f;
            float rsv = 100.0f;
            if (static_cast<double>(h - l) >= 0.0001)
                rsv = ((static_cast<float>(close[j]) / 1000.0f - l) * 100.0f) / (h - l);
            k = (2.0f * k) / 3.0f + rsv / 3.0f;
            d = (2.0f * d) / 3.0f + k / 3.0f;
            out[j] = KDJ_VALUE{k, d, k * 3.0f + d * -2.0f};
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FormulaKDJ)->Arg(150)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The baselines: textbook double-precision loops over the same closes, each writing one array
// of results per run.

// Four simple moving averages through running sums (the shape of the MA calculator).
void BaselineSMA(benchmark::State& state)
{
    const auto bars = barsFor(state);
    const size_t n = bars->size();
    constexpr size_t periods[] = {5, 10, 20, 30};
    const AllocationCounter counter(state);
    for (auto _ : state) {
        std::vector<double> out(n * 4);
        double sums[4] = {};
        for (size_t j = 0; j < n; ++j) {
            for (size_t p = 0; p < 4; ++p) {
                sums[p] += (*bars)[j].close;
                if (j >= periods[p])
                    sums[p] -= (*bars)[j - periods[p]].close;
                out[j * 4 + p] = sums[p] / static_cast<double>(std::min(j + 1, periods[p]));
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BaselineSMA)->Arg(150)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The 12- and 26-bar EMAs, their difference and its 9-bar EMA (the shape of MACD).
void BaselineEMA(benchmark::State& state)
{
    const auto bars = barsFor(state);
    const size_t n = bars->size();
    const AllocationCounter counter(state);
    for (auto _ : state) {
        std::vector<double> out(n * 2);
        double fast = (*bars)[0].close, slow = fast, signal = 0;
        for (size_t j = 0; j < n; ++j) {
            const double price = (*bars)[j].close / 1000.0;
            fast += (2.0 / 13.0) * (price - fast);
            slow += (2.0 / 27.0) * (price - slow);
            signal += 0.2 * ((fast - slow) - signal);
            out[j * 2] = fast - slow;
            out[j * 2 + 1] = signal;
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BaselineEMA)->Arg(150)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Wilder's smoothed RSI over 6, 12 and 24 bars: constant work per bar.
void BaselineRSI(benchmark::State& state)
{
    const auto bars = barsFor(state);
    const size_t n = bars->size();
    constexpr double periods[] = {6, 12, 24};
    const AllocationCounter counter(state);
    for (auto _ : state) {
        std::vector<double> out(n * 3);
        double up[3] = {}, down[3] = {};
        for (size_t j = 1; j < n; ++j) {
            const double move = (*bars)[j].close - (*bars)[j - 1].close;
            for (size_t p = 0; p < 3; ++p) {
                up[p] += (std::max(move, 0.0) - up[p]) / periods[p];
                down[p] += (std::max(-move, 0.0) - down[p]) / periods[p];
                const double total = up[p] + down[p];
                out[j * 3 + p] = total > 0 ? 100.0 * up[p] / total : 100.0;
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BaselineRSI)->Arg(150)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// 26-bar Bollinger bands, two deviations wide, visiting each window twice (the same loops as
// the Bollinger calculator).
void BaselineBollinger(benchmark::State& state)
{
    const auto bars = barsFor(state);
    const size_t n = bars->size();
    constexpr size_t period = 26;
    const AllocationCounter counter(state);
    for (auto _ : state) {
        std::vector<double> out(n * 3);
        for (size_t j = period; j < n; ++j) {
            double sum = 0;
            for (size_t k = j + 1 - period; k <= j; ++k)
                sum += (*bars)[k].close;
            const double mean = sum / period;
            double squares = 0;
            for (size_t k = j + 1 - period; k <= j; ++k) {
                const double d = (*bars)[k].close - mean;
                squares += d * d;
            }
            const double sd = std::sqrt(squares / period);
            out[j * 3] = mean / 100;
            out[j * 3 + 1] = (mean + 2 * sd) / 100;
            out[j * 3 + 2] = (mean - 2 * sd) / 100;
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BaselineBollinger)->Arg(150)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
