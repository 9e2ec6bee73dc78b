#pragma once

#include <string_view>

struct OrderBookState;

// The order book's part of the engine's face: the requests of the book, the market breadth and
// the index bar, and the reader of what they hold. DataEngine derives from it, so screens ask
// the engine itself; the bodies are with the family's parsers in DataEngine+OrderBook.cpp.
class OrderBookFacet {
public:
    // ---- Order book, market breadth and index bar (DataEngine+OrderBook.cpp) ----
    void requestBuySell(std::string_view code);
    void requestUpDown(std::string_view code);
    void requestIndex();
    const OrderBookState& orderBook() const;

protected:
    OrderBookFacet() = default;
    ~OrderBookFacet() = default;
};
