/*
 * Carries a market screen from creation to destruction: it registers for engine answers and
 * notifications, builds its views in loadView, and opens and closes the period in which timed
 * refreshes may run. isviewupdate is set while the screen appears and dropped while it disappears,
 * savDistance holds the time stamp, and isRefreshDue hands both to the shared test. Once the
 * screen has disappeared, the navigation stack decides whether its drawn views keep their data or
 * are reset, cleared and followed by removeSelfView.
 */
#include "Market/CustomClasses/ViewBaseController.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/TimedRefresh.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"
#include "Util/Util.h"

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>

namespace {

// "ClassName 0x..." for the log line of a cleared view.
std::string describe(const UIView& view)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer that the caller must free. On failure it returns
    // null, the text falls back to the mangled name, and free does nothing with the null.
    char* name = abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name != nullptr ? name : typeid(view).name();
    std::free(name);
    char address[32];
    std::snprintf(address, sizeof address, " %p", static_cast<const void*>(&view));
    return text + address;
}

}  // namespace

ViewBaseController::ViewBaseController()
    : savDistance(Util::getSecondsValInCurTime())
{
    DataEngine::Instance().observer->attachObserver(this, false);
    observeScreenNotifications(this);
}

ViewBaseController::~ViewBaseController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void ViewBaseController::loadView()
{
    navigationItem().setTitleView(titleC->view());
    UIApplication::sharedApplication().setStatusBarHidden(false, false);
    loadSelfView();
}

void ViewBaseController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (UINavigationController* nav = navigationController()) {
        nav->setNavigationBarHidden(false, false);
    }
    navigationItem().setHidesBackButton(false);
    UIApplication::sharedApplication().setStatusBarHidden(false, false);
    ScreenNavigator::active().cancelAutoSwitch();
    isviewupdate = true;
    // 0 is what viewDidDisappear leaves behind; a stamp still standing from creation or from
    // saveCurDistance is kept.
    if (savDistance == 0) {
        saveCurDistance();
    }
}

void ViewBaseController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    UIApplication::sharedApplication().setStatusBarHidden(false, false);
    isviewupdate = true;
    showSelfView();
}

// The next screen's back button shows this screen's title.
void ViewBaseController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    navigationItem().setBackBarButtonItem(std::make_shared<UIBarButtonItem>(title()));
    UIApplication::sharedApplication().setStatusBarHidden(false, false);
    isviewupdate = false;
    isNeedRequest = true;
    if (toolbar2 != nullptr) {
        // Taps on the bar are shut out while the screen goes away, so no second jump can start
        // from it; viewDidDisappear lets them in again.
        toolbar2->setUserInteractionEnabled(false);
    }
    removeMenuView();
}

void ViewBaseController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    if (toolbar2 != nullptr) {
        toolbar2->setUserInteractionEnabled(true);
    }
    isviewupdate = false;
    savDistance = 0;
    const UIApplicationDelegate* delegate = UIApplication::sharedApplication().delegate();
    const UINavigationController* nav =
        delegate != nullptr ? delegate->navigationController() : nullptr;
    // A screen still in the stack is only covered, so it keeps its data and the isNeedRequest set
    // by viewWillDisappear. The same early return applies when there is no navigation controller
    // to ask.
    if (nav == nullptr || _isfindVBCinNav(nav, this)) {
        return;
    }
    clearShownViews();
    isNeedRequest = false;
    removeSelfView();
}

void ViewBaseController::clearShownViews()
{
    for (const auto& view : getShowViews()) {
        auto* drawn = dynamic_cast<ViewBase*>(view.get());
        if (drawn == nullptr) {
            continue;
        }
        drawn->reset();
        drawn->clearViewData();
        hylog("clear: %s", describe(*drawn).c_str());
    }
}

void ViewBaseController::willResignActive(const Notification&)
{
    saveCurDistance();
}

void ViewBaseController::saveCurDistance()
{
    savDistance = Util::getSecondsValInCurTime();
}

bool ViewBaseController::isRefreshDue(const void* tick, const TimerRef& timer, float interval) const
{
    // The leading :: picks the free function; without it the name would resolve to this member,
    // which takes other arguments.
    return ::isRefreshDue({isviewupdate, savDistance}, tick, timer, interval);
}

bool ViewBaseController::_isfindVBCinNav(
    const UINavigationController* nav, const UIViewController* vbc)
{
    if (nav == nullptr) {
        return false;
    }
    const auto& stack = nav->viewControllers();
    return std::any_of(stack.begin(), stack.end(), [vbc](const auto& c) { return c.get() == vbc; });
}
