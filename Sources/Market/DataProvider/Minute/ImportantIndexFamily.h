#pragma once

#include "Market/DataProvider/Minute/ImportantIndexState.h"

#include <cstdint>
#include <string_view>

class DataEngine;

// The important indexes and the up/down count series as the engine holds them, written only by
// the family's parsers and the engine's named commands. Screens read them through
// DataEngine::importantIndexes(); tests set them through EngineInternals.
class ImportantIndexFamily {
public:
    // The engine's family, for the dispatch's rows.
    static ImportantIndexFamily& of(DataEngine& e);

    const ImportantIndexState& state() const { return state_; }
    // The owner of the up/down series, for the dispatch's rows.
    RecordOwner& recordOwner(RecordOwner ImportantIndexState::*owner) { return state_.*owner; }
    void noteUpDownRequest(std::string_view code) { state_.upDownOwner.ask(code); }

    bool parseImportantIndex(const uint8_t* data, int length);
    // With isMarge and a series held, the first value rewrites the last one held and the rest
    // are appended; otherwise the answer starts a new series.
    bool parseZDJSData(const uint8_t* data, int length, bool isMarge);

    void forgetIndexes() { state_.importantIndexList.clear(); }
    void forgetUpDownCounts() { state_.adjsItemList.reset(); }

private:
    ImportantIndexState state_;
    friend struct EngineInternals;
};
