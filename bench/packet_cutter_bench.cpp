// The receive path cuts the buffer after every chunk the socket delivers, so a large answer
// arriving in pieces is cut many times before it is whole.
#include "Market/DataProvider/PacketCutter.h"
#include "Protocol/WireFormat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Answers of the given body size, with the 9-byte header when the body needs a u32 length.
void appendPacket(Bytes& stream, std::size_t body)
{
    const bool longLength = body > UINT16_MAX;
    const std::size_t header = longLength ? WireFormat::kLongHeaderSize : WireFormat::kHeaderSize;
    const std::size_t start = stream.size();
    stream.resize(start + header + body, 0x5A);
    uint8_t* packet = stream.data() + start;
    packet[0] = 0x03;
    WireFormat::storeLE<uint16_t>(packet + WireFormat::kTypeOffset, 2203);
    WireFormat::storeLE<uint16_t>(
        packet + WireFormat::kAttributesOffset, longLength ? WireFormat::kAttrLongLength : 0);
    if (longLength)
        WireFormat::storeLE<uint32_t>(packet + WireFormat::kLengthOffset, uint32_t(body));
    else
        WireFormat::storeLE<uint16_t>(packet + WireFormat::kLengthOffset, uint16_t(body));
}

// 10,000 small answers already received, cut in one call.
void CutSmallPackets(benchmark::State& state)
{
    constexpr int kPackets = 10000;
    Bytes stream;
    for (int i = 0; i < kPackets; ++i)
        appendPacket(stream, 20 + i % 40);
    for (auto _ : state) {
        const PacketCut cut = getTheEndPackage(stream);
        benchmark::DoNotOptimize(cut);
    }
    state.SetItemsProcessed(state.iterations() * kPackets);
    state.SetBytesProcessed(state.iterations() * int64_t(stream.size()));
}
BENCHMARK(CutSmallPackets);

// Up to 1 MiB of answers of the given body size arriving in 16 KiB chunks: each chunk is appended to
// the receive buffer, the buffer is cut and the whole packets are taken off its front.
void CutChunkedMebibyte(benchmark::State& state)
{
    constexpr std::size_t kTotal = 1 << 20;
    constexpr std::size_t kChunk = 16 << 10;
    const std::size_t body = std::size_t(state.range(0));
    Bytes stream;
    while (stream.size() + WireFormat::kLongHeaderSize + body <= kTotal)
        appendPacket(stream, body);

    Bytes received;
    received.reserve(stream.size());
    for (auto _ : state) {
        received.clear();
        for (std::size_t at = 0; at < stream.size(); at += kChunk) {
            const std::size_t count = std::min(kChunk, stream.size() - at);
            received.insert(received.end(), stream.begin() + std::ptrdiff_t(at),
                stream.begin() + std::ptrdiff_t(at + count));
            const PacketCut cut = getTheEndPackage(received);
            received.erase(received.begin(), received.begin() + std::ptrdiff_t(cut.complete));
        }
        benchmark::DoNotOptimize(received.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(stream.size()));
}
BENCHMARK(CutChunkedMebibyte)->Arg(1000)->Arg((1 << 20) - 9)->ArgName("body");

}  // namespace
