#pragma once

#include "Market/DataProvider/Quote/OrderBookState.h"

#include <cstdint>

class DataEngine;

// The order book, market breadth and index bar as the engine holds them, written only by the
// family's parsers and the engine's named commands. Screens read them through
// DataEngine::orderBook(); tests set them through EngineInternals.
class OrderBookFamily {
public:
    // The engine's family, for the dispatch's rows.
    static OrderBookFamily& of(DataEngine& e);

    const OrderBookState& state() const { return state_; }

    // As many levels as the answer carries: half asks from the highest down, half bids from the
    // best down. A count below one is an empty book.
    bool parseBuySell(const uint8_t* data, int length);
    bool parseUpDown(const uint8_t* data, int length);
    bool parseIndex(const uint8_t* data, int length);

    void forgetBook() { state_.buyselldata.reset(); }
    void forgetBreadth() { state_.updowninfo.reset(); }

private:
    OrderBookState state_;
    friend struct EngineInternals;
};
