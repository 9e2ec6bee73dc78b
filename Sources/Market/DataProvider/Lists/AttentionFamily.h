#pragma once

#include "Market/DataProvider/Lists/AttentionState.h"

#include <cstdint>

class DataEngine;

// The attention trends as the engine holds them, written by the family's parsers. Screens read
// them through DataEngine::attention().
class AttentionFamily {
public:
    // The engine's family, for the dispatch's rows.
    static AttentionFamily& of(DataEngine& e);

    const AttentionState& state() const { return state_; }
    // The owner of a trend's records, for the dispatch's rows.
    RecordOwner& recordOwner(RecordOwner AttentionState::*owner) { return state_.*owner; }

    // A full answer replaces the list. A merged one rewrites the held point of each date it
    // carries and appends the points of later dates than the newest held.
    bool parseAttentionTrendStock(const uint8_t* data, int length, bool isMarge);
    bool parseAttentionTrendPlate(const uint8_t* data, int length, bool isMarge);

private:
    AttentionState state_;
    friend class AttentionFacet;
    friend struct EngineInternals;
};
