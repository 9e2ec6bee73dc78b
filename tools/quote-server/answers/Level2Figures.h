#pragma once

#include "quote-server/answers/PlausibleMarket.h"

#include <array>
#include <cstdint>
#include <vector>

// The Level-2 figures of one security's trading day, all drawn from its minute points: each
// minute's trading is split into buying and selling by the way its price moved, and everything
// else follows from that split.
namespace Level2Figures {

using Security = PlausibleMarket::Security;

struct BuySell {
    int32_t buy = 0;  // totals of the day up to the minute, in hands
    int32_t sell = 0;
};

struct Trade {
    int8_t kind = 0;   // 0 large buy, 1 large sell, 2 institutions buying, 3 institutions selling
    int16_t time = 0;  // HHMM
    int32_t volume = 0;
};

// One entry per minute of the day.
std::vector<BuySell> buySellVolumes(const Security& security);
// The totals of the day so far; none before the open.
BuySell dayTotals(const Security& security);
// The running DDX in thousandths: the day's net buying so far against the day's volume.
std::vector<int16_t> runningDDX(const Security& security);
// The latest of them; 0 before the open.
int16_t dayDDX(const Security& security);
// Buy orders less sell orders in each minute.
std::vector<int16_t> orderDifference(const Security& security);
// The minutes that traded far above the day's average, oldest first.
std::vector<Trade> largeTrades(const Security& security);
// Shares of medium, large and extra-large orders in the day's buying, then in its selling, in
// hundredths of a percent; all 0 before the open.
std::array<int16_t, 6> shares(const Security& security);

}  // namespace Level2Figures
