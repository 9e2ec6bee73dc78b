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
#include "Market/Tech/PriceColumns.h"
#include "Util/Util.h"

// The indicator calculators beside the K-line bars. Each calculator keeps the bars it was built
// over alive, so every reset and rebuild hands all ten the current bars: none may hold on to
// another security's bars.

namespace {

// A calculator that only the engine holds computes again in place: its results and work
// buffers keep their room, so a rebuild over no more bars than before allocates nothing and
// writes into memory already in use. One that a chart still holds is left to it.
template <typename Calculator>
void rebuild(DataEngine::Ref<Calculator>& slot, const DataEngine::Ref<KLineArray>& bars,
             const PriceColumns& prices)
{
    if (slot.use_count() > 1)
        slot.reset();
    if (!slot)
        slot = std::make_shared<Calculator>();
    slot->setM_klines(bars);
    slot->calculate(prices);
}

template <typename Calculator>
void refresh(Calculator& calculator, const DataEngine::Ref<KLineArray>& bars,
             const PriceColumns& prices)
{
    calculator.setM_klines(bars);
    calculator.refreshNewest(prices);
}

} // namespace

// A refresh of the chart changes the newest bar or adds newer ones: then the calculators
// compute again only from the newest bar they hold. Anything else (older bars merged, prices
// adjusted, another price set or security) rebuilds all ten.
void DataEngine::_calcKTech(int32_t cycle)
{
    const PriceSource source{priceSetFor(cycle, stockERType, stk_type), Util::getSecurityBit()};
    const std::span<const KLineItem> bars =
        stk_kline ? std::span<const KLineItem>(*stk_kline) : std::span<const KLineItem>();
    const auto apply = [&](const auto& each) {
        each(m_ma);
        each(m_cci);
        each(m_bias);
        each(m_rsi);
        each(m_kdj);
        each(m_macd);
        each(m_vol);
        each(m_boll);
        each(m_wr);
        each(m_dma);
    };
    bool allHeld = true;
    apply([&](const auto& slot) { allHeld = allHeld && slot != nullptr; });
    const bool refreshes = allHeld && klinePrices && klinePrices->source() == source &&
                           klinePrices->followNewest(bars);
    if (refreshes) {
        apply([&](auto& slot) { refresh(*slot, stk_kline, *klinePrices); });
        return;
    }
    if (klinePrices)
        klinePrices->reread(bars, source);
    else
        klinePrices = std::make_shared<PriceColumns>(bars, source);
    apply([&](auto& slot) { rebuild(slot, stk_kline, *klinePrices); });
}

void DataEngine::clearKlineData()
{
    stk_kline.reset();
    klinePrices.reset();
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
