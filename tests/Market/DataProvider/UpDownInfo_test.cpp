/*
 * Checks the display texts of a market breadth record: a count left at its default reads as
 * dashes, averages are in hundredths, and an amount of 185000 is shown scaled as 18.50 while 9999
 * stays whole.
 */
#include "Market/DataProvider/UpDownInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(UpDownInfo, CountsOfNoneShowDashesAndAveragesTwoDigits)
{
    UpDownInfo breadth;
    breadth.uprise = 612;
    breadth.ave = 1234;
    breadth.qave = 98765;
    breadth.marketamount = 185000;
    breadth.qmarketamount = 9999;
    EXPECT_EQ(breadth.getUpRiseString(), "612");
    EXPECT_EQ(breadth.getPinString(), "--");
    EXPECT_EQ(breadth.getDownFallString(), "--");
    EXPECT_EQ(breadth.getAveString(), "12.34");
    EXPECT_EQ(breadth.getQAveString(), "987.65");
    EXPECT_EQ(breadth.getMarketAmountString(), "18.50");
    EXPECT_EQ(breadth.getQMarketAmountString(), "9999");
}

}  // namespace
