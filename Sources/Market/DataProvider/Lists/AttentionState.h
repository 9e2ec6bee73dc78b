#pragma once

#include "Market/DataProvider/RecordOwner.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AttentionTrendListItem;

// The attention trends of a stock and of its sector, with the digits their prices carry.
struct AttentionState {
    std::vector<std::shared_ptr<AttentionTrendListItem>> stockAttentionTrendList;
    int32_t attenBitStock = 0;
    int16_t attenSortId = 0;
    std::string attentionPlantCode, attentionPlantName;
    int32_t attentionBit = 0;
    std::vector<std::shared_ptr<AttentionTrendListItem>> plantAttentionTrendList;
    // Whose security each trend's answers are, as they carry no code.
    RecordOwner stockOwner, sectorOwner;
};
