/*
 * Checks the indicator calculators and the bar storage of TechLine: which price set a calculation
 * reads, what it yields without bars, how a window is mapped to a range, and how extreme input is
 * handled. The tests mostly build a KLineArray, run a calculator over it through the TechTest
 * fixture and inspect its records or its getMaxMinInfo answer. Security settings are made through
 * the fixture before the calculation that depends on them. Two templates take the calculator type
 * and a pointer to its results accessor, so one check serves ten calculators with differently
 * named accessors.
 */
#include "Market/Tech/TechLine.h"

#include "Market/Tech/CBIAS.h"
#include "Market/Tech/CBOLL.h"
#include "Market/Tech/CCCI.h"
#include "Market/Tech/CDMA.h"
#include "Market/Tech/CKDJ.h"
#include "Market/Tech/CMA.h"
#include "Market/Tech/CMACD.h"
#include "Market/Tech/CRSI.h"
#include "Market/Tech/CVolume.h"
#include "Market/Tech/CWR.h"
#include "Market/Tech/TechTest.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

TEST(TechLine, KeepsItsBarsAliveAfterTheirOwnerLetsGo)
{
    auto bars = std::make_shared<KLineArray>(3);
    (*bars)[2].close = 1234;
    TechLine line;
    line.setM_klines(bars);
    // A weak pointer observes the array without owning it, so after the reset below the line holds
    // the only strong reference.
    const std::weak_ptr<KLineArray> watch = bars;
    bars.reset();

    // Fatal on failure, because the next line dereferences the array.
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(line.m_klines()->at(2).close, 1234);
    // Replacing the array must drop the last reference; a copy kept elsewhere in the line would
    // keep the watch from expiring.
    line.setM_klines(nullptr);
    EXPECT_TRUE(watch.expired());
}

using PriceSourceTest = TechTest;

// Ex-rights prices apply exactly to day bars of a kind other than 0 and 8 while the mode is
// not 2 (unadjusted).
TEST_F(PriceSourceTest, ExRightsPricesOnlyForAdjustedDayBarsOfStocks)
{
    struct Case {
        int32_t cycle, erType, kind;
        float expected;
    };
    // The first three rows meet all conditions. Each later row breaks exactly one: the mode, the
    // kind at 0 and at 8, then the cycle twice. Kind 7 with mode 1 shows that neither a high kind
    // nor a nonzero mode is enough to select raw prices.
    const Case cases[] = {
        {kDayCycle, 0, 1, 200},
        {kDayCycle, 1, 1, 200},
        {kDayCycle, 1, 7, 200},
        {kDayCycle, 2, 1, 100},
        {kDayCycle, 0, 0, 100},
        {kDayCycle, 0, 8, 100},
        {kWeekCycle, 0, 1, 100},
        {1, 0, 1, 100},
    };
    // With a single bar the first average equals its close, so 200 or 100 tells directly which
    // price was read.
    auto bars = flatBars({100});
    (*bars)[0].erclose = 200;
    for (const Case& c : cases) {
        setSecurity(c.kind, c.erType, 2);
        EXPECT_EQ(computed<CMA>(bars, c.cycle)->getValue(0)->dMA1, c.expected)
            << "cycle " << c.cycle << " mode " << c.erType << " kind " << c.kind;
    }
}

// Every price calculator computes over the ex-rights set as it would over raw prices equal to
// it, whatever the raw prices hold; the volume averages never change.
template <typename Calculator, typename Results>
void expectSameResults(const std::shared_ptr<KLineArray>& exRights,
    const std::shared_ptr<KLineArray>& raw, Results results)
{
    // The security stays the same for both runs, so only the cycle selects the price set: day bars
    // read the ex-rights fields, week bars the raw ones.
    TechTest::setSecurity(1, 0, 2);
    const auto adjusted = TechTest::computed<Calculator>(exRights, kDayCycle);
    const auto plain = TechTest::computed<Calculator>(raw, kWeekCycle);
    const auto& a = (*adjusted.*results)();
    const auto& b = (*plain.*results)();
    // Sizes must match first, since the byte comparison reads a.size() records from both sides.
    // The comparison covers every field without naming it and demands bit-identical floats, not
    // merely close ones.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), sizeof(a[0]) * a.size()), 0)
        << typeid(Calculator).name();
}

