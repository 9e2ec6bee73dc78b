/*
 * Checks the stock-list record in two roles: as a row that turns raw integers into column texts
 * and colours, and as an operand of compareSortKey. Rows are filled by hand; the row helper fixes
 * two digits, a high of 1100 and a low of 1000, so its callers choose only price and close.
 * Sorting is driven by a table from sort id to a setter for the field behind it.
 */
#include "Market/DataProvider/StockList.h"

#include "Market/DataProvider/RecordFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

StockList row(int32_t price, int32_t close)
{
    StockList r;
    r.bit = 2;
    r.newprice = price;
    r.lastcloseprice = close;
    r.highprice = 1100;
    r.lowprice = 1000;
    return r;
}

TEST(StockListRecord, ChangeTextsOfAnUntradedAnUnchangedAFallingAndARisingRow)
{
    // The rate keeps its sign but the difference does not: 950 against 1000 gives -5.00 and 0.50.
    // A price of 0 is missing and gives dashes.
    const struct {
        int32_t price, close;
        const char *zf, *zd;
    } cases[] = {
        {0, 1000, "--", "--"},
        {1000, 1000, "0.00", "0.00"},
        {12345, 12345, "0.00", "0.00"},
        {950, 1000, "-5.00", "0.50"},
        {1100, 1000, "10.00", "1.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        StockList r = row(c.price, c.close);
        EXPECT_EQ(r.getZFString(), c.zf);
        EXPECT_EQ(r.getZDString(), c.zd);
    }
    // The difference has no sign of its own, so its colour must carry the direction.
    StockList falling = row(950, 1000);
    EXPECT_EQ(falling.getZFColor(), RecordFormat::namedColor("clrFall"));
    EXPECT_EQ(falling.getZDColor(), falling.getZFColor());
}

TEST(StockListRecord, TheAmplitudeNeedsAHighAndALow)
{
    StockList r = row(1050, 1000);
    // (1100 - 1000) / 1000 is 10.00; the new price of 1050 plays no part.
    EXPECT_EQ(r.getZFFString(), "10.00");
    r.lowprice = 0;
    EXPECT_EQ(r.getZFFString(), "--");
    r.highprice = 0;
    r.lowprice = 1000;
    EXPECT_EQ(r.getZFFString(), "--");
}

TEST(StockListRecord, ColumnTextsAndColours)
{
    StockList r = row(1050, 1000);
    r.vol = 123456;
    r.sellvol = 23456;
    r.ratio = 156;
    r.hs = 345;
    r.speedUp = -12;
    // A value of 0 takes the white text colour, not the plane colour of a flat price.
    r.wb = 0;
    r.syRatio = 4000000;  // 40000.00, beyond 16 bits
    r.sjRatio = 12345;
    r.ddx = -1234;
    r.ddxRedNum = 3;
    r.zf30day = 250;
    EXPECT_EQ(r.getNewPriceString(), "10.50");
    EXPECT_EQ(r.getVolString(), "12.35万");
    // Derived as 123456 - 23456, or 100000.
    EXPECT_EQ(r.getBuyVolString(), "10.00万");
    EXPECT_EQ(r.getVolRatioString(), "1.56");
    EXPECT_EQ(r.getHSString(), "3.45");
    EXPECT_EQ(r.getSpeedUpString(), "-0.12");
    // 40000.00 loses its decimals, while the shorter 123.45 below keeps them.
    EXPECT_EQ(r.getSYRatioString(), "40000");
    EXPECT_EQ(r.getSJRatioString(), "123.45");
    EXPECT_EQ(r.getDDXString(), "-1.234");
    EXPECT_EQ(r.getDDXRedNum(), "3");
    EXPECT_EQ(r.getDDXRedDayNum(), "0");
    EXPECT_EQ(r.getZF30DayString(), "2.50");
    EXPECT_EQ(r.getSpeedUpColor(), RecordFormat::namedColor("clrFall"));
    EXPECT_EQ(r.getWBColor(), RecordFormat::namedColor("clrWhiteText"));
    EXPECT_EQ(r.getZF30DayColor(), RecordFormat::namedColor("clrRise"));
    EXPECT_EQ(r.getNewPriceColor(), RecordFormat::namedColor("clrRise"));
    EXPECT_EQ(r.getBuyVolColor(), RecordFormat::namedColor("clrRise"));

    StockList without;  // a row whose mask lacked the valuation group
    EXPECT_EQ(without.getSYRatioString(), "");
    EXPECT_EQ(without.getSJRatioString(), "");
}

// Each local sort id against the field it orders by: the first row holds less than the second.
TEST(StockListRecord, LocalSortKeys)
{
    // Key 1 sorts by change rate, so both rows need the same close of 1000; -7 and 5 then give
    // prices of 993 and 1005.
    const std::vector<std::pair<int, std::function<void(StockList&, int)>>> keys = {
        {1,
            [](StockList& r, int v) {
                r.lastcloseprice = 1000;
                r.newprice = 1000 + v;
            }},
        {2, [](StockList& r, int v) { r.vol = v; }},
        {3, [](StockList& r, int v) { r.amount = v; }},
        {4, [](StockList& r, int v) { r.newprice = v; }},
        {5, [](StockList& r, int v) { r.zf7day = v; }},
        {6, [](StockList& r, int v) { r.hs7day = v; }},
        {7, [](StockList& r, int v) { r.zf30day = v; }},
        {8, [](StockList& r, int v) { r.hs30day = v; }},
        {9, [](StockList& r, int v) { r.code = v < 0 ? "SH000001" : "SZ399001"; }},
        {10, [](StockList& r, int v) { r.ddx = int16_t(v); }},
        {11, [](StockList& r, int v) { r.ddy = int16_t(v); }},
        {12, [](StockList& r, int v) { r.ddz = v; }},
        {13, [](StockList& r, int v) { r.ddx60 = v; }},
        {14, [](StockList& r, int v) { r.ddy60 = v; }},
        {15, [](StockList& r, int v) { r.ddxRedDayNum = int16_t(v); }},
        {16, [](StockList& r, int v) { r.ddxRedNum = int16_t(v); }},
    };
    for (const auto& [sortId, set] : keys) {
        SCOPED_TRACE(sortId);
        // Fresh rows per key leave only the field under test different, so an id mapped to another
        // field would compare equal and fail.
        StockList less, more;
        set(less, -7);
        set(more, 5);
        EXPECT_EQ(StockList::compareSortKey(less, more, sortId), -1);
        EXPECT_EQ(StockList::compareSortKey(more, less, sortId), 1);
        EXPECT_EQ(StockList::compareSortKey(more, more, sortId), 0);
    }
    StockList a, b;
    // These ids have no key and yield an empty optional, which stays distinct from the 0 of equal
    // rows.
    for (const int other : {0, -1, 17, 25})
        EXPECT_EQ(StockList::compareSortKey(a, b, other), std::nullopt) << other;

    // Volumes that differ below single precision compare equal; no close means no change ratio.
    a.vol = 1 << 24;
    // 16777217 has no exact float and rounds to 16777216.
    b.vol = (1 << 24) + 1;
    EXPECT_EQ(StockList::compareSortKey(a, b, 2), 0);
    a.newprice = 900;
    b.newprice = 1200;
    b.lastcloseprice = -5;
    // Neither row has a positive close, so the prices 900 and 1200 do not decide the order.
    EXPECT_EQ(StockList::compareSortKey(a, b, 1), 0);
}

}  // namespace
