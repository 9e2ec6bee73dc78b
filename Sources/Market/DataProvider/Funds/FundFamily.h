#pragma once

#include "Market/DataProvider/Funds/FundState.h"

#include <cstdint>

class DataEngine;

// The fund lists and the pages of the fund shown as the engine holds them, written by the
// family's parsers and the facade's fund commands. Screens read them through DataEngine::funds().
// Codes, names and titles are cut to 99 bytes, the overview to 5127, after a whole character;
// the reading goes on after the whole string.
class FundFamily {
public:
    // The engine's family, for the dispatch's rows.
    static FundFamily& of(DataEngine& e);

    const FundState& state() const { return state_; }
    // The owner of a page whose answers carry no code, for the dispatch's rows.
    RecordOwner& recordOwner(RecordOwner FundState::*owner) { return state_.*owner; }

    // Replace the page held and its list's total; a negative row count reads no rows.
    bool parseOpenFundList(const uint8_t* data, int length);
    bool parseOpenFundMoneyList(const uint8_t* data, int length);
    bool parseOpenFundInfo(const uint8_t* data, int length);
    bool parseOpenFundTrend(const uint8_t* data, int length);
    bool parseOpenFundHolderStock(const uint8_t* data, int length);
    bool parseOpenFundShares(const uint8_t* data, int length);
    bool parseOpenFundStruct(const uint8_t* data, int length);
    bool parseOpenFundDetail(const uint8_t* data, int length);
    bool parseOpenNewsList(const uint8_t* data, int length);
    // Sets news_title and news_content; the text is kept whole, however long.
    bool parseOpenNewsCentent(const uint8_t* data, int length);

private:
    FundState state_;
    friend class FundFacet;
    friend struct EngineInternals;
};
