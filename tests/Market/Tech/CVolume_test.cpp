/*
 * Checks that the volume calculator averages the bars' volumes and not their prices, and that its
 * range runs over the newest bars asked for.
 */
#include "Market/Tech/CVolume.h"

#include "Market/Tech/TechTest.h"

namespace {

using CVolumeTest = TechTest;

TEST_F(CVolumeTest, AveragesTheVolumeWhateverThePriceSource)
{
    setSecurity(1, 0, 2);
    auto bars = flatBars({100, 200, 600, 100, 200, 600});
    // Ex-rights closes of 1 tell the two apart: averages taken from them would be 1.
    for (KLineItem& bar : *bars)
        bar.erclose = 1;
    const auto volume = computed<CVolume>(bars, kDayCycle);
    struct Case {
        int32_t bar;
        float vol1, vol2;
    };
    // At bar 5 the five-bar mean drops the first volume, 1700 / 5 = 340, while the longer ones
    // still take all six, 1800 / 6 = 300.
    const Case cases[] = {{0, 100, 100}, {2, 300, 300}, {4, 240, 240}, {5, 340, 300}};
    for (const Case& c : cases) {
        EXPECT_EQ(volume->getValue(c.bar)->dVol1, c.vol1) << c.bar;
        EXPECT_EQ(volume->getValue(c.bar)->dVol2, c.vol2) << c.bar;
        EXPECT_EQ(volume->getValue(c.bar)->dVol4, c.vol2) << c.bar;
    }
}

// The range is that of the bars' own volumes, and never flat.
TEST_F(CVolumeTest, RangeOfEqualVolumesIsOneHigh)
{
    const auto volume = computed<CVolume>(flatBars({900, 700, 700, 700}));
    int32_t max = 0, min = 0;
    ASSERT_TRUE(volume->getMaxMinInfo(3, 0, max, min));
    // The newest three volumes are all 700, so the high is raised by one.
    EXPECT_EQ(max, 701);
    EXPECT_EQ(min, 700);
    ASSERT_TRUE(volume->getMaxMinInfo(4, 0, max, min));
    EXPECT_EQ(max, 900);
    EXPECT_EQ(min, 700);
}

}  // namespace
