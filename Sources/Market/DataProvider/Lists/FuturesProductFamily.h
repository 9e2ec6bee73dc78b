#pragma once

#include "Market/DataProvider/Lists/FuturesProductState.h"

#include <cstdint>

class DataEngine;

// The futures category tree and product lists as the engine holds them, written by the family's
// parsers and the facade's product commands. Screens read them through
// DataEngine::futuresProducts().
class FuturesProductFamily {
public:
    // The engine's family, for the dispatch's rows.
    static FuturesProductFamily& of(DataEngine& e);

    const FuturesProductState& state() const { return state_; }

    // A category answer is taken whole or not at all: a row cut short drops it, so the five
    // arrays of dicProductCategory stay parallel.
    bool parseProductCategory(const uint8_t* data, int length);
    bool parseProductList(const uint8_t* data, int length);

private:
    FuturesProductState state_;
    friend class DataEngine;  // opening a futures contract names the product list's current one
    friend class FuturesProductFacet;
    friend struct EngineInternals;
    // Opening a futures contract makes it the product list's current one.
    friend class SecurityFacet;
};
