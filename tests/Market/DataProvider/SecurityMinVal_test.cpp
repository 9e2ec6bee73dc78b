/*
 * Checks the texts and colours of a single minute value. The reference for rate and colours is the
 * settlement in the static record held by the engine, so tests install that record before building
 * points. The time text is independent of it and is kept in the point between calls.
 */
#include "Market/DataProvider/SecurityMinVal.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "support/HeldSecurity.h"

#include <gtest/gtest.h>

namespace {

using MinuteValueTexts = EngineTest;

UIColor named(const char* key)
{
    return RecordFormat::namedColor(key);
}

void holdSettlement(int32_t settlement)
{
    auto s = std::make_shared<SecurityStatic>();
    s->type = 7;
    s->median = 0;
    s->totalequity = settlement;
    s->lastclose = 1;  // never the reference of a minute value
    HeldSecurity::holdStatic(DataEngine::Instance(), s);
}

TEST_F(MinuteValueTexts, TheChangeRateHasNoSignAndTheColourGivesTheDirection)
{
    holdSettlement(4000);
    // 4100 and 3900 both lie 100 from 4000, hence the same 2.50%; only the colour tells them
    // apart. A price of 0 is missing, not a fall.
    const struct {
        int32_t price;
        const char *rate, *colour;
    } cases[] = {
        {4100, "2.50%", "clrRise"},
        {3900, "2.50%", "clrFall"},
        {4000, "0.00%", "clrPlane"},
        {0, "--", "clrPlane"},
    };
    for (const auto& c : cases) {
        SecurityMinValItem point;
        point.newprice = c.price;
        EXPECT_EQ(point.getZFString(), c.rate) << c.price;
        EXPECT_EQ(point.getZFColor(), named(c.colour)) << c.price;
        EXPECT_EQ(point.getNewPriceColor(), named(c.colour)) << c.price;
    }
    // With a null record held there is no reference, so the rate cannot be formed even though the
    // price is set.
    HeldSecurity::holdStatic(DataEngine::Instance(), nullptr);
    SecurityMinValItem point;
    point.newprice = 4100;
    EXPECT_EQ(point.getZFString(), "--");  // no settlement held
}

TEST_F(MinuteValueTexts, TheTimeSplitsBeforeItsLastTwoDigits)
{
    // The last two digits are padded, so 5 gives 0:05, unlike the tick times, which leave 5 alone.
    const std::pair<int32_t, const char*> cases[] = {
        {930, "9:30"}, {1405, "14:05"}, {45, "0:45"}, {5, "0:05"}};
    for (const auto& [time, text] : cases) {
        SecurityMinValItem point;
        point.dtime = time;
        EXPECT_EQ(point.getTimeString(), text) << time;
    }
    SecurityMinValItem point;
    point.dtime = 930;
    // Called for its side effect: it stores the text that the next call must return unchanged.
    point.getTimeString();
    point.dtime = 0;
    EXPECT_EQ(point.getTimeString(), "9:30");  // a time of 0 keeps the last text
}

TEST_F(MinuteValueTexts, ValuesAndFixedColours)
{
    holdSettlement(3650);
    SecurityMinValItem point;
    point.newprice = 3662;
    point.avgprice = 3640;
    point.volume = 120;
    point.position = 1523400;
    EXPECT_EQ(point.getNewPriceString(), "3662");
    EXPECT_EQ(point.getAvgPriceString(), "3640");
    // 3640 is below the settlement of 3650.
    EXPECT_EQ(point.getAvgPriceColor(), named("clrFall"));
    EXPECT_EQ(point.getVolumeString(), "120");
    EXPECT_EQ(point.getPositionString(), "1523400");
    EXPECT_EQ(point.getXSString(), "");
    EXPECT_EQ(point.getTimeColor(), named("clrText"));
    EXPECT_EQ(point.getVolumeColor(), named("clrVol"));
    EXPECT_EQ(point.getPositionColor(), named("clrPlane"));
    EXPECT_EQ(point.getXSColor(), named("clrVol"));
}

}  // namespace
