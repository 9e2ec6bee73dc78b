#pragma once

#include "Protocol/Frame.h"
#include "Protocol/WireFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Blocks of packets read with the protocol's header layout, as the client queues them or the
// quote server answers.

// The packets of a block, in order; nothing when the block does not end where a packet ends.
inline std::optional<std::vector<Frame>> framesOf(std::span<const uint8_t> block)
{
    std::vector<Frame> frames;
    std::size_t at = 0;
    while (at < block.size()) {
        if (block.size() - at < WireFormat::kHeaderSize)
            return std::nullopt;
        const uint8_t* header = block.data() + at;
        const std::size_t headerSize = WireFormat::headerSize(header);
        if (block.size() - at < headerSize)
            return std::nullopt;
        const std::size_t length = WireFormat::declaredBodyLength(header);
        if (block.size() - at - headerSize < length)
            return std::nullopt;
        Frame frame;
        frame.tag = header[0];
        frame.type = WireFormat::loadLE<uint16_t>(header + WireFormat::kTypeOffset);
        frame.attributes = WireFormat::loadLE<uint16_t>(header + WireFormat::kAttributesOffset);
        frame.body.assign(header + headerSize, header + headerSize + length);
        frames.push_back(std::move(frame));
        at += headerSize + length;
    }
    return frames;
}

// The packet a block holds when it holds exactly one.
inline std::optional<Frame> frameOf(std::span<const uint8_t> block)
{
    std::optional<std::vector<Frame>> frames = framesOf(block);
    if (!frames || frames->size() != 1)
        return std::nullopt;
    return std::move(frames->front());
}
