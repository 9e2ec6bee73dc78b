#pragma once

#include "Market/DataProvider/Lists/IndexAnalysisState.h"

#include <cstdint>

class DataEngine;

// The index contribution and large-order lists as the engine holds them, written by the family's
// parsers. Screens read them through DataEngine::indexAnalysis().
class IndexAnalysisFamily {
public:
    // The engine's family, for the dispatch's rows.
    static IndexAnalysisFamily& of(DataEngine& e);

    const IndexAnalysisState& state() const { return state_; }

    bool parseIndexGX(const uint8_t* data, int length);
    // The latest trade comes last and is listed first.
    bool parseIndexBigInfo(const uint8_t* data, int length);

private:
    IndexAnalysisState state_;
    friend class IndexAnalysisFacet;
    friend struct EngineInternals;
};
