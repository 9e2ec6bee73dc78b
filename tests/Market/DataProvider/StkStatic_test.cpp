/*
 * Checks limit-price widths: 1234567 with two digits fits whole for type 0 but is cut to seven
 * characters for type 1.
 */
#include "Market/DataProvider/StkStatic.h"

#include <gtest/gtest.h>

namespace {

TEST(StkStatic, LimitPricesTakeTheWidthOfTheRecordsOwnKind)
{
    StkStatic s;
    s.bit = 2;
    s.stopprice = 1234567;
    s.stopfall = 1234567;
    s.type = 0;
    EXPECT_EQ(s.getStopPriceString(), "12345.67");
    s.type = 1;
    EXPECT_EQ(s.getStopPriceString(), "12345.6");
    EXPECT_EQ(s.getStopFallString(), "12345.6");
}

}  // namespace
