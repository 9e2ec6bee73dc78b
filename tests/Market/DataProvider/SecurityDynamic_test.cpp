/*
 * Checks the texts and colours of the dynamic security record, which takes its reference price and
 * digits from the static record held by the engine, and of the static record itself. Tests change
 * the held record between expectations, so the order of the steps matters.
 */
#include "Market/DataProvider/SecurityDynamic.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "support/HeldSecurity.h"

#include <gtest/gtest.h>

namespace {

using SecurityTexts = EngineTest;

void holdStatic(int32_t lastclose, int32_t settlement, int32_t yposition = 0)
{
    auto s = std::make_shared<SecurityStatic>();
    s->type = 7;
    s->median = 0;
    s->lastclose = lastclose;
    s->totalequity = settlement;
    s->yposition = yposition;
    HeldSecurity::holdStatic(DataEngine::Instance(), s);
}

TEST_F(SecurityTexts, TheVolumeRatioInHundredths)
{
    const std::pair<int32_t, const char*> cases[] = {
        {0, "--"}, {7, "0.07"}, {45, "0.45"}, {250, "2.50"}, {1234, "12.34"}};
    for (const auto& [ratio, text] : cases) {
        SecurityDynamic d;
        d.ratio = ratio;
        EXPECT_EQ(d.getRatioString(), text);
    }
}

TEST_F(SecurityTexts, TheReferenceIsThePreviousSettlementWhenOneIsHeld)
{
    SecurityDynamic d;
    d.newprice = 3650;
    holdStatic(3650, 0);
    // With a settlement of 0 the previous close is the reference, so 3650 against 3650 is flat.
    EXPECT_EQ(d.getZFString(), "0.00%");
    EXPECT_EQ(d.getZFStringEx(), "0.00%");
    EXPECT_EQ(d.getZDString(), "0.00");
    EXPECT_EQ(d.getNewPriceColorEx(), RecordFormat::kGrey);
    EXPECT_EQ(d.getZFColorEx(), RecordFormat::namedColor("clrPlane"));

    holdStatic(3650, 3640);
    EXPECT_EQ(d.getZDStringEx(), "+10");
    // The plain price difference, 3650 - 3640, not the rate.
    EXPECT_EQ(d.getZFVal(), 10);
    EXPECT_EQ(d.getNewPriceColor(), RecordFormat::namedColor("clrRise"));
}

TEST_F(SecurityTexts, MissingValuesAndTheDefaultsWithoutAStaticRecord)
{
    SecurityDynamic d;
    EXPECT_EQ(d.getNewPriceString(), "--");
    EXPECT_EQ(d.getZFString(), "--");
    EXPECT_EQ(d.getZDString(), "--");
    EXPECT_EQ(d.getNewPriceColor(), RecordFormat::namedColor("clrPlane"));
    d.highprice = 1500;
    EXPECT_EQ(d.getZFFString(), "--");  // no low: no amplitude
    d.volume = 800;
    EXPECT_EQ(d.getHSString(), "--");
    d.avgprice = 123456;
    EXPECT_EQ(d.getAvgPriceString(), "1234.56");  // width 7 and 2 digits

    // From here the static record supplies a previous open interest of 1500000. A position of
    // 1498000 is a drop of 2000, and a volume of 1500000 is exactly 100 percent of it.
    holdStatic(3650, 0, 1500000);
    d.position = 1498000;
    EXPECT_EQ(d.getDayDiffString(), "");  // a fall of open interest shows nothing
    d.volume = 1500000;
    d.sell = 600000;
    // The buy side is the volume less the sell side.
    EXPECT_EQ(d.getBuyString(), "900000");
    EXPECT_EQ(d.getHSString(), "100.00");
}

TEST_F(SecurityTexts, TheStaticRecordFormatsWithItsOwnKindAndDigits)
{
    SecurityStatic s;
    s.type = 1;
    s.median = 3;
    s.lastclose = 8120;
    s.stopprice = 8932;
    s.stopfall = 7308;
    s.totalequity = 1234567;
    EXPECT_EQ(s.getLastCloseString(), "8.120");
    EXPECT_EQ(s.getStopFallString(), "7.308");
    // Three digits would give 1234.567, but the text is cut to seven characters without rounding.
    EXPECT_EQ(s.getTotalEquityString(), "1234.56");
    EXPECT_EQ(s.getStopPriceColor(), RecordFormat::namedColor("clrRise"));
    EXPECT_EQ(s.getStopFallColor(), RecordFormat::namedColor("clrFall"));
    s.yposition = 123456;
    // 12.3456 is rounded here, unlike the cut price above.
    EXPECT_EQ(s.getYPositionString(), "12.35万");
}

}  // namespace
