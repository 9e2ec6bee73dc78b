#pragma once

#include "Foundation/FixedText.h"

#include <memory>
#include <vector>

class IndexBigItem;
class IndexGXItem;

// The index contribution and large-order lists of one market, and the index code they were
// asked for.
struct IndexAnalysisState {
    std::vector<std::shared_ptr<IndexGXItem>> indexgxlist;
    FixedText<10> indexmarkettypel{};
    std::vector<std::shared_ptr<IndexBigItem>> indexbiglist;
};
