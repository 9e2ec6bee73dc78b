#include "Market/DataProvider/DataEngine.h"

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

// The indicator calculators beside the K-line bars. Each calculator keeps the bars it was built
// over alive, so every reset and rebuild replaces all ten: none may hold on to another
// security's bars.

namespace {

template <typename Calculator>
void rebuild(DataEngine::Ref<Calculator>& slot, const DataEngine::Ref<KLineArray>& bars, int32_t cycle)
{
    slot.reset();
    auto calculator = std::make_shared<Calculator>();
    calculator->setM_klines(bars);
    calculator->calculate(cycle);
    slot = std::move(calculator);
}

} // namespace

void DataEngine::_calcKTech(int32_t cycle)
{
    rebuild(m_ma, stk_kline, cycle);
    rebuild(m_cci, stk_kline, cycle);
    rebuild(m_bias, stk_kline, cycle);
    rebuild(m_rsi, stk_kline, cycle);
    rebuild(m_kdj, stk_kline, cycle);
    rebuild(m_macd, stk_kline, cycle);
    rebuild(m_vol, stk_kline, cycle);
    rebuild(m_boll, stk_kline, cycle);
    rebuild(m_wr, stk_kline, cycle);
    rebuild(m_dma, stk_kline, cycle);
}

void DataEngine::clearKlineData()
{
    stk_kline.reset();
    m_ma.reset();
    m_cci.reset();
    m_bias.reset();
    m_rsi.reset();
    m_kdj.reset();
    m_macd.reset();
    m_vol.reset();
    m_boll.reset();
    m_wr.reset();
    m_dma.reset();
    stockERList.clear();
    strBSInfo.clear();
    resetBarSeriesRanges();
    requestDate = 0;
}
