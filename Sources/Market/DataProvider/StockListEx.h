#pragma once

#include "Market/DataProvider/PlantListEx.h"

// A quote-list row with the same 7-day and 30-day columns as a sector-member row, and its
// sector id. Unlike the sector row it colours the two changes by their sign and keeps the sign
// of its amplitude.
class StockListEx : public PlantListEx {
public:
    int32_t pid = 0;  // sector id

    // (high - low) / low, signed; 0 without a positive low.
    const std::string& getZFFString() override;
    UIColor getDiffer7Color() const override;
    UIColor getDiffer30Color() const override;
};
