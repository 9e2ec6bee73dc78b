#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class RMBRateItem;

// The renminbi exchange rates of the last answer, in the server's order, and the date they are of.
struct ExchangeRateState {
    std::vector<std::shared_ptr<RMBRateItem>> rmbratelist;
    int32_t rmbratedate = 0;
};
