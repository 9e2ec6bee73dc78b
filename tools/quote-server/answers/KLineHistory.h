#pragma once

#include "quote-server/BitStreamEncoder.h"
#include "quote-server/answers/PlausibleMarket.h"

#include <cstdint>
#include <vector>

// The bars of one security of the plausible market in every chart cycle, oldest first. The
// history ends with the market's trading day, whose bars are made from the day's minute points,
// so the last bar of every cycle closes at the last price of the dynamic quote; the day before
// closes at the security's previous close, and ends the history before the open. Day, week and month bars are dated yyyymmdd (the last
// trading day they cover); minute bars are packed: minute in bits 0-5, hour 6-10, day of the
// month 11-15, month 16-19, year 20-30, each bar dated by the end of its period (the answers
// send bits 0-15 alone).
namespace KLineHistory {

using Bar = BitStreamEncoder::KLineBar;

// The market's trading day, yyyymmdd.
inline constexpr int32_t kTradingDay = 20120509;

// Cycle codes: 1, 2, 3, 4, 5 for 1, 5, 15, 30 and 60 minutes; 7 day, 8 week, 9 month. Any other
// code has no bars.
std::vector<Bar> bars(const PlausibleMarket::Security& security, int cycle);

int32_t packedMinute(int32_t yyyymmdd, int32_t hhmm);

}  // namespace KLineHistory
