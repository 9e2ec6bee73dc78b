#include "Market/DataProvider/DataEngine.h"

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
#include <string>

namespace {

using KLineReset = EngineTest;

std::array<DataEngine::Ref<TechLine>, 10> calculators(const DataEngine& e)
{
    return {e.m_ma, e.m_cci, e.m_bias, e.m_rsi, e.m_kdj, e.m_macd, e.m_vol, e.m_boll, e.m_wr, e.m_dma};
}

TEST_F(KLineReset, RebuildMakesTenNewCalculatorsOverTheCurrentBars)
{
    DataEngine& e = DataEngine::Instance();
    e._calcKTech(7);
    const auto first = calculators(e);
    for (const auto& calculator : first) {
        ASSERT_NE(calculator, nullptr);
        EXPECT_EQ(calculator->m_klines(), nullptr);
    }

    e.stk_kline = std::make_shared<KLineArray>(30);
    e._calcKTech(8);
    const auto second = calculators(e);
    for (size_t i = 0; i < second.size(); ++i) {
        EXPECT_NE(second[i], first[i]) << i;
        EXPECT_EQ(second[i]->m_klines(), e.stk_kline) << i;
    }
}

TEST_F(KLineReset, ClearingReleasesTheBarsAndEveryCalculator)
{
    DataEngine& e = DataEngine::Instance();
    e.stk_kline = std::make_shared<KLineArray>(30);
    const std::weak_ptr<KLineArray> bars = e.stk_kline;
    e._calcKTech(7);
    e.strBSInfo = std::string(4, 'B');
    e.ddxBeginDate = e.ddzEndDate = e.capLineEndDate = e.bsInfoBeginDate = e.requestDate = 20120305;

    e.clearKlineData();
    e.clearKlineData();

    EXPECT_TRUE(bars.expired());   // no calculator keeps the old security's bars
    for (const auto& calculator : calculators(e))
        EXPECT_EQ(calculator, nullptr);
    EXPECT_TRUE(e.strBSInfo.empty() && e.stockERList.empty());
    EXPECT_EQ(e.ddxBeginDate + e.ddzEndDate + e.capLineEndDate + e.bsInfoBeginDate + e.requestDate, 0);

    e._calcKTech(7);
    for (const auto& calculator : calculators(e))
        EXPECT_NE(calculator, nullptr);
}

} // namespace
