#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A bare TCP client on 127.0.0.1 for talking to test servers byte by byte. Every read waits at
// most the given time, so a server that stays silent fails a test instead of hanging it.
class RawSocketClient {
public:
    RawSocketClient() = default;
    ~RawSocketClient();
    RawSocketClient(const RawSocketClient&) = delete;
    RawSocketClient& operator=(const RawSocketClient&) = delete;

    bool connectTo(uint16_t port);
    bool send(const std::vector<uint8_t>& bytes);
    bool send(std::string_view text);
    // Reads until `count` bytes have come, the peer closes or the time-out passes.
    std::vector<uint8_t> receive(size_t count, int timeoutMs = 2000);
    // Reads until the text received so far holds `marker` (or the peer closes, or time runs out).
    std::string receiveUntil(std::string_view marker, int timeoutMs = 2000);
    // True when the peer closes within the time, with no byte before it.
    bool closedByPeer(int timeoutMs = 2000);
    // True when nothing arrives (and the peer does not close) within the time.
    bool staysQuiet(int timeoutMs);

    // A request packet: 7-byte header (tag, type, attributes, body length, little-endian) + body.
    static std::vector<uint8_t> request(
        uint8_t tag, uint16_t type, uint16_t attributes, const std::vector<uint8_t>& body);

private:
    // -1 on time-out, 0 when the peer closed, else the bytes read into the buffer.
    int readSome(uint8_t* buffer, size_t size, int timeoutMs);

    int fd_ = -1;
};
