#pragma once

#include <cstdint>
#include <string_view>

struct AttentionState;

// The attention trends' part of the engine's face: their requests, the reader of the trends held
// and the commands that forget them. DataEngine derives from it, so screens ask the engine
// itself; the bodies are with the family's parsers in DataEngine+AttentionTrends.cpp.
class AttentionFacet {
public:
    void requestAttentionTrendStock(std::string_view code, uint16_t Num, bool isMarge);
    void requestAttentionTrendPlate(std::string_view code, uint16_t Num, bool isMarge);
    const AttentionState& attention() const;
    void forgetStockAttention();
    void forgetSectorAttention();
    void forgetAttentionTrends();

protected:
    AttentionFacet() = default;
    ~AttentionFacet() = default;
};
