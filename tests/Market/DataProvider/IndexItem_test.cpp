/*
 * Runs an index quote through its price, change and rate texts and its three colours, from a table
 * of price, previous close and decimal digits. The rate carries no sign: 304012 against 305246 is
 * a change of -12.34 but a rate of 0.40%, and only the colour tells that it fell.
 */
#include "Market/DataProvider/IndexItem.h"

#include "Market/DataProvider/RecordFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(IndexItem, TheChangeKeepsItsSignAndTheRateLeavesItToTheColour)
{
    // A price of 0 shows -- in all three texts and takes the flat colour, although the close is
    // known.
    const struct {
        int32_t price, close, bit;
        const char *value, *change, *rate, *colour;
    } cases[] = {
        {304012, 305246, 2, "3040.12", "-12.34", "0.40%", "clrFall"},
        {305358, 305246, 2, "3053.58", "1.12", "0.04%", "clrRise"},
        {305246, 305246, 2, "3052.46", "0.00", "0.00%", "clrPlane"},
        {0, 305246, 2, "--", "--", "--", "clrPlane"},
        {10321, 10000, 3, "10.321", "0.321", "3.21%", "clrRise"},
    };
    for (const auto& c : cases) {
        IndexItem item;
        item.price = c.price;
        item.closeprice = c.close;
        item.bit = c.bit;
        EXPECT_EQ(item.getPriceString(), c.value) << c.price;
        EXPECT_EQ(item.getZDString(), c.change) << c.price;
        EXPECT_EQ(item.getZFString(), c.rate) << c.price;
        const UIColor colour = RecordFormat::namedColor(c.colour);
        EXPECT_EQ(item.getPriceColor(), colour) << c.price;
        EXPECT_EQ(item.getZFColor(), colour) << c.price;
        EXPECT_EQ(item.getZDColor(), colour) << c.price;
    }
}

}  // namespace
