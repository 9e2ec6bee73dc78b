#pragma once

#include "Market/DataProvider/RecordOwner.h"

#include <cstdint>
#include <memory>
#include <vector>

class ImportantaIndexListItem;
class ZDJSItem;

// The important indexes of the last page asked for, with the list's total, and the up/down count
// series drawn under the index minute chart.
struct ImportantIndexState {
    std::vector<std::shared_ptr<ImportantaIndexListItem>> importantIndexList;
    int32_t iptIndexlistCount = 0;
    std::shared_ptr<ZDJSItem> adjsItemList;
    // Whose index the up/down series held is: the index its request named (the answer carries
    // no code).
    RecordOwner upDownOwner;
};
