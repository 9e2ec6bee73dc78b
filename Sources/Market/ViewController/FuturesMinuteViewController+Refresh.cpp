/*
 * Decides what the futures screen asks for on a timer tick, on the refresh button, on a contract
 * step and on return to the foreground. These entry points look at the page shown and pass the
 * work to the minute page's processRefresh, to a child page or, for the web pages, to
 * refreshDynamic. A light refresh is skipped when the data is held and the market is closed, while
 * a full one always gets past that test. User actions end in saveCurDistance, which holds the
 * timers back for a while.
 */
#include "Market/ViewController/FuturesMinuteViewController.h"

#include "Foundation/Log.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/PageGroup.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/FuturesMinuteView.h"
#include "Market/ViewController/BroPageExController.h"
#include "Market/ViewController/FutureMinuteHViewController.h"
#include "Market/ViewController/FuturesKLineViewController.h"
#include "Market/ViewController/FuturesMinuteGroup.h"
#include "Market/ViewController/PriceVolumeListController.h"
#include "Market/DataProvider/TimerState.h"

// When the futures screen asks for data: the minute page's group, the quote while a web page
// shows, and the timer gates by page. Every timer refresh waits until the timer's interval has
// passed since the user's own last request (savDistance); timer refreshes do not renew it.

namespace {

constexpr std::size_t kMaxCodeBytes = 128;

// The market of the static record held, 0 without one.
int heldMarket(const DataEngine& e)
{
    return e.security().securitystaticlist ? e.security().securitystaticlist->market : 0;
}

bool holdsMinuteValuesOf(const DataEngine& e, const std::string& code)
{
    return e.minuteValuesOf(code) != nullptr;
}

// The contract's code when it may be sent; empty otherwise.
const std::string& sendableCode(const DataEngine& e)
{
    // Static because the function returns a reference: a local empty string would be gone by the
    // time the caller read it. An overlong code thus looks the same to callers as no contract.
    static const std::string none;
    const std::string& code = e.futuresProducts().productCode;
    return code.size() <= kMaxCodeBytes ? code : none;
}

}  // namespace

void FuturesMinuteViewController::processRefresh(bool full)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = sendableCode(e);
    if (code.empty())
        return;
    const bool open = fminuteView == nullptr || ViewBase::checkUpdateStatus(heldMarket(e));
    const SecurityStatic* held = e.security().securitystaticlist.get();
    // A full refresh makes this false, which both bypasses the closed-market return and selects
    // WholeDay below. A record of another contract does the same, so a light refresh after a
    // contract change still loads the whole day.
    const bool staticCurrent = !full && held != nullptr && held->code == code;
    if (staticCurrent && holdsMinuteValuesOf(e, code) && !open)
        return;
    requestFuturesMinuteGroup(
        e, code, staticCurrent ? FuturesMinuteSpan::AfterHeld : FuturesMinuteSpan::WholeDay);
}

void FuturesMinuteViewController::refreshDynamic(bool full)
{
    DataEngine& e = DataEngine::Instance();
    const bool open = fminuteView == nullptr || ViewBase::checkUpdateStatus(heldMarket(e));
    const std::string& code = sendableCode(e);
    if (!full && e.security().securitystaticlist && holdsMinuteValuesOf(e, code) && !open)
        return;
    RequestGroup group(e, QueueStart::Keep);
    if (!code.empty()) {
        // The web pages draw no chart, so no minute values are asked for. The quote is enough, and
        // the static record is added only when forced.
        if (full)
            e.requestSecuritySData(code);
        e.requestSecurityDData(code);
        e.attachRequest();
    }
}

// Each gate checks its own timer, so one tick refreshes at most the page shown.
void FuturesMinuteViewController::responseUpdate(const void* timer)
{
    if (!isviewupdate || timer == nullptr)
        return;
    const TimerState& timers = DataEngine::Instance().timers();
    // Worked out once because timer 1 serves both the tick list and the two web pages.
    const bool timer1Due = isRefreshDue(timer, timers.updatetimer1, timers.t1);
    if (timer1Due && currentPage() == Page::Ticks)
        priceVolumeVC->processRefresh(false);
    // Turned or not, the minute page's own group: the landscape minute half shows its data.
    if (currentPage() == Page::Minute && isRefreshDue(timer, timers.updatetimer2, timers.t2))
        processRefresh(false);
    if (currentPage() == Page::KLine && isRefreshDue(timer, timers.updatetimer3, timers.t3))
        klineVC->processRefresh(false);
    if (timer1Due && (currentPage() == Page::Information || currentPage() == Page::F10))
        refreshDynamic(false);
}

void FuturesMinuteViewController::didBecomeActive(const Notification&)
{
    if (!isviewupdate)
        return;
    // The refreshes below are full, so the shown page is fetched again even when the market is
    // closed and its data is still held.
    saveCurDistance();
    switch (currentPage()) {
    case Page::Minute: processRefresh(true); break;
    case Page::KLine:
        klineVC->setMinuteViewUserInteractionEnabled(false);
        klineVC->processRefresh(true);
        break;
    case Page::Ticks: priceVolumeVC->processRefresh(true); break;
    case Page::Information:
    case Page::F10: refreshDynamic(true); break;
    }
    saveCurDistance();
}

void FuturesMinuteViewController::willResignActive(const Notification& note)
{
    if (!isviewupdate)
        return;
    hylog("willResignActive FuturesMinuteViewCtrler\n");
    // When turned, the half and the portrait page beneath it are both shut to touches, since the
    // page test below runs either way.
    if (isLandscapeShown())
        landscape->setMinuteViewUserInteractionEnabled(false);
    if (currentPage() == Page::Minute) {
        fminuteView->hideCursor();
        fminuteView->setUserInteractionEnabled(false);
    } else if (currentPage() == Page::KLine) {
        klineVC->setMinuteViewUserInteractionEnabled(false);
    }
    ViewBaseController::willResignActive(note);
}

void FuturesMinuteViewController::btnAction(UIControl& sender)
{
    constexpr int kNoPage = 12;
    switch (IndexStrip::Button(sender.tag())) {
    case IndexStrip::Button::Information:
        ScreenNavigator::active().jumpToBrowser(kNoPage, "");
        return;
    // Only the information button returns from this switch; a tag matching neither case also goes
    // on to refresh the page shown.
    case IndexStrip::Button::Refresh: break;
    }
    switch (currentPage()) {
    case Page::Minute: processRefresh(false); break;
    case Page::KLine: klineVC->processRefresh(false); break;
    case Page::Ticks: priceVolumeVC->processRefresh(false); break;
    // Reloading a web page sends no quote request, so it returns before saveCurDistance and does
    // not put off the timer refreshes.
    case Page::Information: infoPageView->reloadCurPage(); return;
    case Page::F10: f10PageView->reloadCurPage(); return;
    }
    saveCurDistance();
}

void FuturesMinuteViewController::requestPage(ChartPage page, const std::string& code)
{
    switch (page) {
    // The F10 address contains the contract's code and must be loaded again for a new contract,
    // while the information page has a fixed address and stays. Both then ask for the minute
    // group, having none of their own.
    case ChartPage::F10: loadF10Page(); [[fallthrough]];
    case ChartPage::Information: requestPageGroup(ChartPage::FuturesMinute, code); break;
    default: requestPageGroup(page, code); break;
    }
}
