#pragma once

#include <cstdint>
#include <string_view>

struct TickState;

// The ticks' part of the engine's face: the requests of the current security's ticks and minute
// values, the command that completes the values and the reader of both. DataEngine derives from
// it, so screens ask the engine itself; the bodies are with the family's parsers in
// DataEngine+SecurityTicks.cpp.
class TickFacet {
public:
    // ---- Security ticks and minute values (DataEngine+SecurityTicks.cpp) ----
    void requestSecurityMinTrade(std::string_view code, int32_t pos, int16_t num);
    void requestIncrementalMinTrade(std::string_view code, int32_t pos, int16_t num);
    void requestSecurityMinValue(std::string_view code, int16_t pos);
    void completeMinuteValues();
    const TickState& ticks() const;

protected:
    TickFacet() = default;
    ~TickFacet() = default;
};
