/*
 * Shows the K-line chart of the contract named by the engine's productCode and decides which
 * requests its bars need. loadSelfView builds the chart, showSelfView and the timer lead to
 * requests, and responseKline redraws once an answer is in. The page stores neither the contract
 * nor the bars: it asks the shared DataEngine again on each call, so a contract changed elsewhere
 * is picked up by the next refresh.
 */
#include "Market/ViewController/FuturesKLineViewController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/KLineItem.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/FuturesKLineView.h"
#include "Market/ViewController/FuturesKLineGroup.h"
#include "Util/Util.h"
#include "Market/DataProvider/TimerState.h"

namespace {

constexpr int32_t kNewestBarsPerMinuteTick = 5;
constexpr int32_t kNewestBarsPerTick = 1;
constexpr int32_t kNewestBarsMode = 1;
constexpr std::size_t kMaxCodeBytes = 128;

}  // namespace

void FuturesKLineViewController::loadSelfView()
{
    klineView = std::make_shared<FuturesKLineView>(chartFrame(), this);
    klineView->attachOperation(this);
    setView(loadChart(klineView));
    showNavRightBtn();
}

void FuturesKLineViewController::processRefresh(bool full)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.futuresProducts().productCode;
    if (code.empty() || code.size() > kMaxCodeBytes)
        return;
    const SecurityStatic* held = e.security().securitystaticlist.get();
    // Without a chart the market counts as open, so the early return below cannot drop the
    // request. With a chart but no static record, the status is asked for market 0.
    const bool open = !klineView || ViewBase::checkUpdateStatus(held ? held->market : 0);
    // A record left over from another contract counts as missing, so a light refresh after a
    // contract change still fetches the static data.
    const bool staticMissing = held == nullptr || held->code != code;
    const bool barsHeld = e.holdsKlineOf(code, getKlineCycle());
    if (!full && barsHeld && !open)
        return;
    RequestGroup group(e, QueueStart::Keep);
    if (full || staticMissing)
        e.requestSecuritySData(code);
    e.requestSecurityDData(code);
    if (full || !barsHeld)
        e.requestKline(code, int8_t(getKlineCycle()), 0, kLoadBars);
    else
        e.requestFuturesMargKLine(kNewestBarsMode,
            getKlineCycle() == KLineChartView::Min1 ? kNewestBarsPerMinuteTick
                                                    : kNewestBarsPerTick);
    e.attachRequest();
}

void FuturesKLineViewController::showSelfView()
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.futuresProducts().productCode;
    if (code.empty() || code.size() > kMaxCodeBytes)
        return;
    if (!e.security().securitystaticlist || !e.holdsKlineOf(code, getKlineCycle()))
        requestFuturesKLineAnew(e, code, getKlineCycle());
}

void FuturesKLineViewController::removeSelfView()
{
    titleC->setTitleText("");
}

void FuturesKLineViewController::responseKline(const void*)
{
    // An answer that comes before the chart or its title exists causes no redraw.
    if (klineView && klineView->getTitle())
        klineView->setNeedsDisplay();
}

void FuturesKLineViewController::responseUpdate(const void* timer)
{
    const DataEngine& e = DataEngine::Instance();
    if (isRefreshDue(timer, e.timers().updatetimer3, e.timers().t3))
        processRefresh(false);
}

void FuturesKLineViewController::btnAction(UIControl& sender)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.futuresProducts().productCode;
    switch (sender.tag()) {
    case kAddOwnStockTag:
        if (code.size() <= kMaxCodeBytes)
            e.addSelfSelStock(code);
        break;
    case kOpenOwnStocksTag: ScreenNavigator::active().doChangeSelfSelView(); break;
    default: break;
    }
}
