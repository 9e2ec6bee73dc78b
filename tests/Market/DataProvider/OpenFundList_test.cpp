/*
 * Checks how two kinds of open fund row turn scaled integers into text and colour. A row's bit
 * says how many digits of its values are decimals, and the value, previous value and cumulative
 * figures all go through it. The two kinds differ in width and in how they write a date, so each
 * has its own cases.
 */
#include "Market/DataProvider/OpenFundList.h"

#include "Market/DataProvider/RecordFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The gain is measured against one unit of net value at the row's digits.
TEST(OpenFundListStock, TheGainIsMeasuredAgainstOneUnitOfNetValue)
{
    struct Case {
        int32_t bit, value;
        const char* valueText;
        const char* gain;
        const char* colour;
    };
    // One unit is 10 to the power of bit: 12345 at 4 digits is 2345 above 10000, hence 23.45.
    // Negative digits count as none, so 3 at -3 is measured against 1. A value of zero or less has
    // no gain text, yet -5 still takes the falling colour.
    const Case cases[] = {
        {4, 12345, "1.2345", "23.45", "clrRise"}, {4, 10000, "1.0000", "--", "clrPlane"},
        {4, 9000, "0.9000", "-10.00", "clrFall"}, {4, 0, "--", "--", "clrPlane"},
        {4, -5, "-0.0005", "--", "clrFall"}, {3, 1234, "1.234", "23.40", "clrRise"},
        {0, 2, "2", "100.00", "clrRise"}, {-3, 3, "3", "200.00", "clrRise"},
        {12, 2000000000, "2.000000", "100.00", "clrRise"},  // digits beyond nine count as nine
    };
    for (const Case& c : cases) {
        OpenFundList_Stock row;
        row.bit = c.bit;
        row.value = c.value;
        EXPECT_EQ(row.getValueString(), c.valueText) << c.bit << " " << c.value;
        EXPECT_EQ(row.getZFString(), c.gain) << c.bit << " " << c.value;
        EXPECT_EQ(row.getZFColor(), RecordFormat::namedColor(c.colour)) << c.bit << " " << c.value;
    }
}

TEST(OpenFundListStock, DatesDropTheCenturyAndValuesShareTheRowsDigits)
{
    struct Case {
        int32_t date;
        const char* text;
    };
    // The first two characters are dropped whatever the length: 123 leaves 3 and 7 leaves nothing.
    // Zero and negative dates give dashes instead.
    for (const Case& c :
        {Case{20110315, "110315"}, Case{0, "--"}, Case{-1, "--"}, Case{7, ""}, Case{123, "3"}}) {
        OpenFundList_Stock row;
        row.date = c.date;
        EXPECT_EQ(row.getDateString(), c.text) << c.date;
    }
    OpenFundList_Stock row;
    row.bit = 4;
    row.lastvalue = 12001;
    row.numvalue = 251234;
    EXPECT_EQ(row.getlastValueString(), "1.2001");
    EXPECT_EQ(row.getNumValueString(), "25.1234");
    EXPECT_EQ(row.getNameColor(), RecordFormat::namedColor("clrDarkYellowText"));
}

TEST(OpenFundListMemory, ValuesAreFiveCharactersWideAndDatesWhole)
{
    OpenFundList_Memory row;
    row.bit = 4;
    row.value = 12876;
    row.lastvalue = 31250;
    row.numvalue = 0;
    row.vvalue = 30870;
    row.date = 20110315;
    // Cut to width, not rounded: 1.2876 becomes 1.287.
    EXPECT_EQ(row.getValueString(), "1.287");
    EXPECT_EQ(row.getLastValueString(), "3.125");
    EXPECT_EQ(row.getNumValueString(), "--");
    EXPECT_EQ(row.getVValueString(), "3.087");
    EXPECT_EQ(row.getDateString(), "20110315");
    row.date = 0;
    EXPECT_EQ(row.getDateString(), "--");
}

}  // namespace
