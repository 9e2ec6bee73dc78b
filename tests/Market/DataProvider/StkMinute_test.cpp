/*
 * Checks minute points, whose rate and colour come from the previous close of the trend held for
 * the shown security. Tests hold a trend under a code and choose the shown code separately, since
 * both must match for the close to apply.
 */
#include "Market/DataProvider/StkMinute.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/RecordFormat.h"
#include "support/HeldSecurity.h"

#include <gtest/gtest.h>

namespace {

using MinuteTexts = EngineTest;

TEST_F(MinuteTexts, PointsCompareWithThePreviousCloseOfTheHeldTrend)
{
    auto trend = std::make_shared<StkMinute>();
    trend->closeprice = 1000;
    HeldSecurity::show(DataEngine::Instance(), "SH600000");
    HeldSecurity::holdMinuteTrend(DataEngine::Instance(), "SH600000", trend);
    struct Case {
        int32_t time, price;
        const char *timeText, *change, *colour;
    };
    // Against 1000, a price of 1012 gives 12 / 1000, or 1.20%, and 990 gives -1.00%. Times are
    // padded to four digits, so 905 reads 09:05.
    const Case cases[] = {
        {905, 1000, "09:05", "0.00%", "clrPlane"},
        {1430, 0, "14:30", "--", "clrPlane"},
        {930, 1012, "09:30", "1.20%", "clrRise"},
        {1500, 990, "15:00", "-1.00%", "clrFall"},
    };
    for (const Case& c : cases) {
        StkMinuteItem item;
        item.time = c.time;
        item.price = c.price;
        EXPECT_EQ(item.getTimeString(), c.timeText);
        EXPECT_EQ(item.getZFString(), c.change) << c.price;
        EXPECT_EQ(item.getZFColor(), RecordFormat::namedColor(c.colour)) << c.price;
    }
}

// Another security's trend lends the shown security's points no previous close: they read as
// with no trend held.
TEST_F(MinuteTexts, AnotherSecuritysTrendLendsNoPreviousClose)
{
    StkMinuteItem point;
    point.price = 1012;
    // Taken before this test holds a trend, as the baseline for the mismatched case below.
    const std::string withoutTrend = point.getZFString();
    const UIColor colourWithoutTrend = point.getZFColor();
    auto trend = std::make_shared<StkMinute>();
    trend->closeprice = 1000;
    HeldSecurity::holdMinuteTrend(DataEngine::Instance(), "SH600000", trend);
    HeldSecurity::show(DataEngine::Instance(), "SZ000001");
    EXPECT_EQ(point.getZFString(), withoutTrend);
    EXPECT_EQ(point.getZFColor(), colourWithoutTrend);
    // Only the shown code changes, which proves the trend was held all along and was passed over
    // because of its code.
    HeldSecurity::show(DataEngine::Instance(), "SH600000");
    EXPECT_EQ(point.getZFString(), "1.20%");
}

TEST_F(MinuteTexts, ATextStaysValidUntilTheSameAccessorRunsAgain)
{
    StkMinuteItem item;
    item.price = 1234;
    const std::string& first = item.getPriceString();
    EXPECT_EQ(first, "12.34");  // two digits and width 7 without a static record
    item.price = 1250;
    // A copy is needed because first refers to a string that a later call may overwrite.
    const std::string copy = first;
    item.getVolString();
    EXPECT_EQ(first, copy);
    EXPECT_EQ(item.getPriceString(), "12.50");
}

}  // namespace