TEST_F(PriceSourceTest, ACalculationReadsOnlyTheExRightsSet)
{
    auto exRights = std::make_shared<KLineArray>(80);
    auto raw = std::make_shared<KLineArray>(80);
    // The raw prices are absurd on purpose, so a single stray read of one changes a result. The
    // ex-rights ones vary but stay ordered: for i = 10 the high is 1500 + 370 = 1870, the low 1870
    // - 300 - 3 = 1567 and the close 1567 + 230 = 1797.
    for (int32_t i = 0; i < 80; ++i) {
        KLineItem& e = (*exRights)[i];
        e.high = 900000 + i;
        e.low = 1;
        e.close = 7;
        e.erhigh = 1500 + (i * 37) % 400;
        e.erlow = e.erhigh - 300 - i % 7;
        e.erclose = e.erlow + (i * 53) % 300;
        e.vol = 10 + i;
        KLineItem& r = (*raw)[i];
        r.high = e.erhigh;
        r.low = e.erlow;
        r.close = e.erclose;
        r.vol = e.vol;
    }
    expectSameResults<CMA>(exRights, raw, &CMA::m_maValue);
    expectSameResults<CVolume>(exRights, raw, &CVolume::m_VolValue);
    expectSameResults<CMACD>(exRights, raw, &CMACD::m_macdValue);
    expectSameResults<CBOLL>(exRights, raw, &CBOLL::m_BollValue);
    expectSameResults<CDMA>(exRights, raw, &CDMA::m_DMAValue);
    expectSameResults<CKDJ>(exRights, raw, &CKDJ::m_kdjValue);
    expectSameResults<CRSI>(exRights, raw, &CRSI::m_rsiValue);
    expectSameResults<CBIAS>(exRights, raw, &CBIAS::m_biasValue);
    expectSameResults<CCCI>(exRights, raw, &CCCI::m_cciValue);
    expectSameResults<CWR>(exRights, raw, &CWR::m_WRValue);
}

using EmptyBarsTest = TechTest;

// No bars, or no array at all: no results, no record and no range from any calculator.
TEST_F(EmptyBarsTest, GiveNoResultsAndNoRange)
{
    for (const auto& bars :
        {std::make_shared<const KLineArray>(), std::shared_ptr<const KLineArray>()}) {
        // Seeds that must survive every refused call below. An empty window at offset 0 is
        // answered when bars exist, so the refusals here come from the missing bars.
        float max = 5, min = 5;
        int32_t imax = 5, imin = 5;
        EXPECT_TRUE(computed<CMA>(bars)->m_maValue().empty());
        EXPECT_EQ(computed<CMA>(bars)->getValue(0), nullptr);
        EXPECT_FALSE(computed<CVolume>(bars)->getMaxMinInfo(0, 0, imax, imin));
        EXPECT_FALSE(computed<CMACD>(bars)->getMaxMinInfo(0, 0, max, min));
        EXPECT_FALSE(computed<CBOLL>(bars)->getMaxMinInfo(0, 0, max, min));
        EXPECT_FALSE(computed<CDMA>(bars)->getMaxMinInfo(0, 0, max, min));
        EXPECT_FALSE(computed<CKDJ>(bars)->getMaxMinInfo(0, 0, max, min));
        EXPECT_FALSE(computed<CRSI>(bars)->getMaxMinInfo(0, 0, max, min));
        EXPECT_FALSE(computed<CBIAS>(bars)->getMaxMinInfo(0, 0, max, min));
        EXPECT_FALSE(computed<CCCI>(bars)->getMaxMinInfo(0, 0, max, min));
        EXPECT_FALSE(computed<CWR>(bars)->getMaxMinInfo(0, 0, max, min));
        EXPECT_EQ(max, 5);
        EXPECT_EQ(min, 5);
        EXPECT_EQ(imax, 5);
        EXPECT_EQ(imin, 5);
    }
}

using WindowTest = TechTest;

