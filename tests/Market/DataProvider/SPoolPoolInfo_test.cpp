/*
 * Checks the texts and colours of a pool membership and of a member row, both filled by hand and
 * read through their accessors. Dates and prices come from packed or scaled integers.
 */
#include "Market/DataProvider/SPoolPoolInfo.h"

#include "Market/DataProvider/RecordFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(SPoolPoolInfo, AMembershipShowsItsEntryTimeInDarkRedAndNoPrice)
{
    SPoolPoolInfoSubItem sub;
    // Minute, hour, day, month and year start at bits 0, 6, 11, 16 and 20; the expected text
    // leaves out the year.
    sub.in_time = 30 | 9 << 6 | 5 << 11 | 3 << 16 | 2012 << 20;
    sub.in_price = 166000;
    EXPECT_EQ(sub.getInPoolTimeString(), "03/05 09:30");
    EXPECT_EQ(sub.getInPoolPriceString(), "");
    const UIColor red{147.0f / 255.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(sub.getInPoolTimeColor(), red);
    EXPECT_EQ(sub.getInPoolPriceColor(), red);
}

TEST(SPoolPoolInfo, AMemberShowsItsHighAgainstThePreviousClose)
{
    SPoolPoolInfoItem item;
    item.nType = 3;
    item.median = 2;
    item.lastclose = 1085;
    item.highprice = 1102;
    EXPECT_EQ(item.getHighPriceString(), "11.02");
    EXPECT_EQ(item.getHighPriceColor(), RecordFormat::namedColor("clrRise"));
    item.highprice = 1085;
    EXPECT_EQ(item.getHighPriceColor(), RecordFormat::namedColor("clrPlane"));
    EXPECT_EQ(item.getNameColor(), RecordFormat::namedColor("clrText"));
    EXPECT_EQ(item.getCodeColor(), RecordFormat::namedColor("clrText"));
}

}  // namespace
