/*
 * Drives the landscape K-line chart of the engine's current futures product, choosing between a
 * small top-up of bars and a whole load. The choice rests on whether the engine holds bars of both
 * this product and the selected cycle, so a change of either leads to a whole load at the next
 * refresh. Going back to portrait has its own path, which asks for day bars whatever cycle was
 * selected here.
 */
#include "Market/ViewController/FuturesKLineHViewController.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/View/HFuturesKLineView.h"
#include "Market/ViewController/FuturesKLineGroup.h"
#include "Market/ViewController/FuturesLandscapeTurn.h"

namespace {

constexpr int32_t kNewestBarsPerMinuteTick = 5;
constexpr int32_t kNewestBarsPerTick = 1;
constexpr int32_t kNewestBarsMode = 1;

}  // namespace

FuturesKLineHViewController::FuturesKLineHViewController()
    : LandscapeKLinePage(kStepInterval)
{
}

std::shared_ptr<KLineChartView> FuturesKLineHViewController::makeChart(const Rect& frame)
{
    klineView_ = std::make_shared<HFuturesKLineView>(frame, nullptr);
    return klineView_;
}

void FuturesKLineHViewController::processRefresh(bool force)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.futuresProducts().productCode;
    if (code.empty())
        return;
    const bool barsHeld = e.holdsKlineOf(code, getCurSelType());
    // Opened ahead of the branch so that either set of requests falls into it. Requests already
    // queued are kept, which is why showSelfView clears the queue itself.
    RequestGroup group(e, QueueStart::Keep);
    if (!force && barsHeld) {
        e.requestSecurityDData(code);
        // The one-minute cycle asks for five bars and the other cycles for one.
        e.requestFuturesMargKLine(kNewestBarsMode,
            getCurSelType() == KLineChartView::Min1 ? kNewestBarsPerMinuteTick
                                                    : kNewestBarsPerTick);
    } else {
        e.requestSecuritySData(code);
        e.requestSecurityDData(code);
        e.requestKline(code, int8_t(getCurSelType()), 0, kLoadBars);
    }
}

void FuturesKLineHViewController::requestDayBarsForPortrait()
{
    // On the day cycle the bars asked for here are already the ones portrait needs.
    if (getCurSelType() == KLineChartView::Day)
        return;
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.futuresProducts().productCode;
    if (code.empty())
        return;
    requestFuturesKLineAnew(e, code, KLineChartView::Day);
}

void FuturesKLineHViewController::viewWillAppear()
{
    futures_landscape_turn::turnToLandscape(*view(), screen().navigationController());
}

void FuturesKLineHViewController::showSelfView()
{
    UIApplication::sharedApplication().setStatusBarHidden(true, false);
    DataEngine& engine = DataEngine::Instance();
    // Bars of another cycle do not count as held. The light refresh then finds none either and
    // takes the whole-load branch.
    if (!engine.holdsKlineOf(engine.futuresProducts().productCode, getCurSelType())) {
        engine.clearRequestQueue(true);
        processRefresh(false);
    }
}

void FuturesKLineHViewController::viewWillDisappear()
{
    klineView_->clearViewData();
}

void FuturesKLineHViewController::willRotateToInterfaceOrientation(
    UIInterfaceOrientation orientation)
{
    // The day bars are requested only when the call returns true, so a turn from one landscape
    // side to the other does not replace the cycle on show.
    if (futures_landscape_turn::leaveUnlessLandscape(*view(), screen().navigationController(),
            orientation, FuturesMinuteViewController::Page::KLine))
        requestDayBarsForPortrait();
}
