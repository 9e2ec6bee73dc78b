#pragma once

#include "Market/DataProvider/SPoolEntry.h"
#include "Market/DataProvider/SPoolQuoteItem.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>
#include <vector>

// The membership of a security in one pool. Nothing fills strinpoolprice, so its price text
// stays empty; no screen shows it.
class SPoolPoolInfoSubItem : public SPoolEntry {
public:
    int16_t poolId = 0;

    const std::string& getInPoolPriceString() const { return strinpoolprice; }
    UIColor getInPoolTimeColor() const;
    UIColor getInPoolPriceColor() const;

    std::string strinpoolprice;
};

// One chart point of a pool member; high, low and close only for K-line points.
class SPoolPoolKlineInfo {
public:
    int32_t date = 0;
    int32_t price = 0;
    int32_t highprice = 0;
    int32_t lowprice = 0;
    int32_t closeprice = 0;
};

// One security of the pool membership list, with the pools it belongs to and, when asked for,
// its chart points.
class SPoolPoolInfoItem : public SPoolQuoteItem {
public:
    int32_t highprice = 0;
    int16_t poolnum = 0;
    std::vector<SPoolPoolInfoSubItem> subItems;
    int32_t attachType = 0;  // 1 minute points, 2 K-line points
    int16_t length = 0;      // chart points
    std::vector<SPoolPoolKlineInfo> klineOrmin;

    UIColor getNameColor() const;
    const std::string& getHighPriceString();
    UIColor getHighPriceColor() const;

    std::string strhighprice;
};

// One page of the pool membership list.
class SPoolPoolInfo {
public:
    int16_t poolId = 0;
    int16_t totalNum = 0;
    int16_t num = 0;
    int32_t date = 0;
    int32_t minuteorkline = 0;  // 1 when the rows carry chart points
    std::vector<SPoolPoolInfoItem> listItems;
};
