#include "Market/DataProvider/DataEngine.h"

#include "Market/Tech/TechLine.h"

#include <array>

// The indicator calculators beside the K-line bars. Each calculator keeps the bars it was built
// over alive, so every reset and rebuild replaces all ten: none may hold on to another
// security's bars.

namespace {

// In the order they are rebuilt.
std::array<DataEngine::Ref<TechLine>*, 10> calculators(DataEngine& e)
{
    return {&e.m_ma, &e.m_cci, &e.m_bias, &e.m_rsi, &e.m_kdj,
            &e.m_macd, &e.m_vol, &e.m_boll, &e.m_wr, &e.m_dma};
}

} // namespace

void DataEngine::_calcKTech(int32_t cycle)
{
    for (Ref<TechLine>* slot : calculators(*this)) {
        slot->reset();
        auto calculator = std::make_shared<TechLine>();
        calculator->setM_klines(stk_kline);
        calculator->calculate(cycle);
        *slot = std::move(calculator);
    }
}

void DataEngine::clearKlineData()
{
    stk_kline.reset();
    for (Ref<TechLine>* slot : calculators(*this))
        slot->reset();
    stockERList.clear();
    strBSInfo.clear();
    for (int32_t* date : {&ddxBeginDate, &ddxEndDate, &ddyBeginDate, &ddyEndDate, &ddzBeginDate,
                          &ddzEndDate, &capLineBeginDate, &capLineEndDate, &bsInfoBeginDate,
                          &bsInfoEndDate, &requestDate})
        *date = 0;
}
