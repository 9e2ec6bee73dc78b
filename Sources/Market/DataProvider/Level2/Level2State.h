#pragma once

#include "Market/DataProvider/RecordOwner.h"

#include <cstdint>
#include <memory>
#include <vector>

class L2EXbuySellInfo;
class CapitalInfoItem;
class Level2MinBuySellVolItem;
class Level2Catter;
class StockScatterItem;

// The Level-2 records of the current stock: the ten-level book, the order queues, the money-flow
// summary, the minute series of the day and the trade-size distribution.
struct Level2State {
    int32_t wtqueryid = 0, wttype1_sell = 0, wttype2_sell = 0, wtprice_sell = 0,
            wtbuysells_sell = 0;
    std::vector<int32_t> wtarray_sell;
    int32_t wtarray_sellcount = 0;
    int32_t wttype1_buy = 0, wtprice_buy = 0, wtbuysells_buy = 0;
    std::vector<int32_t> wtarray_buy;
    int32_t wtarray_buycount = 0;
    std::shared_ptr<L2EXbuySellInfo> l2exbuysellinfo;
    std::shared_ptr<CapitalInfoItem> capitalinfoitem;
    int32_t minddx_count = 0;
    std::vector<float> minddx_ddx;
    int32_t mindiffer_count = 0;
    std::vector<int32_t> mindiffer_value;
    std::vector<std::shared_ptr<Level2MinBuySellVolItem>> level2minbuysellvollist;
    std::shared_ptr<Level2Catter> level2catter;
    std::shared_ptr<StockScatterItem> stockscatteritem;
    // Whose security each answer is, as the answers carry no code: one owner for each answer
    // type, since only the answers of one type are sure to come in the order they were asked.
    RecordOwner tenLevelOwner, queueOwner, capitalOwner, ddxOwner, differOwner, buySellVolOwner,
        scatterOwner, stockScatterOwner;
};
