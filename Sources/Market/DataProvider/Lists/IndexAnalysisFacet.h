#pragma once

#include <cstdint>
#include <string_view>

struct IndexAnalysisState;

// The index contribution's and large orders' part of the engine's face: their requests, the
// reader of the rows held and the command that forgets the large orders. DataEngine derives from
// it, so screens ask the engine itself; the bodies are with the family's parsers in
// DataEngine+IndexAnalysis.cpp.
class IndexAnalysisFacet {
public:
    void requestIndexGX(std::string_view code, char type, int16_t pos, int16_t len);
    void requestIndexBigInfo(std::string_view code, int32_t pos, int32_t len);
    const IndexAnalysisState& indexAnalysis() const;
    void forgetIndexLargeOrders();

protected:
    IndexAnalysisFacet() = default;
    ~IndexAnalysisFacet() = default;
};
