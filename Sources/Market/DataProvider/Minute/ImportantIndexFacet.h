#pragma once

#include <cstdint>
#include <string_view>

struct ImportantIndexState;

// The important indexes' part of the engine's face: their request, that of the up/down counts
// and the reader of both. DataEngine derives from it, so screens ask the engine itself; the
// bodies are with the family's parsers in DataEngine+ImportantIndexes.cpp.
class ImportantIndexFacet {
public:
    // ---- Important indexes and up/down counts (DataEngine+ImportantIndexes.cpp) ----
    void requestImportantIndex(uint16_t pos, uint16_t num);
    void requestZDJSData(std::string_view code, int16_t wPos);
    const ImportantIndexState& importantIndexes() const;

protected:
    ImportantIndexFacet() = default;
    ~ImportantIndexFacet() = default;
};
