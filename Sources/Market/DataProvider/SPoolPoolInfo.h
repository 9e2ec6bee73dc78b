#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The membership of a security in one pool.
class SPoolPoolInfoSubItem {
public:
    int16_t poolId = 0;
    int32_t in_time = 0;  // packed entry date and time
    int32_t in_price = 0;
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

// One security of the pool membership list.
class SPoolPoolInfoItem {
public:
    std::string code;
    std::string name;
    int32_t nType = 0;
    int32_t median = 0;
    int16_t unit = 0;
    int32_t lastclose = 0;
    int32_t stopprice = 0;
    int32_t stopfall = 0;
    int32_t yposition = 0;
    int32_t totalequity = 0;
    int32_t newprice = 0;
    int32_t highprice = 0;
    int16_t poolnum = 0;
    std::vector<SPoolPoolInfoSubItem> subItems;
    int32_t attachType = 0;  // 1 minute points, 2 K-line points
    int16_t length = 0;
    std::vector<SPoolPoolKlineInfo> klineOrmin;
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
