/*
 * Decides what the stock screen requests and when. Timer ticks enter through responseUpdate, which
 * hands them to the landscape half while that shows and otherwise refreshes by page; a return to
 * the foreground asks for the shown page in full. The minute page's group is shaped by the panel
 * flags in sDict and by what the engine already holds. Apart from responseMinute, the engine and
 * application callbacks do nothing while isviewupdate is false.
 */
#include "Market/ViewController/MinuteViewController.h"

#include "Foundation/Log.h"
#include "Market/CustomClasses/PageGroup.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/View/KLineView.h"
#include "Market/View/MinuteView.h"
#include "Market/ViewController/KLineHorizontalViewControlller.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/ViewController/LandscapePair.h"
#include "Market/ViewController/Level2MinViewController.h"
#include "Market/ViewController/MinuteHorizontalViewController.h"
#include "Util/Util.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/TimerState.h"

// When the stock screen asks for data: the minute page's group, the quote while the web page
// shows, and the timer gate that picks the page to refresh. Every timer refresh waits until the
// timer's interval has passed since the user's own last request (savDistance); timer refreshes
// do not renew that stamp.

namespace {

constexpr int32_t kNewestTick = -1;
constexpr int16_t kMinutePageTicks = -14;

// Whether a trend asked for the security is held, however few its points.
bool holdsTrendOf(const DataEngine& e, std::string_view code)
{
    return e.minuteTrendOf(code) != nullptr;
}

// The market of the static record held, 0 without one.
int heldMarket(const DataEngine& e)
{
    // The 0 never decides a refresh: the closed-market branches that use the result also require a
    // static record.
    return e.security().securitystaticlist ? e.security().securitystaticlist->market : 0;
}

// The K-line cycles short enough to refresh while another page shows (1 to 30 minutes).
bool isShortCycle(int cycle)
{
    return cycle >= KLineChartView::Min1 && cycle <= KLineChartView::Min30;
}

}  // namespace

void MinuteViewController::processRefresh(bool full)
{
    DataEngine& e = DataEngine::Instance();
    const int market = heldMarket(e);
    const bool minuteShown = sDict.minute;
    const bool orderBookShown = sDict.orderBook;
    const bool summaryShown = sDict.summary;
    const bool ticksShown = sDict.tickDetail;
    // Without a minute chart the market counts as open, so the full group is still built.
    const bool open = minuteView == nullptr || MinuteView::checkUpdateStatus(market);
    const std::string& code = e.security().stk_code;

    // Out of trading hours a tick only fills in what the shown panel lacks, each request alone.
    if (!full && e.security().securitystaticlist && holdsTrendOf(e, code) && !open) {
        if (code.empty())
            return;
        if (orderBookShown && !e.orderBook().buyselldata)
            e.requestBuySell(code);
        // Ticks left from another security count as missing, since the list alone does not say
        // whose they are.
        if (ticksShown && (e.ticks().pricevolumeList.empty() || !e.ticks().pageOwner.isOf(code)))
            e.requestSecurityMinTrade(code, kNewestTick, kMinutePageTicks);
        return;
    }
    if (code.empty())
        return;
    const bool hasPoints = e.holdsMinuteTrendOf(code);
    RequestGroup group(e, QueueStart::Keep);
    // A full refresh always asks for the static data. Otherwise it is asked for only when no
    // record is held and either the summary shows or there is no trend yet; with a record held, a
    // timer tick never repeats it.
    if ((full || summaryShown || !holdsTrendOf(e, code)) &&
        (!e.security().securitystaticlist || full))
        e.requestSecuritySData(code);
    e.requestDynamic(code);
    if (orderBookShown)
        e.requestBuySell(code);
    if (ticksShown)
        e.requestSecurityMinTrade(code, kNewestTick, kMinutePageTicks);
    if (minuteShown) {
        // Tests for points, not merely for a trend: an empty trend gives the marginal request
        // nothing to build on, so the whole series is asked for.
        if (!full && hasPoints) {
            e.requestMargMinute();
        } else {
            if (ScreenNavigator::active().memory().list_infoMine)
                e.requestInfoMinTime(code, e.infoMineTimeOf(code));
            e.requestMinute(code);
        }
    }
    e.attachRequest();
}

// The light group for the information page, which needs only the quote. Out of trading hours a
// tick sends nothing once the static record and a trend are held; full overrides that and adds the
// static data.
void MinuteViewController::refreshDynamic(bool full)
{
    DataEngine& e = DataEngine::Instance();
    const bool open = minuteView == nullptr || MinuteView::checkUpdateStatus(heldMarket(e));
    const std::string& code = e.security().stk_code;
    if (!full && e.security().securitystaticlist && holdsTrendOf(e, code) && !open)
        return;
    if (code.empty())
        return;
    RequestGroup group(e, QueueStart::Keep);
    if (full)
        e.requestSecuritySData(code);
    e.requestDynamic(code);
    e.attachRequest();
}

// The Level-2 page builds its own group and is not passed the code. The information page has no
// chart group of its own, so the minute page's group stands in for it.
void MinuteViewController::requestPage(ChartPage page, const std::string& code)
{
    switch (page) {
    case ChartPage::Level2: level2C->processRefresh(false); break;
    case ChartPage::Information: requestPageGroup(ChartPage::StockMinute, code); break;
    default: requestPageGroup(page, code); break;
    }
}

