// Expansion of compressed answers: a day's minute trend (241 points) and K-line answers of 150
// bars (what the chart screens ask for) and 1,000 bars (beyond the first output buffer).
#include "Decompression/ExpandCompressedAnswer.h"
#include "Decompression/orvbitstream.h"
#include "quote-server/BitStreamEncoder.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A random walk of small moves, as quotes move between neighbouring minutes and days.
int32_t walk(std::mt19937& rng, int32_t value, int32_t span)
{
    // Both ends are included, so a span of 12 moves the value by -12 to 12. The distribution is
    // new at each call, which leaves rng as the only state carried from step to step.
    return value + std::uniform_int_distribution<int32_t>(-span, span)(rng);
}

std::vector<uint8_t> minutePacket()
{
    // The fixed seed yields the same packet in every run, so timings can be compared between runs.
    std::mt19937 rng(241);
    BitStreamEncoder::MinuteSeries series;
    series.head.assign(20, 0);
    // Two sessions of 120 minutes make 240, and the opening minute makes 241, the number of points
    // coded below.
    series.sessions = {{930, 1130}, {1300, 1500}};
    BitStreamEncoder::MinutePoint point = {12000, 0, 12000, 0};
    for (int i = 0; i < 241; ++i) {
        // The braces evaluate from left to right and point is assigned last, so each walk starts
        // from the previous point and the random draws keep a fixed order. The second field is
        // drawn afresh instead of walked.
        point = {walk(rng, point.price, 12), std::uniform_int_distribution<int32_t>(0, 60000)(rng),
            walk(rng, point.average, 3), 0};
        series.coded.push_back(point);
    }
    return BitStreamEncoder::compressedPacket(2201, BitStreamEncoder::minuteBody(series));
}

std::vector<uint8_t> klinePacket(int bars)
{
    // Seeding with the bar count makes each length repeatable, though the two lengths get
    // different series.
    std::mt19937 rng{uint32_t(bars)};
    BitStreamEncoder::KLineSeries series;
    BitStreamEncoder::KLineBar bar = {20200101, 0, 0, 0, 12000, 800000, 90000000, 0};
    for (int i = 0; i < bars; ++i) {
        // The date is a plain counter here: the first bar gets 20200102.
        bar.date += 1;
        bar.open = walk(rng, bar.close, 60);
        // High is drawn upwards and low downwards from the open, then the close between them, so
        // low <= open, close <= high holds for every bar. An open of 12010 allows a high up to
        // 12210 and a low down to 11810.
        bar.high = bar.open + std::uniform_int_distribution<int32_t>(0, 200)(rng);
        bar.low = bar.open - std::uniform_int_distribution<int32_t>(0, 200)(rng);
        bar.close = std::uniform_int_distribution<int32_t>(bar.low, bar.high)(rng);
        bar.volume = walk(rng, bar.volume, 100000);
        bar.amount = walk(rng, bar.amount, 9000000);
        series.bars.push_back(bar);
    }
    return BitStreamEncoder::compressedPacket(2944, BitStreamEncoder::klineBody(series));
}

void expand(benchmark::State& state, const std::vector<uint8_t>& packet, int records)
{
    // The buffer lives outside the timed loop, so later passes can reuse storage it already has.
    std::vector<uint8_t> output;
    uint16_t points = 0;
    for (auto _ : state) {
        const int32_t status =
            ExpandCompressedAnswer(packet.data(), packet.size(), output, &points);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * records);
    // A rate that is inverted reads as time per record: 1,000 passes over 241 records in 0.01 s
    // show as about 41 ns.
    state.counters["per record"] = benchmark::Counter(double(state.iterations()) * records,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["compressed bytes"] = double(packet.size());
}

void BM_ExpandMinute241(benchmark::State& state)
{
    // The packet is built before expand starts its timed loop, so encoding is not measured. The
    // 241 must match the number of points in minutePacket, or the time per record comes out wrong.
    expand(state, minutePacket(), 241);
}

void BM_ExpandKLine(benchmark::State& state)
{
    const int bars = int(state.range(0));
    // The same count builds the packet and divides the time, so the figures for 150 and 1,000 bars
    // compare directly.
    expand(state, klinePacket(bars), bars);
}

}  // namespace

BENCHMARK(BM_ExpandMinute241);
BENCHMARK(BM_ExpandKLine)->Arg(150)->Arg(1000);
