#pragma once

#include "Market/DataProvider/Lists/QueryState.h"

#include <cstdint>

class DataEngine;

// The lookup lists as the engine holds them, written by the family's parsers and by the
// quote-list answer that fills the security query from the recently viewed codes. Screens read
// them through DataEngine::queries().
class QueryFamily {
public:
    // The engine's family, for the dispatch's rows.
    static QueryFamily& of(DataEngine& e);

    const QueryState& state() const { return state_; }

    // Each answer replaces its list; a count below one gives an empty list.
    bool parseKeyQuery(const uint8_t* data, int length);
    bool parseSecurityQuery(const uint8_t* data, int length);

private:
    QueryState state_;
    friend class QueryFacet;
    friend class QuoteListFamily;
    friend struct EngineInternals;
};
