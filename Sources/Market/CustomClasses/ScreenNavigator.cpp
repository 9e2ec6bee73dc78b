/*
 * Keeps the pointer to the installed navigator, which is not owned or deleted here. Callers of
 * active() need no null check: with nothing installed they get one static DetachedNavigator, which
 * logs the id instead of opening a screen.
 */
#include "Market/CustomClasses/ScreenNavigator.h"

#include "Market/CustomClasses/DetachedNavigator.h"
#include "Foundation/Log.h"

namespace {

ScreenNavigator*& installed()
{
    static ScreenNavigator* navigator = nullptr;
    return navigator;
}

}  // namespace

ScreenNavigator* ScreenNavigator::current()
{
    return installed();
}

void ScreenNavigator::install(ScreenNavigator* navigator)
{
    installed() = navigator;
}

void DetachedNavigator::switchCurView(int viewId, const std::optional<int32_t>&)
{
    hylog("screen id %d: no screen manager, nothing opens", viewId);
}

ScreenNavigator& ScreenNavigator::active()
{
    static DetachedNavigator detached;
    ScreenNavigator* navigator = installed();
    return navigator != nullptr ? *navigator : detached;
}
