#include "Market/ViewController/MinuteDPViewController.h"

#include "Foundation/Log.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/View/KLineView.h"
#include "Market/View/MinuteView.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Util/Util.h"
#include "Market/DataProvider/TimerState.h"

#include <limits>

// When the index screen asks for data: the minute page's group, with the index bar first and,
// for the two main indexes, the rise/fall statistics continuing from the points held; the
// timer gate by page. Timer refreshes wait until the timer's interval has passed since the
// user's own last request (savDistance) and do not renew that stamp.

namespace {

// The market of the static record held, 0 without one.
int heldMarket(const DataEngine& e)
{
    return e.security().securitystaticlist ? e.security().securitystaticlist->market : 0;
}

// The indexes whose rise/fall statistics the minute chart draws.
bool hasRiseFallStatistics(const std::string& code)
{
    return code == "SH000001" || code == "SZ399001";
}

// The K-line cycles short enough to refresh while the minute page shows (1 to 30 minutes).
bool isShortCycle(int cycle)
{
    return cycle >= KLineChartView::Min1 && cycle <= KLineChartView::Min30;
}

// The statistics go on from the point count held; a day holds far fewer points than the
// position field counts, but a longer trend must not wrap to a small position.
int16_t statisticsPosition(std::size_t points)
{
    return int16_t(std::min<std::size_t>(points, std::numeric_limits<int16_t>::max()));
}

}  // namespace

void MinuteDPViewController::processRefresh(bool full)
{
    DataEngine& e = DataEngine::Instance();
    const bool open = minuteView == nullptr || MinuteView::checkUpdateStatus(heldMarket(e));
    const std::string code = e.security().stk_code;
    if (code.empty())
        return;
    const bool holdsTrend = e.minuteTrendOf(code) != nullptr;
    // Outside the trading window data once loaded is not asked for again.
    if (!full && e.security().securitystaticlist && holdsTrend && !open)
        return;
    // The minute trend and the up/down counts go on from the points of the index shown only.
    const bool hasPoints = e.holdsMinuteTrendOf(code);
    RequestGroup group(e, QueueStart::Keep);
    e.requestIndex();
    if (full || !holdsTrend) {
        if (full || !e.security().securitystaticlist)
            e.requestSecuritySData(code);
        e.requestDynamic(code);
        if (Util::isShanghaiOrShenzhen(code))
            e.requestUpDown(code);
    } else {
        e.requestDynamic(code);
    }
    if (!full && hasPoints) {
        const std::size_t points = e.security().stk_minute->mins.size();
        e.requestMargMinute();
        if (hasRiseFallStatistics(code))
            e.requestZDJSData(code, statisticsPosition(points));
    } else {
        if (ScreenNavigator::active().memory().list_infoMine)
            e.requestInfoMinTime(code, e.infoMineTimeOf(code));
        e.requestMinute(code);
        if (hasRiseFallStatistics(code))
            e.requestZDJSData(code, 0);
    }
    e.attachRequest();
}

void MinuteDPViewController::responseUpdate(const void* timer)
{
    if (!isviewupdate || timer == nullptr)
        return;
    const TimerState& timers = DataEngine::Instance().timers();
    if (isRefreshDue(timer, timers.updatetimer2, timers.t2)) {
        if (currentPage() == Page::Minute)
            processRefresh(false);
    } else if (isRefreshDue(timer, timers.updatetimer3, timers.t3)) {
        if (isShortCycle(klineVC->getKlineCycle()) || currentPage() == Page::KLine)
            klineVC->processRefresh(false);
    }
}

void MinuteDPViewController::responseDynamic(const void*)
{
    if (isviewupdate)
        setPriceInfo();
}

void MinuteDPViewController::responseMinute(int32_t)
{
    reCalcMineBtnPos();
}

// Back in front: the page shown is asked for in full, the K-line chart's touches off until its
// next data. The screen may not have been built yet: the application starts active.
void MinuteDPViewController::didBecomeActive(const Notification&)
{
    if (toolBar)
        buildToolBarContents();
    if (!isviewupdate)
        return;
    hylog("didBecomeActive MinuteDPViewCtrler\n");
    saveCurDistance();
    if (currentPage() == Page::Minute) {
        processRefresh(true);
    } else {
        klineVC->setMinuteViewUserInteractionEnabled(false);
        klineVC->processRefresh(true);
    }
    saveCurDistance();
}

// The stamp stays: going to the background is no request of the user's.
void MinuteDPViewController::willResignActive(const Notification&)
{
    if (!isviewupdate)
        return;
    hylog("willResignActive MinuteDPViewCtrler\n");
    if (isLandscapeShown())
        landscape->setMinuteViewUserInteractionEnabled(false);
    if (currentPage() == Page::Minute) {
        minuteView->hideCursor();
        minuteView->setUserInteractionEnabled(false);
    } else {
        klineVC->setMinuteViewUserInteractionEnabled(false);
    }
}

void MinuteDPViewController::btnAction(UIControl& sender)
{
    constexpr int kNoPage = 12;
    hylog("btn.tag:%d\n", sender.tag());
    switch (IndexStrip::Button(sender.tag())) {
    case IndexStrip::Button::Information:
        ScreenNavigator::active().jumpToBrowser(kNoPage, "");
        return;
    case IndexStrip::Button::Refresh: break;
    }
    DataEngine::Instance().clearRequestQueue(true);
    if (currentPage() == Page::Minute)
        processRefresh(false);
    else
        klineVC->processRefresh(false);
    saveCurDistance();
}
