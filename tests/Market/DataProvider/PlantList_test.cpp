/*
 * Checks the texts and colours a sector row derives from its latest, previous close, high and low
 * prices, all integers scaled by the row's digits.
 */
#include "Market/DataProvider/PlantList.h"

#include "Market/DataProvider/RecordFormat.h"

#include <gtest/gtest.h>

namespace {

// A sector row shows the change rate without sign and the change with it.
TEST(PlantListRecord, ChangeTextsOfAnUntradedAnUnchangedAFallingAndARisingRow)
{
    // 950 against 1000 is 50 lower: 5.00 percent, and -0.50 at two digits. A price of 0 means no
    // trade and is not taken as a fall of 100 percent.
    const struct {
        int32_t price, close;
        const char *zf, *zd;
    } cases[] = {
        {0, 1000, "", "--"},
        {1000, 1000, "0.00", "0.00"},
        {950, 1000, "5.00", "-0.50"},
        {1100, 1000, "10.00", "1.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        PlantList r;
        r.bit = 2;
        r.newprice = c.price;
        r.lastcloseprice = c.close;
        EXPECT_EQ(r.getZFString(), c.zf);
        EXPECT_EQ(r.getZDString(), c.zd);
    }
}

TEST(PlantListRecord, PricesTakeTheNarrowWidthAndTheRowsDigits)
{
    PlantList r;
    r.bit = 3;
    r.newprice = 1234567;
    r.lastcloseprice = 1200000;
    r.highprice = 1250000;
    r.lowprice = 1190000;
    EXPECT_EQ(r.getNewPriceString(), "1234.56");
    // The range of the day is divided by the low, 60000 / 1190000; dividing by the previous close
    // would give 5.00.
    EXPECT_EQ(r.getZFFString(), "5.04");
    EXPECT_EQ(r.getHighColor(), RecordFormat::namedColor("clrRise"));
    EXPECT_EQ(r.getLowPriceColor(), RecordFormat::namedColor("clrFall"));
    EXPECT_EQ(r.getLaseClosePriceColor(), RecordFormat::namedColor("clrPlane"));
}

}  // namespace
