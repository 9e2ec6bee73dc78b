/*
 * Checks how _calcKTech makes, reuses and replaces the ten indicator calculators, and what
 * clearKlineData releases. The tests put bars straight into the engine's kline state, call
 * _calcKTech and compare the calculators by address. They are kept only while the older bars and
 * the price set are unchanged and none of the ten is missing; otherwise the whole group is
 * replaced. The engine is one shared instance, so the loop over cases clears the bar state before
 * the next case begins.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"

#include "Market/DataProvider/EngineTestFixture.h"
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

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using KLineReset = EngineTest;

// The array shares ownership of the calculators. While a test holds it, the old ones stay alive,
// so a new calculator cannot turn up at an old one's address and comparing pointers is sound.
std::array<DataEngine::Ref<TechLine>, 10> calculators(const DataEngine& e)
{
    return {e.kline().m_ma, e.kline().m_cci, e.kline().m_bias, e.kline().m_rsi, e.kline().m_kdj,
        e.kline().m_macd, e.kline().m_vol, e.kline().m_boll, e.kline().m_wr, e.kline().m_dma};
}

TEST_F(KLineReset, RebuildMakesTenNewCalculatorsOverTheCurrentBars)
{
    DataEngine& e = DataEngine::Instance();
    // With no bars held the calculators are made all the same, over a null array.
    e._calcKTech(7);
    const auto first = calculators(e);
    for (const auto& calculator : first) {
        ASSERT_NE(calculator, nullptr);
        EXPECT_EQ(calculator->m_klines(), nullptr);
    }

    EngineInternals::kline(e).stk_kline = std::make_shared<KLineArray>(30);
    e._calcKTech(8);
    const auto second = calculators(e);
    for (size_t i = 0; i < second.size(); ++i) {
        EXPECT_NE(second[i], first[i]) << i;
        EXPECT_EQ(second[i]->m_klines(), e.kline().stk_kline) << i;
    }
}

// Bars of a walk of closes, each bar's high and low one unit around its close.
DataEngine::Ref<KLineArray> walkOf(size_t n)
{
    auto bars = std::make_shared<KLineArray>(n);
    for (size_t i = 0; i < n; ++i) {
        KLineItem& bar = (*bars)[i];
        // The close depends on i alone, so walkOf(82) starts with the same 80 bars as walkOf(80),
        // and only what a case changes differs. The closes lie between 994 and 1022; the first
        // three are 1000, 1013 and 1003.
        bar.close = 1000 + static_cast<int32_t>((i * 37) % 23) - static_cast<int32_t>(i % 7);
        bar.high = bar.close + 1;
        bar.low = bar.close - 1;
        bar.vol = 100 + static_cast<int32_t>(i);
        bar.erclose = bar.close;
    }
    return bars;
}

// A refresh that changes the newest bar or adds bars keeps the ten calculators and computes
// them again from the newest bar on; anything else makes ten new ones. Either way the results
// are those of a rebuild from nothing over the same bars.
TEST_F(KLineReset, RefreshOfTheNewestBarKeepsTheCalculatorsAndTheirResults)
{
    struct Case {
        const char* what;
        size_t changedBar;  // whose close moves by 5
        size_t added;
        int32_t erType;   // the ex-rights mode at the second rebuild (day cycle, kind 1)
        bool releaseOne;  // a view released one calculator between the rebuilds
        bool kept;
    };
    // The newest of 80 bars is index 79. Index 80 is the added bar itself, so in that case the
    // held bars stay untouched. Index 78 lies before the newest, which is enough to give up all
    // ten calculators.
    const Case cases[] = {
        {"the newest bar changed", 79, 0, 2, false, true},
        {"the newest bar changed and two added", 79, 2, 2, false, true},
        {"a bar added", 80, 1, 2, false, true},
        {"the bar before the newest changed", 78, 0, 2, false, false},
        {"another price set", 79, 0, 0, false, false},
        {"a calculator released", 79, 0, 2, true, false},
    };
    for (const Case& c : cases) {
        DataEngine& e = DataEngine::Instance();
        HeldSecurity::setKind(e, 1);
        EngineInternals::marks(e).stockERType = 2;
        EngineInternals::kline(e).stk_kline = walkOf(80);
        e._calcKTech(7);
        const auto before = calculators(e);

        // A second array, because the calculators share the first: an edit in place would change
        // their own bars too and leave no difference to find.
        auto bars = walkOf(80 + c.added);
        if (c.changedBar < bars->size())
            (*bars)[c.changedBar].close += 5;
        EngineInternals::kline(e).stk_kline = bars;
        EngineInternals::marks(e).stockERType = c.erType;
        // One missing calculator makes all ten new, not just the missing one.
        if (c.releaseOne)
            EngineInternals::kline(e).m_kdj.reset();
        e._calcKTech(7);
        const auto after = calculators(e);
        // Copied by value, since the clear below releases the calculators that own these results.
        const std::vector<MA_VALUE> refreshed = e.kline().m_ma->m_maValue();
        const std::vector<CCI_VALUE> refreshedCCI = e.kline().m_cci->m_cciValue();

        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i] == before[i], c.kept) << c.what << " " << i;
            // Kept or new, each calculator must now point at the new array.
            EXPECT_EQ(after[i]->m_klines(), bars) << c.what << " " << i;
        }
        // The same bars are computed again with nothing to reuse, which gives the results to
        // compare with.
        e.clearKlineData();
        EngineInternals::kline(e).stk_kline = bars;
        e._calcKTech(7);
        ASSERT_EQ(refreshed.size(), bars->size()) << c.what;
        // Compared byte by byte, so a refreshed value that is only nearly equal fails.
        EXPECT_EQ(std::memcmp(refreshed.data(), e.kline().m_ma->m_maValue().data(),
                      refreshed.size() * sizeof(MA_VALUE)),
            0)
            << c.what;
        EXPECT_EQ(std::memcmp(refreshedCCI.data(), e.kline().m_cci->m_cciValue().data(),
                      refreshedCCI.size() * sizeof(CCI_VALUE)),
            0)
            << c.what;
        e.clearKlineData();
    }
}

TEST_F(KLineReset, ClearingReleasesTheBarsAndEveryCalculator)
{
    DataEngine& e = DataEngine::Instance();
    EngineInternals::kline(e).stk_kline = std::make_shared<KLineArray>(30);
    // A weak pointer does not keep the bars alive, so it shows later whether the state or a
    // calculator still owns them.
    const std::weak_ptr<KLineArray> bars = e.kline().stk_kline;
    e._calcKTech(7);
    EngineInternals::barSeries(e).strBSInfo = std::string(4, 'B');
    EngineInternals::barSeries(e).ddxBeginDate = EngineInternals::barSeries(e).ddzEndDate =
        EngineInternals::barSeries(e).capLineEndDate =
            EngineInternals::barSeries(e).bsInfoBeginDate =
                EngineInternals::barSeries(e).requestDate = 20120305;

    e.clearKlineData();
    // The second call meets a state that is already cleared and must cope with its null pointers.
    e.clearKlineData();

    EXPECT_TRUE(bars.expired());  // no calculator keeps the old security's bars
    for (const auto& calculator : calculators(e))
        EXPECT_EQ(calculator, nullptr);
    EXPECT_TRUE(e.barSeries().strBSInfo.empty() && e.marks().stockERList.empty());
    // The five dates were set to 20120305, so one left over would make the sum differ from zero.
    EXPECT_EQ(e.barSeries().ddxBeginDate + e.barSeries().ddzEndDate + e.barSeries().capLineEndDate +
            e.barSeries().bsInfoBeginDate + e.barSeries().requestDate,
        0);

    // A cleared engine can compute again at once: the ten come back even though no bars are held.
    e._calcKTech(7);
    for (const auto& calculator : calculators(e))
        EXPECT_NE(calculator, nullptr);
}

}  // namespace
