#pragma once

#include <cstdint>
#include <string_view>

class SecurityMinVal;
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
    // The minute values held when they are the security's (their answers carry no code); null
    // while none or another security's are held.
    const SecurityMinVal* minuteValuesOf(std::string_view code) const;

protected:
    TickFacet() = default;
    ~TickFacet() = default;
};
