/*
 * Checks the texts and colours of a product row. Price, change and rate are compared with a
 * reference picked from two earlier prices, and the three share one colour. Volume, amount and
 * open interest have their own rules for zero, and the remaining columns keep a fixed colour.
 */
#include "Market/DataProvider/ProductListItem.h"

#include "Market/DataProvider/RecordFormat.h"

#include <gtest/gtest.h>

namespace {

UIColor named(const char* key)
{
    return RecordFormat::namedColor(key);
}

// Builds a row with just the prices that decide the change; with the default medain of 1, a price
// of 125 reads 12.5.
ProductListItem row(int32_t newprice, int32_t lastclose, int32_t ysettlement, int32_t medain = 1)
{
    ProductListItem r;
    r.medain = medain;
    r.newprice = newprice;
    r.lastclose = lastclose;
    r.ysettlement = ysettlement;
    return r;
}

// The reference is the previous settlement when the row has one, else the previous close.
TEST(ProductListItemTest, ChangeTextsAndColoursAgainstTheReference)
{
    // Close and settlement differ where both are set, so a wrong reference shows: 125 against the
    // settlement of 100 is 25.00, against the close of 90 it would be 38.89. A price of -5 has no
    // change texts but still shows its price in the falling colour.
    const struct {
        ProductListItem r;
        const char *zf, *zd, *price;
        const char* colour;
    } cases[] = {
        {row(0, 100, 90), "--", "--", "--", "clrPlane"},
        {row(100, 100, 0), "0.00", "0.00", "10.0", "clrPlane"},
        {row(125, 90, 100), "25.00", "2.5", "12.5", "clrRise"},
        {row(75, 110, 100), "-25.00", "-2.5", "7.5", "clrFall"},
        {row(125, 100, 0), "25.00", "2.5", "12.5", "clrRise"},
        {row(-5, 100, 0), "--", "--", "-0.5", "clrFall"},
    };
    for (auto c : cases) {
        EXPECT_EQ(c.r.getZFString(), c.zf) << c.r.newprice;
        EXPECT_EQ(c.r.getZDString(), c.zd) << c.r.newprice;
        EXPECT_EQ(c.r.getNewPriceString(), c.price) << c.r.newprice;
        EXPECT_EQ(c.r.getNewPriceColor(), named(c.colour)) << c.r.newprice;
        EXPECT_EQ(c.r.getZFColor(), named(c.colour));
        EXPECT_EQ(c.r.getZDColor(), named(c.colour));
    }
}

TEST(ProductListItemTest, VolumesAndOpenInterest)
{
    ProductListItem r;
    // A fresh row: zero volume gives dashes, while zero amount and open interest give an empty
    // text.
    EXPECT_EQ(r.getVolumeString(), "--");
    EXPECT_EQ(r.getAmountString(), "");
    EXPECT_EQ(r.getPositionString(), "");
    r.volume = 123456;
    r.amount = 98765;
    r.position = 1500;
    r.yposition = 1600;
    // Volumes from ten thousands on are rounded, not cut: 12.3456 becomes 12.35.
    EXPECT_EQ(r.getVolumeString(), "12.35万");
    EXPECT_EQ(r.getAmountString(), "98765");
    EXPECT_EQ(r.getDayDiffString(), "");
    // The day's difference is position less yposition, here 1500 - 1600, so the colour is the
    // falling one.
    EXPECT_EQ(r.getDayDiffColor(), named("clrFall"));
    r.yposition = 1400;
    EXPECT_EQ(r.getDayDiffString(), "100");
    EXPECT_EQ(r.getDayDiffColor(), named("clrRise"));
}

TEST(ProductListItemTest, FixedColours)
{
    // A rising row, so a column that followed the price would show clrRise here and fail.
    const ProductListItem r = row(125, 100, 0);
    EXPECT_EQ(r.getProductCodeColror(), named("clrText"));
    EXPECT_EQ(r.getProductNameColor(), named("clrDarkYellowText"));
    EXPECT_EQ(r.getLastCloseColor(), named("clrPlane"));
    EXPECT_EQ(r.getYSettlementColor(), named("clrPlane"));
    EXPECT_EQ(r.getPositionColor(), named("clrPlane"));
    EXPECT_EQ(r.getVolumeColor(), named("clrVol"));
    EXPECT_EQ(r.getAmountColor(), named("clrAmount"));
}

}  // namespace
