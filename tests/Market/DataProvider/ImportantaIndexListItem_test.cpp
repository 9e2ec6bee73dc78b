/*
 * Checks that an index row's raw integers become texts with each column's own decimals, that a
 * zero sample count shows nothing, and that the caller picks the sample price's decimals.
 */
#include "Market/DataProvider/ImportantaIndexListItem.h"

#include <gtest/gtest.h>

namespace {

TEST(ImportantaIndexListItem, FiguresTakeTheirScaleAndWidth)
{
    ImportantaIndexListItem row;
    row.percent = 1234;    // ten-thousandths
    row.PERadio = 15;      // whole
    row.amount = 1234567;  // hundredths
    row.samplePrice = 306120;
    row.nSampleStkNum = 0;
    EXPECT_EQ(row.getPercentString(), "12.34");
    EXPECT_EQ(row.getPERadioString(), "15");
    EXPECT_EQ(row.getAmountString(), "12345.67");
    EXPECT_EQ(row.getSamplePriceString(2), "3061.20");
    EXPECT_EQ(row.getSamplePriceString(3), "306.120");
    EXPECT_EQ(row.getSampleStkNumString(), "");
}

}  // namespace
