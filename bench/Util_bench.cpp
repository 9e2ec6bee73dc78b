// Every quote grid cell goes through these formatters on every redraw.
#include "Util/Util.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// The mix reaches different branches. In FormatVolume 0 and -567 give "--", 9999 stays whole and
// 12345 becomes "1.23万"; in getColorFromPrice 0 and 1234, the reference passed below, take the
// flat colour, and the others rise or fall.
constexpr std::array kValues{0, 1, 1234, -567, 9999, 12345, 99995, 1234567, 123456789};

void FormatPrice(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Util::FormatPrice(kValues[i++ % kValues.size()], 7, 2));
}
BENCHMARK(FormatPrice);

void FormatVolume(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Util::FormatVolume(kValues[i++ % kValues.size()]));
}
BENCHMARK(FormatVolume);

void getColorFromPrice(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Util::getColorFromPrice(kValues[i++ % kValues.size()], 1234));
}
BENCHMARK(getColorFromPrice);

}  // namespace
