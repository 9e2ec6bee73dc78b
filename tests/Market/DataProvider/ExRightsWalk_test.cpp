/*
 * Checks writeExRightsPrices, which fills the er prices of bars from dated records, and
 * exRightsApply, which tells whether that is to be done. The helpers build flat-priced bars and
 * records from short lists, and adjustedCloses reads the result back. The mode decides which
 * record a bar takes.
 */
#include "Market/DataProvider/KLine/ExRightsWalk.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

KLineArray barsOn(std::initializer_list<int32_t> dates, int32_t price = 1000)
{
    KLineArray bars;
    for (int32_t date : dates) {
        KLineItem bar;
        bar.date = date;
        bar.open = bar.high = bar.low = bar.close = price;
        bars.push_back(bar);
    }
    // Linked in a second pass, because push_back may move earlier bars and leave pointers to them
    // dangling.
    for (size_t i = 1; i < bars.size(); ++i)
        bars[i].preKItem = &bars[i - 1];
    return bars;
}

std::vector<std::shared_ptr<stockERListItem>> records(
    std::initializer_list<std::tuple<int32_t, int32_t, int32_t>> entries)
{
    std::vector<std::shared_ptr<stockERListItem>> list;
    for (const auto& [date, mutiplier, addnumber] : entries) {
        auto record = std::make_shared<stockERListItem>();
        record->date = date;
        record->mutiplier = mutiplier;
        record->addnumber = addnumber;
        list.push_back(record);
    }
    return list;
}

std::vector<int32_t> adjustedCloses(const KLineArray& bars)
{
    std::vector<int32_t> closes;
    for (const KLineItem& bar : bars)
        closes.push_back(bar.erclose);
    return closes;
}

constexpr int32_t kForward = 0, kBackward = 1, kUnadjusted = 2;

}  // namespace

// 9000 scales 1000 to 900; the -50 then lowers that by no more than 1, not by 50, and the result
// is cut to 899.
TEST(ExRightsWalk, ScalesThenAddsInSinglePrecisionAndTruncates)
{
    KLineArray bars = barsOn({20200102});
    writeExRightsPrices(bars, records({{20200105, 9000, -50}}), kForward);
    EXPECT_EQ(bars[0].eropen, 899);
    EXPECT_EQ(bars[0].erhigh, 899);
    EXPECT_EQ(bars[0].erlow, 899);
    EXPECT_EQ(bars[0].erclose, 899);
}

TEST(ExRightsWalk, EachBarTakesTheRecordOfItsModeWhateverOrderTheRecordsCameIn)
{
    struct Case {
        const char* what;
        int32_t mode;
        std::vector<std::shared_ptr<stockERListItem>> list;
        std::vector<int32_t> closes;
    };
    // Records given newest first, as an answer may list them.
    const auto unsorted = records({{20200110, 5000, 0}, {20200105, 9000, 0}});
    // Forward, the bar of the 4th takes the record of the 5th (900), the bar of the 6th that of
    // the 10th (500), and the bar of the 11th finds none and keeps 1000. Backward, the same bars
    // give 1000, 900 and 500.
    const Case cases[] = {
        {"forward: the earliest record after the bar", kForward, unsorted, {900, 500, 1000}},
        {"backward: the latest record on or before the bar", kBackward, unsorted, {1000, 900, 500}},
        {"no records", kForward, {}, {1000, 1000, 1000}},
        {"no records", kBackward, {}, {1000, 1000, 1000}},
        {"backward, every record after the newest bar", kBackward, records({{20200201, 5000, 0}}),
            {1000, 1000, 1000}},
        {"forward, every record before the oldest bar", kForward, records({{20191231, 5000, 0}}),
            {1000, 1000, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New bars for each case, since the walk writes into them.
        KLineArray bars = barsOn({20200104, 20200106, 20200111});
        writeExRightsPrices(bars, c.list, c.mode);
        EXPECT_EQ(adjustedCloses(bars), c.closes);
    }
}

TEST(ExRightsWalk, ARecordOnABarsOwnDateAppliesForwardOnlyWhenFoundBySearchingOn)
{
    // Positioned on the record dated with the oldest bar, the walk moves on to the next one.
    KLineArray bars = barsOn({20200105, 20200107});
    // The first bar passes over the 9000 record of its own date, which would give 900, and takes
    // 5000 like the second.
    writeExRightsPrices(bars, records({{20200105, 9000, 0}, {20200108, 5000, 0}}), kForward);
    EXPECT_EQ(adjustedCloses(bars), (std::vector<int32_t>{500, 500}));
}

TEST(ExRightsWalk, UnadjustedOrUnknownModesWriteNothing)
{
    for (int32_t mode : {kUnadjusted, 5, -1}) {
        KLineArray bars = barsOn({20200104, 20200106});
        // The 7 must survive and the other bar stay at 0; copying the plain price would give 1000.
        bars[0].erclose = 7;
        writeExRightsPrices(bars, records({{20200110, 5000, 0}}), mode);
        EXPECT_EQ(adjustedCloses(bars), (std::vector<int32_t>{7, 0}));
    }
}

TEST(ExRightsWalk, AppliesOnlyToStockDayBarsInAnAdjustingMode)
{
    EXPECT_TRUE(exRightsApply(7, kForward, 1));
    EXPECT_TRUE(exRightsApply(7, kBackward, 3));
    // Each refused call differs from the accepted (7, kForward, 1) in one argument, so each
    // condition is tested alone.
    EXPECT_FALSE(exRightsApply(7, kUnadjusted, 1));
    EXPECT_FALSE(exRightsApply(8, kForward, 1));
    EXPECT_FALSE(exRightsApply(2, kForward, 1));
    EXPECT_FALSE(exRightsApply(7, kForward, 0));
    EXPECT_FALSE(exRightsApply(7, kForward, 8));
}
