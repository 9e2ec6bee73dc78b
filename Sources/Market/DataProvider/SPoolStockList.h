#pragma once

#include "Market/DataProvider/SPoolEntry.h"
#include "Market/DataProvider/SPoolQuoteItem.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>
#include <vector>

// One security of a stock-pool page: its quote and when and at what price it entered the pool.
class SPoolStockListItem : public SPoolQuoteItem, public SPoolEntry {
public:
    UIColor getNameColor() const;
    // The change since the previous close, and the gain since the entry (measured against the
    // previous close when no entry price is held), in per cent.
    const std::string& getZFString();
    const std::string& getSYString();
    UIColor getZFColor() const;
    UIColor getSYColor() const;
    UIColor getInPoolTimeColor() const;
    const std::string& getInPoolPriceString();
    UIColor getInPoolPriceColor() const;

    std::string strzf, strsy, strinpoolprice;

private:
    int32_t gainBase() const { return in_price > 0 ? in_price : lastclose; }
};

// One page of a stock pool.
class SPoolStockList {
public:
    int16_t poolId = 0;
    int16_t stockNum = 0;  // securities in the whole pool
    int32_t date = 0;
    int16_t num = 0;  // rows of this page
    std::vector<SPoolStockListItem> listItems;
};