void MinuteViewController::responseUpdate(const void* timer)
{
    if (!isviewupdate || timer == nullptr)
        return;
    // Must come before the page tests: while the landscape pair shows, the tick belongs to its
    // half and the portrait rules below do not apply.
    if (isLandscapeShown()) {
        refreshLandscapeOnTimer(timer);
        return;
    }
    const TimerState& timers = DataEngine::Instance().timers();
    // The branches exclude each other, so one tick leads to at most one refresh.
    if (isRefreshDue(timer, timers.updatetimer2, timers.t2)) {
        if (currentPage() == Page::Minute)
            processRefresh(false);
        else if (currentPage() == Page::Level2)
            level2C->processRefresh(false);
    } else if (isRefreshDue(timer, timers.updatetimer3, timers.t3)) {
        // A chart on a 30-minute cycle is refreshed even while the minute page shows; one on the
        // day cycle only while the K-line page itself shows.
        if (isShortCycle(klineVC->getKlineCycle()) || currentPage() == Page::KLine)
            klineVC->processRefresh(false);
    } else if (isRefreshDue(timer, timers.updatetimer1, timers.t1)) {
        if (currentPage() == Page::Information)
            refreshDynamic(false);
    }
}

void MinuteViewController::responseDynamic(const void*)
{
    if (isviewupdate)
        setPriceInfo();
}

void MinuteViewController::responseMinute(int32_t)
{
    // Needs no isviewupdate test here, as reCalcMineBtnPos makes it itself.
    reCalcMineBtnPos();
}

// Back in front: the page shown is asked for in full, its chart's touches off as on leaving.
void MinuteViewController::didBecomeActive(const Notification&)
{
    if (!isviewupdate)
        return;
    hylog("didBecomActive MinuteViewCtrler\n");
    saveCurDistance();
    if (isLandscapeShown()) {
        if (isLandscapeKLineShown()) {
            klineVCH->setMinuteViewUserInteractionEnabled(false);
            // The portrait controller sends the group although the landscape chart is showing:
            // both charts draw the engine's bars, so one request serves both.
            klineVC->processRefresh(true);
        } else {
            minViewCH->setMinuteViewUserInteractionEnabled(false);
            processRefresh(true);
        }
        return;
    }
    switch (currentPage()) {
    case Page::Minute: processRefresh(true); break;
    case Page::KLine:
        klineVC->setMinuteViewUserInteractionEnabled(false);
        klineVC->processRefresh(true);
        break;
    case Page::Level2:
        level2C->setMinuteViewUserInteractionEnabled(false);
        level2C->processRefresh(true);
        break;
    case Page::Information: refreshDynamic(true); break;
    }
}

void MinuteViewController::willResignActive(const Notification& note)
{
    if (!isviewupdate)
        return;
    hylog("willResignActive MinuteViewCtrler\n");
    if (isLandscapeShown()) {
        // Reaches the charts through the pair, then calls the base before returning, because this
        // branch skips the base call at the end.
        landscape->setMinuteViewUserInteractionEnabled(false);
        ViewBaseController::willResignActive(note);
        return;
    }
    switch (currentPage()) {
    case Page::Minute:
        // The cursor is hidden before touches go off. The landscape chart is disabled along with
        // the portrait one, as in the K-line case.
        minuteView->hideCursor();
        minuteView->setUserInteractionEnabled(false);
        minViewCH->setMinuteViewUserInteractionEnabled(false);
        break;
    case Page::KLine:
        klineVC->setMinuteViewUserInteractionEnabled(false);
        klineVCH->setMinuteViewUserInteractionEnabled(false);
        break;
    case Page::Level2: level2C->setMinuteViewUserInteractionEnabled(false); break;
    // The information page has no chart whose touches need turning off.
    case Page::Information: break;
    }
    ViewBaseController::willResignActive(note);
}

// The landscape rows of the timer gate: the minute half on timer 2 (even while the engine is
// busy); the K-line half on timer 3.
void MinuteViewController::refreshLandscapeOnTimer(const void* timer)
{
    const TimerState& timers = DataEngine::Instance().timers();
    // Expects the pair to exist; responseUpdate has checked that through isLandscapeShown, along
    // with isviewupdate.
    if (landscape->shownHalf() == LandscapePair::Half::Minute) {
        // The comparison is strict: with t2 at 30 and the stamp at 100, a tick at 130 still waits
        // and one at 131 refreshes.
        const uint32_t elapsed = Util::getSecondsValInCurTime() - savDistance;
        if (timer == timers.updatetimer2.get() && double(elapsed) > double(timers.t2))
            processRefresh(false);
        return;
    }
    if (!isRefreshDue(timer, timers.updatetimer3, timers.t3))
        return;
    // Reads the cycle from the landscape chart, where the portrait rule asks the portrait
    // controller; the choice between short cycles and the shown page is the same.
    const int cycle = klineVCH->getCurSelType();
    const bool shortCycle = cycle >= KLineChartView::Min1 && cycle <= KLineChartView::Min30;
    if (shortCycle || currentPage() == Page::KLine)
        klineVCH->processRefresh(false);
}
