#pragma once

#include "Protocol/KLineBar.h"

#include <cstdint>
#include <vector>

// Writes the compressed bodies of the minute-trend (2201), futures minute-value (2942) and K-line
// (2944) answers, as a quote server sends them: every value in the shortest prefix code that
// carries it, as a difference to its reference where the format has one. It knows the formats on
// its own, without the client's decoder, so a round trip checks one against the other.

class BitStreamEncoder {
public:
    struct MinuteSession {
        uint16_t start = 0;  // hhmm
        uint16_t end = 0;    // hhmm; below the start when the session crosses midnight
    };

    struct MinutePoint {
        int32_t price = 0;
        int32_t volume = 0;
        int32_t average = 0;
        int32_t position = 0;  // futures minute values with the position flag only
        bool operator==(const MinutePoint&) const = default;
    };

    struct MinuteSeries {
        // 20 bytes for a minute trend; 7 for futures minute values, whose first byte, when not 0,
        // gives every point a position.
        std::vector<uint8_t> head;
        uint8_t period = 1;
        std::vector<MinuteSession> sessions;
        std::vector<MinutePoint> coded;  // sent as prefix codes
        std::vector<MinutePoint>
            raw;  // sent as plain numbers at the end of the stream, after `coded`
    };

    using KLineBar = ::KLineBar;  // the position with the position flag only

    struct KLineSeries {
        bool hasPosition = false;
        uint8_t cycle = 7;  // 1 to 5: 1 to 60 minutes; 7 day; 8 week; 9 month
        std::vector<KLineBar> bars;
    };

    static std::vector<uint8_t> minuteBody(const MinuteSeries& series);
    static std::vector<uint8_t> futuresMinuteBody(const MinuteSeries& series);
    static std::vector<uint8_t> klineBody(const KLineSeries& series);
    // A whole answer: tag byte, type, attributes with the compressed bit, 16-bit body length, body.
    static std::vector<uint8_t> compressedPacket(
        uint16_t type, const std::vector<uint8_t>& body, uint8_t tag = 0);
};
