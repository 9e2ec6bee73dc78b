/*
 * Drives the landscape minute chart of the engine's current futures product by deciding when to
 * ask for data and how much. The timer and the first showing both go through processRefresh with a
 * light refresh, which continues after the values held or asks for nothing once the day is
 * complete. Values are read from the engine each time and no copy is kept here.
 */
#include "Market/ViewController/FutureMinuteHViewController.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/FuturesMinuteFullScreen.h"
#include "Market/ViewController/FuturesLandscapeTurn.h"
#include "Market/ViewController/FuturesMinuteGroup.h"
#include "Util/Util.h"
#include "Market/DataProvider/TimerState.h"

namespace {

// Whether the held minute values are the product's and cover its whole trading day.
bool holdsWholeDay(const DataEngine& e, const std::string& code)
{
    const SecurityStatic* security = e.security().securitystaticlist.get();
    const SecurityMinVal* values = e.minuteValuesOf(code);
    // The day's length depends on the market and type in the static record, so a record of another
    // product cannot be used. A missing record or missing values count as incomplete. For a length
    // of 240, 239 values are too few and 240 are enough.
    return security != nullptr && security->code == code && values != nullptr &&
        int(values->minvallist.size()) >= Util::getMinLenEX(security->market, security->type);
}

}  // namespace

std::shared_ptr<MinuteChartBase> FutureMinuteHViewController::makeChart(const Rect& frame)
{
    // One chart under two types: the base receives it as a MinuteChartBase, while this pointer
    // keeps the full type that reCalcData is called on.
    fullMinView_ = std::make_shared<FuturesMinuteFullScreen>(frame, nullptr);
    return fullMinView_;
}

// A light refresh of a whole day held asks for nothing: the chart changes no more until a full
// refresh or another product.
void FutureMinuteHViewController::processRefresh(bool force)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.futuresProducts().productCode;
    if (code.empty() || (!force && holdsWholeDay(e, code)))
        return;
    requestFuturesMinuteGroup(
        e, code, force ? FuturesMinuteSpan::WholeDay : FuturesMinuteSpan::AfterHeld);
}

void FutureMinuteHViewController::responseUpdate(const void* timer)
{
    const DataEngine& e = DataEngine::Instance();
    if (screen().isRefreshDue(timer, e.timers().updatetimer2, e.timers().t2))
        processRefresh(false);
}

void FutureMinuteHViewController::viewWillAppear()
{
    futures_landscape_turn::turnToLandscape(*view(), screen().navigationController());
    fullMinView_->reCalcData();
}

void FutureMinuteHViewController::showSelfView()
{
    UIApplication::sharedApplication().setStatusBarHidden(true, false);
    DataEngine& engine = DataEngine::Instance();
    const SecurityMinVal* values = engine.minuteValuesOf(engine.futuresProducts().productCode);
    // Values already held are left to the timed refresh. With none, the queue is cleared before
    // the new request is made, since clearing afterwards could drop it.
    if (values == nullptr || values->minvallist.empty()) {
        engine.clearRequestQueue(true);
        processRefresh(false);
    }
}

void FutureMinuteHViewController::viewWillDisappear()
{
    fullMinView_->setUserInteractionEnabled(true);
}

void FutureMinuteHViewController::willRotateToInterfaceOrientation(
    UIInterfaceOrientation orientation)
{
    futures_landscape_turn::leaveUnlessLandscape(*view(), screen().navigationController(),
        orientation, FuturesMinuteViewController::Page::Minute);
}
