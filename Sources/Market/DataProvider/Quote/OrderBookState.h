#pragma once

#include <memory>
#include <vector>

class BuySellData;
class UpDownInfo;
class IndexItem;

// The order book of the current security, the market breadth of an index and the entries of the
// rotating index bar.
struct OrderBookState {
    std::shared_ptr<BuySellData> buyselldata;
    std::shared_ptr<UpDownInfo> updowninfo;
    std::vector<std::shared_ptr<IndexItem>> indexlist;
};
