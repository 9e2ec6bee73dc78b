#pragma once

#include "Market/DataProvider/Level2/Level2State.h"

#include <cstdint>

class DataEngine;

// The Level-2 family as the engine holds it: the book, queues, money flow, minute series and
// trade sizes of the current stock, written by the family's parsers; the engine's requests and
// its ten-level book note there what they start from. Screens read it through
// DataEngine::level2(); tests set it through EngineInternals. Each parser reads the whole answer
// before it changes anything, and also refuses an answer that cannot be placed.
class Level2Family {
public:
    // The engine's family, for the dispatch's rows.
    static Level2Family& of(DataEngine& e);

    const Level2State& state() const { return state_; }
    // The owner of an answer type's records, for the dispatch's rows.
    RecordOwner& recordOwner(RecordOwner Level2State::*owner) { return state_.*owner; }

    // ---- Books, order queues and money flow ----
    // The answer's rows complete the ten-level book the order-book answer built.
    bool parseLevel2BuySellInfo(const uint8_t* data, int length);
    bool parseDelegateQueue(const uint8_t* data, int length);
    bool parseCapitalInfo(const uint8_t* data, int length);

    // ---- Minute series ----
    // The incremental answer's first point rewrites the last point held and the others are
    // appended.
    bool parseLevel2MinDDX(const uint8_t* data, int length);
    bool parseMargLevel2MinDDX(const uint8_t* data, int length);
    bool parseLevel2MinDiffer(const uint8_t* data, int length);
    bool parseMargLevel2MinDiffer(const uint8_t* data, int length);
    bool parseLevel2BuySellVol(const uint8_t* data, int length);
    bool parseMargLevel2BuySellVol(const uint8_t* data, int length);

    // ---- Trade-size distribution ----
    bool parseLevel2Scatter(const uint8_t* data, int length);
    bool parseStockScatter(const uint8_t* data, int length);

private:
    Level2State state_;
    // The engine's requests note what they asked for, and its order book rebuilds the ten-level
    // book.
    friend class DataEngine;
    friend class Level2Facet;
    friend struct EngineInternals;
};
