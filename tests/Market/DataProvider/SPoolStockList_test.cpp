/*
 * Checks how a stock-pool list row turns its raw integers into texts and colours. A helper builds
 * a row from three prices, and tables run the change, the gain and the entry time through the
 * accessors. The change refers to the previous close, while the gain prefers the entry price.
 * Prices are scaled by the row's digit count, so 170250 reads 1702.50 with two digits and 170.250
 * with three.
 */
#include "Market/DataProvider/SPoolStockList.h"

#include "Market/DataProvider/RecordFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SPoolStockListItem item(int32_t lastclose, int32_t newprice, int32_t inPrice)
{
    SPoolStockListItem row;
    row.nType = 3;
    row.median = 2;
    row.lastclose = lastclose;
    row.newprice = newprice;
    row.in_price = inPrice;
    return row;
}

TEST(SPoolStockListItem, TheChangeIsMeasuredAgainstThePreviousClose)
{
    struct Case {
        int32_t lastclose, newprice;
        std::string text;
        const char* color;
    };
    // 1100 against 1000 gives 10.00 and 950 gives -5.00, without a percent sign. A new price of 0
    // counts as missing, so it reads as dashes in the plane colour and not as a fall of 100
    // percent.
    const Case cases[] = {
        {1000, 0, "--", "clrPlane"}, {1000, 1000, "0.00", "clrPlane"},
        {1000, 1100, "10.00", "clrRise"}, {1000, 950, "-5.00", "clrFall"},
        {0, 950, "--", "clrRise"},  // no reference: a ratio of 0
    };
    for (const Case& c : cases) {
        SPoolStockListItem row = item(c.lastclose, c.newprice, 0);
        EXPECT_EQ(row.getZFString(), c.text) << c.lastclose << " " << c.newprice;
        // The accessor also leaves its text in the row's own field.
        EXPECT_EQ(row.strzf, c.text);
        EXPECT_EQ(row.getZFColor(), RecordFormat::namedColor(c.color))
            << c.lastclose << " " << c.newprice;
    }
}

TEST(SPoolStockListItem, TheGainIsMeasuredAgainstTheEntryPriceOrElseThePreviousClose)
{
    struct Case {
        int32_t lastclose, newprice, inPrice;
        std::string text;
        const char* color;
    };
    // An entry price of 0 or below counts as none, so -5 falls back to the close: (1100 - 1200) /
    // 1200 is -8.33. A missing new price gives an empty text here, not the dashes of the change.
    const Case cases[] = {
        {1000, 1100, 1000, "10.00", "clrRise"},
        {1000, 1100, 1200, "-8.33", "clrFall"},
        {1000, 1100, 0, "10.00", "clrRise"},  // no entry price: against the previous close
        {1200, 1100, -5, "-8.33", "clrFall"},
        {1000, 1100, 1100, "0.00", "clrPlane"},
        {1000, 0, 1100, "", "clrPlane"},
    };
    for (const Case& c : cases) {
        SPoolStockListItem row = item(c.lastclose, c.newprice, c.inPrice);
        EXPECT_EQ(row.getSYString(), c.text) << c.inPrice;
        EXPECT_EQ(row.getSYColor(), RecordFormat::namedColor(c.color)) << c.inPrice;
    }
}

TEST(SPoolStockListItem, TheEntryTimeIsUnpackedIntoItsTexts)
{
    struct Case {
        int32_t packed;
        std::string date, time, inPool;
    };
    // Hour and year are not padded while minute, month and day take two digits, so 9:30 gives 930.
    // In -1 all bits are set: the 12 bits of the year must read 4095, with no sign leaking in.
    const Case cases[] = {
        {30 | 9 << 6 | 5 << 11 | 3 << 16 | 2012 << 20, "20120305", "930", "03/05 09:30"},
        {2 | 14 << 6 | 28 << 11 | 12 << 16 | 2011 << 20, "20111228", "1402", "12/28 14:02"},
        {0, "00000", "000", "00/00 00:00"},
        {-1, "40951531", "3163", "15/31 31:63"},  // every field at its widest
    };
    for (const Case& c : cases) {
        SPoolStockListItem row;
        row.in_time = c.packed;
        EXPECT_EQ(row.getDateString(), c.date) << c.packed;
        EXPECT_EQ(row.getTimeString(), c.time) << c.packed;
        EXPECT_EQ(row.getInPoolTimeString(), c.inPool) << c.packed;
        EXPECT_EQ(row.strinpooltime, c.inPool);
    }
}

TEST(SPoolStockListItem, PriceFieldsTakeTheWidthOfTheTypeAndTheirDigits)
{
    SPoolStockListItem row = item(168800, 170250, 166000);
    row.stopprice = 185680;
    row.stopfall = 151920;
    row.yposition = 26000;
    row.totalequity = 169012;
    EXPECT_EQ(row.getLastCloseString(), "1688.00");
    EXPECT_EQ(row.getNewPriceString(), "1702.50");
    EXPECT_EQ(row.getStopPriceString(), "1856.80");
    EXPECT_EQ(row.getStopFallString(), "1519.20");
    EXPECT_EQ(row.getTotalEquityString(), "1690.12");
    EXPECT_EQ(row.getInPoolPriceString(), "1660.00");
    EXPECT_EQ(row.getYPositionString(), "2.60万");
    EXPECT_EQ(row.getStopPriceColor(), RecordFormat::namedColor("clrRise"));
    EXPECT_EQ(row.getStopFallColor(), RecordFormat::namedColor("clrFall"));
    EXPECT_EQ(row.getNewPriceColor(), RecordFormat::namedColor("clrRise"));
    EXPECT_EQ(row.getNameColor(), RecordFormat::namedColor("clrDarkYellowText"));
    EXPECT_EQ(row.getYPositionColor(), RecordFormat::namedColor("clrVol"));
    EXPECT_EQ(row.getInPoolPriceColor(), RecordFormat::namedColor("clrWhiteText"));
    row.median = 3;
    row.nType = 0;
    EXPECT_EQ(row.getNewPriceString(), "170.250");
    row.newprice = 0;
    EXPECT_EQ(row.getNewPriceString(), "--");
}

}  // namespace
