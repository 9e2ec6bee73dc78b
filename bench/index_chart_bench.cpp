// The index chart screen on a 320 x 480 window under its navigation bar: a full frame on each of
// its two pages. Goal: a full frame under 2 ms.

#include "ChartScreenFrames.h"
#include "TradedStock.h"

#include "Market/ViewController/MinuteDPViewController.h"

#include <memory>

namespace {

void runPageFrames(benchmark::State& state, MinuteDPViewController::Page page)
{
    runChartPageFrames<MinuteDPViewController>(
        state, page, [] { holdCurrentWithMinutes("SH000001", "上证指数", 0); });
}

BENCHMARK_CAPTURE(runPageFrames, MinutePage, MinuteDPViewController::Page::Minute)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPageFrames, KLinePage, MinuteDPViewController::Page::KLine)
    ->Unit(benchmark::kMillisecond);

}  // namespace
