#include "quote-server/answers/KLineHistory.h"
#include "quote-server/answers/Level2Figures.h"
#include "quote-server/answers/PlausibleMarket.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Security = PlausibleMarket::Security;
using Bar = KLineHistory::Bar;

constexpr int32_t kBeforeTheOpen = 920;
constexpr int kDayCycle = 7;
constexpr int kFiveMinuteCycle = 2;

const PlausibleMarket& marketBeforeTheOpen()
{
    static const PlausibleMarket market({.clock = kBeforeTheOpen});
    return market;
}

// The minute of a packed minute bar's date, as HHMM.
int32_t timeOf(const Bar& bar)
{
    return (bar.date >> 6 & 0x1F) * 100 + (bar.date & 0x3F);
}

}  // namespace

// Before the open the trading day has no bar yet: the day bars end with the day before, closing
// at the previous close, and every bar is a traded one (no price or volume of 0).
TEST(MarketBeforeTheOpen, DayBarsEndWithTheDayBefore)
{
    for (const Security& security : marketBeforeTheOpen().securities()) {
        SCOPED_TRACE(security.code);
        const std::vector<Bar> bars = KLineHistory::bars(security, kDayCycle);
        ASSERT_FALSE(bars.empty());
        EXPECT_LT(bars.back().date, KLineHistory::kTradingDay);
        EXPECT_EQ(bars.back().close, security.lastclose);
        for (const Bar& bar : bars) {
            ASSERT_GT(bar.low, 0) << bar.date;
            ASSERT_GT(bar.volume, 0) << bar.date;
        }
    }
}

// The minute bars of the earlier days cover their whole sessions, up to the close, though the
// trading day has no minute yet.
TEST(MarketBeforeTheOpen, MinuteBarsAreWholeEarlierDays)
{
    const Security& share = *marketBeforeTheOpen().findShare("SH600000");
    const std::vector<Bar> bars = KLineHistory::bars(share, kFiveMinuteCycle);
    ASSERT_FALSE(bars.empty());
    std::set<int32_t> times;
    for (const Bar& bar : bars) {
        times.insert(timeOf(bar));
        ASSERT_GT(bar.low, 0);
    }
    EXPECT_EQ(timeOf(bars.back()), PlausibleMarket::kClose);
    EXPECT_EQ(*times.begin(), 935);
    EXPECT_EQ(times.size(), 48u);  // a day of five-minute periods
}

// The Level-2 figures of a day without a trade are empty, and their day totals and order shares
// 0.
TEST(MarketBeforeTheOpen, Level2FiguresHaveNoMinute)
{
    for (const Security& security : marketBeforeTheOpen().securities()) {
        SCOPED_TRACE(security.code);
        EXPECT_TRUE(Level2Figures::buySellVolumes(security).empty());
        EXPECT_TRUE(Level2Figures::largeTrades(security).empty());
        EXPECT_TRUE(Level2Figures::orderDifference(security).empty());
        const Level2Figures::BuySell totals = Level2Figures::dayTotals(security);
        EXPECT_EQ(totals.buy, 0);
        EXPECT_EQ(totals.sell, 0);
        EXPECT_EQ(Level2Figures::dayDDX(security), 0);
        for (const int16_t share : Level2Figures::shares(security))
            EXPECT_EQ(share, 0);
    }
}
