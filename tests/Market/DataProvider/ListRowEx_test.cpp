/*
 * Fills three list row types with the same raw prices and checks where their texts and colours
 * agree and where they part. The helper template sets only fields that the three types share, so
 * one case can run through all of them. The later tests cover price width, the colours of period
 * changes and the Level-2 columns.
 */
#include "Market/DataProvider/Level2StockList.h"
#include "Market/DataProvider/PlantListEx.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/StockListEx.h"

#include <gtest/gtest.h>

namespace {

// Works for any row type with these fields. The two digits set here make a raw 1100 read as 11.00.
template <typename Row> Row row(int32_t newprice, int32_t lastclose, int32_t high, int32_t low)
{
    Row r;
    r.bit = 2;
    r.type = 1;
    r.newprice = newprice;
    r.lastcloseprice = lastclose;
    r.highprice = high;
    r.lowprice = low;
    return r;
}

TEST(ListRowEx, ChangeAmplitudeAndChangeTexts)
{
    struct Case {
        int32_t newprice, lastclose, high, low;
        const char* zf;
        const char* stockZff;
        const char* plantZff;
        const char* zd;
    };
    // The amplitude is divided by the low, not by the last close: (1010 - 990) / 990 = 2.02%. With
    // the low above the high, (1000 - 1100) / 1100 gives -9.09 in a stock row, while the plant and
    // Level-2 rows show it without the sign.
    const Case cases[] = {
        {0, 1000, 0, 0, "--", "--", "--", "--"},                     // untraded
        {1000, 1000, 1010, 990, "0.00", "2.02", "2.02", "0.00"},     // unchanged
        {1100, 1000, 1000, 1100, "10.00", "-9.09", "9.09", "1.00"},  // a low above the high
        {950, 1000, 960, 0, "-5.00", "--", "--", "-0.50"},           // no low to divide by
        {-5, 1000, 0, 0, "--", "--", "--", "--"},                    // a garbled price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newprice);
        auto stock = row<StockListEx>(c.newprice, c.lastclose, c.high, c.low);
        auto plant = row<PlantListEx>(c.newprice, c.lastclose, c.high, c.low);
        auto level2 = row<Level2StockList>(c.newprice, c.lastclose, c.high, c.low);
        EXPECT_EQ(stock.getZFString(), c.zf);
        EXPECT_EQ(plant.getZFString(), c.zf);
        EXPECT_EQ(stock.getZFFString(), c.stockZff);
        EXPECT_EQ(plant.getZFFString(), c.plantZff);
        EXPECT_EQ(level2.getZFFString(), c.plantZff);
        EXPECT_EQ(stock.getZDString(), c.zd);
        EXPECT_EQ(level2.getZDString(), c.zd);
    }
}

TEST(ListRowEx, PricesTakeTheWidthOfTheRowsOwnKind)
{
    // For type 1 the text is cut to seven characters without rounding, so 12345.67 shows as
    // 12345.6. Type 0 leaves room for the whole price.
    auto r = row<StockListEx>(1234567, 1234567, 0, 0);
    EXPECT_EQ(r.getNewPriceString(), "12345.6");
    r.type = 0;
    EXPECT_EQ(r.getNewPriceString(), "12345.67");
}

TEST(ListRowEx, OnlyAStockRowColoursItsPeriodChangesBySign)
{
    auto stock = row<StockListEx>(0, 0, 0, 0);
    auto plant = row<PlantListEx>(0, 0, 0, 0);
    // Both rows get the same values, so a difference in colour can come only from the row type.
    stock.differ7 = plant.differ7 = -250;
    stock.differ30 = plant.differ30 = 1250;
    EXPECT_EQ(stock.getDiffer7String(), "-2.50");
    EXPECT_EQ(stock.getDiffer7Color(), RecordFormat::namedColor("clrFall"));
    EXPECT_EQ(stock.getDiffer30Color(), RecordFormat::namedColor("clrRise"));
    EXPECT_EQ(plant.getDiffer7Color(), RecordFormat::namedColor("clrText"));
    EXPECT_EQ(plant.getDiffer30Color(), RecordFormat::namedColor("clrText"));
}

TEST(ListRowEx, Level2ColumnsAreThousandthsAndCounts)
{
    Level2StockList r;
    r.ddx = 1234;
    r.ddy60 = -56;
    // A day count of zero shows as --, while 12 shows as a plain number with no decimals.
    r.ddxdays = 0;
    r.ddxdayss = 12;
    EXPECT_EQ(r.getDDXString(), "1.234");
    EXPECT_EQ(r.getDDY60String(), "-0.056");
    EXPECT_EQ(r.getDDXDaysString(), "--");
    EXPECT_EQ(r.getDDXDayssString(), "12");
}

}  // namespace
