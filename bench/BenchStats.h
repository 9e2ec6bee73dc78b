#pragma once

// What the benchmarks measure their samples with.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

// The sample below which the given share of the samples lie (0.5 the median).
inline double percentile(std::vector<double> samples, double share)
{
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, std::size_t(share * double(samples.size())))];
}

// How long the work took, in milliseconds of the steady clock.
template <typename Work> double millisecondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// One frame per iteration while a scroller moves 7 points a frame (the pace of a steady drag),
// starting again from the top past `end`; reports the frames' p50 and p95 in milliseconds.
template <typename State, typename Scroller, typename Frame>
void measureDragFrames(State& state, Scroller& scroller, double end, Frame&& frameMilliseconds)
{
    std::vector<double> frames;
    double offset = 0;
    for (auto _ : state) {
        offset = offset > end ? 0 : offset + 7;
        scroller.setContentOffset({0, offset});
        frames.push_back(frameMilliseconds());
    }
    state.counters["p50_ms"] = percentile(frames, 0.5);
    state.counters["p95_ms"] = percentile(frames, 0.95);
}
