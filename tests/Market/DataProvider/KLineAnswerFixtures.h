#pragma once

#include "quote-server/BitStreamEncoder.h"
#include "quote-server/answers/KLineAnswers.h"
#include "quote-server/answers/KLineHistory.h"

#include <cstdint>
#include <vector>

// K-line answer bodies written with the local quote server's body writer.
namespace KLineAnswerFixtures {

using Bar = BitStreamEncoder::KLineBar;

// A bar whose prices all derive from its close, so a test names a bar by date and close alone.
inline Bar bar(int32_t date, int32_t close)
{
    return {date, close - 2, close + 5, close - 6, close, 1000 + close % 97, 300 + close % 13, 0};
}

inline std::vector<uint8_t> body(const std::vector<Bar>& bars, bool withPosition = false)
{
    return klineAnswerBody(bars, withPosition);
}

// A minute-bar date as it travels: day of the month, hour and minute in bits 0-15.
inline int32_t at(int32_t yyyymmdd, int32_t hhmm)
{
    return KLineHistory::packedMinute(yyyymmdd, hhmm) & 0xFFFF;
}

}  // namespace KLineAnswerFixtures
