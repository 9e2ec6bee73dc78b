#pragma once

#include <cstdint>
#include <vector>

// The up/down count series of an index, one value per minute of the trading day.
class ZDJSItem {
public:
    int32_t curPos = 0;
    std::vector<int32_t> zdjsData;
};
