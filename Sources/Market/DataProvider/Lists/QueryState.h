#pragma once

#include <memory>
#include <vector>

class QueryDataID;
class StockID;

// The securities matching the text last typed: the key query's and the security query's lists.
struct QueryState {
    std::vector<std::shared_ptr<StockID>> keyquery;
    std::vector<std::shared_ptr<QueryDataID>> securityQueryData;
};
