#include "Market/DataProvider/Level2DayItems.h"

#include "Market/DataProvider/RecordFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The three DD series show three decimals within six characters; a missing value (0) shows
// nothing, and the text is formatted again on every call, so a changed value is never stale.
TEST(Level2DayItems, DDValuesShowThreeDecimalsAndFollowTheirValue)
{
    DDXItem ddx;
    DDYItem ddy;
    DDZItem ddz;
    ddx.ddxvalue = -32.768f;
    ddy.ddyvalue = 1.5f;
    ddz.ddzvalue = 123.456f;
    EXPECT_EQ(ddx.getDDXValueString(), "-32.76");
    EXPECT_EQ(ddy.getDDYValueString(), "1.500");
    EXPECT_EQ(ddz.getDDZValueString(), "123.45");
    ddx.ddxvalue = 0;
    EXPECT_EQ(ddx.getDDXValueString(), "");
    EXPECT_EQ(ddx.strddxvalue, "");
    const UIColor text = RecordFormat::namedColor("clrText");
    EXPECT_EQ(ddx.getDDXValueColor(), text);
    EXPECT_EQ(ddy.getDDYValueColor(), text);
    EXPECT_EQ(ddz.getDDZValueColor(), text);
}

// The capital line keeps only the whole part of its value, shown as a two-digit price; a value
// that is no number shows as missing.
TEST(Level2DayItems, CapitalLineShowsItsWholePartAsAPrice)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {50.0f, "0.50"},
        {1234.9f, "12.34"},
        {-7.9f, "-0.07"},
        {0.4f, "--"},
        {std::numeric_limits<float>::quiet_NaN(), "--"},
    };
    for (const Case& c : cases) {
        CapitalLineItem item;
        item.value = c.value;
        EXPECT_EQ(item.getValueString(), c.text) << c.value;
        EXPECT_EQ(item.strvalue, c.text) << c.value;
    }
}

TEST(Level2DayItems, DatesShowWholeOrAsMissing)
{
    DDXItem day;
    day.date = 20240105;
    EXPECT_EQ(day.getDateString(), "20240105");
    day.date = 0;
    EXPECT_EQ(day.getDateString(), "--");
    EXPECT_EQ(day.getDateColor(), RecordFormat::namedColor("clrText"));
}

}  // namespace
