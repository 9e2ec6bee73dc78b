#pragma once

#include "Market/DataProvider/Lists/QuoteListState.h"

#include <cstdint>

class DataEngine;

// The quote lists as the engine holds them: the rows the list answers bring and the parameters of
// the requests that asked for them. The answers need the engine to settle their pending requests
// and announce a grouped list once it is whole. Screens read them through DataEngine::quoteLists().
class QuoteListFamily {
public:
    explicit QuoteListFamily(DataEngine& engine)
        : engine_(engine)
    {
    }
    // The engine's family, for the dispatch's rows.
    static QuoteListFamily& of(DataEngine& e);

    const QuoteListState& state() const { return state_; }

    // type 0 replaces the list the answer names, 1 appends to it.
    bool parseStockList(const uint8_t* data, int length, int type);
    bool parseSelfStockList(const uint8_t* data, int length);
    // One list answer by the request kind its tag carries: 0 a whole list, 1 and 3 the first and
    // a later packet of a grouped own-stock or recently viewed list, 2 a name list.
    bool readStockListAnswer(const uint8_t* data, int length, int kind);

private:
    // The answer of a grouped list's later packet: appended while every earlier answer of the
    // group was read, and the list announced once the last answer is in, whatever its number of
    // rows.
    bool readLaterGroupedPacket(const uint8_t* data, int length);

    DataEngine& engine_;
    QuoteListState state_;
    friend class QuoteListFacet;
    friend class IndexAnalysisFacet;  // the index contribution keeps its window in the list
    friend struct EngineInternals;
};
