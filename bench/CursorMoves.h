#pragma once

#include "Host/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <functional>

// A finger down on the key window's chart moves one slot along it each iteration, and the frame
// is put together after each move: what a cursor costs while the chart itself is not redrawn.
inline void measureCursorMoves(
    benchmark::State& state, int slots, const std::function<Point(int)>& overSlot)
{
    HeadlessHost host;
    host.render();
    host.touchDown(overSlot(0));
    host.render();
    int slot = 0;
    for (auto _ : state) {
        slot = (slot + 1) % slots;
        host.touchMove(overSlot(slot));
        benchmark::DoNotOptimize(host.render().pixel(160, 240));
    }
}