// The window of c records ends o records back from the newest; one reaching past the oldest,
// or with a negative size or offset, answers nothing and leaves the destinations alone.
TEST_F(WindowTest, EndsOffsetBarsBackFromTheNewest)
{
    struct Case {
        int32_t count, offset;
        bool answered;
        int32_t max, min;
    };
    // Over 5, 1, 9, 3, count 2 and offset 2 skip 9 and 3 and cover 5 and 1. Count 1 and offset 3
    // leave only 5, and a flat range is widened to 6 and 5 so that it never has zero height. An
    // empty window gives 1 and 0, even at offset 4, which just reaches the oldest end; 4 + 1
    // exceeds the four records and is refused.
    const Case cases[] = {
        {4, 0, true, 9, 1},
        {2, 0, true, 9, 3},
        {2, 2, true, 5, 1},
        {3, 1, true, 9, 1},
        {1, 3, true, 6, 5},
        {0, 0, true, 1, 0},
        {0, 4, true, 1, 0},
        {4, 1, false, -1, -1},
        {5, 0, false, -1, -1},
        {-1, 0, false, -1, -1},
        {1, -1, false, -1, -1},
    };
    const auto volumes = computed<CVolume>(flatBars({5, 1, 9, 3}));
    for (const Case& c : cases) {
        // Refused rows expect -1 because that is the seed left untouched.
        int32_t max = -1, min = -1;
        EXPECT_EQ(volumes->getMaxMinInfo(c.count, c.offset, max, min), c.answered)
            << c.count << "," << c.offset;
        EXPECT_EQ(max, c.max) << c.count << "," << c.offset;
        EXPECT_EQ(min, c.min) << c.count << "," << c.offset;
    }
}

TEST_F(WindowTest, RecordsAreLookedUpOnlyWithinTheResults)
{
    const auto ma = computed<CMA>(flatBars({5, 1, 9}));
    EXPECT_EQ(ma->getValue(-1), nullptr);
    EXPECT_EQ(ma->getValue(3), nullptr);
    ASSERT_NE(ma->getValue(2), nullptr);
    // Comparing addresses shows that the pointer refers to the calculator's own storage, not to a
    // copy, so it must not outlive the calculator.
    EXPECT_EQ(ma->getValue(2), &ma->m_maValue()[2]);
}

using ExtremeBarsTest = TechTest;

template <typename Calculator, typename Results>
void expectFinite(const std::shared_ptr<KLineArray>& bars, Results results)
{
    const auto calculator = TechTest::computed<Calculator>(bars);
    for (const auto& record : (*calculator.*results)()) {
        // Reads the record as a packed run of floats, which holds only while its fields are all
        // floats; a field of another type would be misread here.
        const auto* values = reinterpret_cast<const float*>(&record);
        for (size_t i = 0; i < sizeof(record) / sizeof(float); ++i)
            ASSERT_TRUE(std::isfinite(values[i])) << typeid(Calculator).name();
    }
}

// Prices and volumes anywhere in the 32-bit range, as a garbled answer may carry them: every
// value a chart maps stays finite, and no sum overflows on the way.
TEST_F(ExtremeBarsTest, GiveFiniteValuesOnly)
{
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    auto bars = std::make_shared<KLineArray>(90);
    // Remainders by 3, 5 and 7 keep the fields out of step, so many combinations occur. Bar 0
    // spans highest down to lowest, a difference of 4294967295 that 32 bits cannot hold, and bar 4
    // has its high below its low.
    for (size_t i = 0; i < bars->size(); ++i) {
        KLineItem& bar = (*bars)[i];
        const int32_t a = i % 3 == 0 ? highest : (i % 3 == 1 ? lowest : 0);
        const int32_t b = i % 5 < 2 ? lowest : highest;
        bar.high = a;
        bar.low = b;
        bar.close = i % 7 < 3 ? b : a;
        bar.vol = a;
    }
    expectFinite<CMA>(bars, &CMA::m_maValue);
    expectFinite<CVolume>(bars, &CVolume::m_VolValue);
    expectFinite<CMACD>(bars, &CMACD::m_macdValue);
    expectFinite<CBOLL>(bars, &CBOLL::m_BollValue);
    expectFinite<CDMA>(bars, &CDMA::m_DMAValue);
    expectFinite<CKDJ>(bars, &CKDJ::m_kdjValue);
    expectFinite<CRSI>(bars, &CRSI::m_rsiValue);
    expectFinite<CBIAS>(bars, &CBIAS::m_biasValue);
    expectFinite<CCCI>(bars, &CCCI::m_cciValue);
    expectFinite<CWR>(bars, &CWR::m_WRValue);

    // A flat range is normally widened upwards, but highest + 1 would overflow, so here the
    // minimum moves down by one instead.
    int32_t max = 0, min = 0;
    ASSERT_TRUE(computed<CVolume>(flatBars({highest, highest}))->getMaxMinInfo(2, 0, max, min));
    EXPECT_EQ(max, highest);
    EXPECT_EQ(min, highest - 1);
}

}  // namespace
