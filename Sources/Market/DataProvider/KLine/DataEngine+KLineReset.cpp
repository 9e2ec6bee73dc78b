#include "Market/DataProvider/KLine/KLineFacet.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/KLine/KLineFamily.h"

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
void refresh(
    Calculator& calculator, const DataEngine::Ref<KLineArray>& bars, const PriceColumns& prices)
{
    calculator.setM_klines(bars);
    calculator.refreshNewest(prices);
}

}  // namespace

// Indicator calculators over stk_kline, and the reset before another security is shown.
// A refresh of the chart changes the newest bar or adds newer ones: then the calculators
// compute again only from the newest bar they hold. Anything else (older bars merged, prices
// adjusted, another price set or security) rebuilds all ten.
void KLineFacet::_calcKTech(int32_t cycle)
{
    DataEngine& e = EngineSteps::engine(*this);
    KLineState& kline = e.klines_->kline_;
    const PriceSource source{
        priceSetFor(cycle, e.marks().stockERType, e.security().stk_type), e.getSecurityBit()};
    const std::span<const KLineItem> bars = kline.stk_kline
        ? std::span<const KLineItem>(*kline.stk_kline)
        : std::span<const KLineItem>();
    const auto apply = [&](const auto& each) {
        each(kline.m_ma);
        each(kline.m_cci);
        each(kline.m_bias);
        each(kline.m_rsi);
        each(kline.m_kdj);
        each(kline.m_macd);
        each(kline.m_vol);
        each(kline.m_boll);
        each(kline.m_wr);
        each(kline.m_dma);
    };
    bool allHeld = true;
    apply([&](const auto& slot) { allHeld = allHeld && slot != nullptr; });
    // Ex-rights prices are written into the held bars in place, so only raw ones are known.
    const bool refreshes = allHeld && kline.klinePrices && kline.klinePrices->source() == source &&
        kline.klinePrices->followNewest(bars,
            source.set == PriceSet::Raw ? kline.klinePricesKnown.knownLeading(kline.stk_kline) : 0);
    if (refreshes) {
        kline.klinePricesKnown.noteMatches(kline.stk_kline);
        apply([&](auto& slot) { refresh(*slot, kline.stk_kline, *kline.klinePrices); });
        return;
    }
    if (kline.klinePrices)
        kline.klinePrices->reread(bars, source);
    else
        kline.klinePrices = std::make_shared<PriceColumns>(bars, source);
    kline.klinePricesKnown.noteMatches(kline.stk_kline);
    apply([&](auto& slot) { rebuild(slot, kline.stk_kline, *kline.klinePrices); });
}

void KLineFacet::clearKlineData()
{
    DataEngine& e = EngineSteps::engine(*this);
    KLineState& kline = e.klines_->kline_;
    kline.stk_kline.reset();
    kline.klinePrices.reset();
    kline.klinePricesKnown = {};
    kline.m_ma.reset();
    kline.m_cci.reset();
    kline.m_bias.reset();
    kline.m_rsi.reset();
    kline.m_kdj.reset();
    kline.m_macd.reset();
    kline.m_vol.reset();
    kline.m_boll.reset();
    kline.m_wr.reset();
    kline.m_dma.reset();
    e.forgetBarOverlays();
}

// Drops the bars and the calculators only a chart reads; the others are replaced by the
// next rebuild, and nothing reads them without bars.
void KLineFacet::forgetShownBars()
{
    DataEngine& e = EngineSteps::engine(*this);
    KLineState& kline = e.klines_->kline_;
    kline.stk_kline.reset();
    kline.m_ma.reset();
    kline.m_bias.reset();
    kline.m_cci.reset();
    kline.m_kdj.reset();
    kline.m_macd.reset();
    kline.m_rsi.reset();
}

// Forgets what the chart laid over its bars: the ex-rights records, the buy/sell advice
// shown, the ranges of the day series and the date of the last buy/sell-point request.
void KLineFacet::forgetBarOverlays()
{
    DataEngine& e = EngineSteps::engine(*this);
    e.klines_->marks_.stockERList.clear();
    e.klines_->marks_.exRightsOwner.forget();
    e.klines_->barSeries_.strBSInfo.clear();
    e.resetBarSeriesRanges();
    e.klines_->barSeries_.requestDate = 0;
}
