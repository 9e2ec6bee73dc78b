#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class DataEngine;

// One request being built: its fields are appended in wire order (little-endian integers, wire
// strings) behind the room of the 7-byte header, within a fixed body room. A field that does not
// fit spoils the request, which is then refused rather than sent cut short.
class RequestPacket {
public:
    RequestPacket(uint16_t type, std::size_t room);

    RequestPacket& u8(uint8_t value) { return put(value, 1); }
    RequestPacket& u16(uint16_t value) { return put(value, 2); }
    RequestPacket& i32(int32_t value) { return put(uint32_t(value), 4); }
    RequestPacket& u64(uint64_t value) { return put(value, 8); }
    RequestPacket& text(std::string_view value);

    // The kind of a request that sets none of its own: it goes with the engine's tag byte as it is.
    static constexpr int kCurrentKind = -1;

    // Writes the header with the body length, puts the request kind into the engine's tag byte
    // (unless it is kCurrentKind) and hands the packet to the engine. False, logged and with
    // nothing sent, when a field did not fit.
    bool send(DataEngine& engine, int kind);

private:
    RequestPacket& put(uint64_t value, std::size_t width);

    uint16_t type_;
    std::vector<uint8_t> bytes_;  // header room and the body room
    std::size_t end_;             // where the next field goes
    bool fits_ = true;
};
