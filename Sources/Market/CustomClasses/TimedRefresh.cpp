/*
 * Decides whether a timer tick should start a new refresh.
 */
#include "Market/CustomClasses/TimedRefresh.h"

#include "Market/DataProvider/DataEngine.h"
#include "Util/Util.h"
#include "Market/DataProvider/Network/NetworkState.h"

bool isRefreshDue(RefreshStamp stamp, const void* tick, const TimerRef& timer, float interval)
{
    // A null tick is refused by itself, because it would otherwise equal the pointer of an empty
    // timer.
    if (!stamp.shown || tick == nullptr || tick != timer.get() ||
        DataEngine::Instance().network().isbusy) {
        return false;
    }
    // A stamp of 1000 and a clock back at 10 wrap to 4294966306.
    const uint32_t elapsed = Util::getSecondsValInCurTime() - stamp.stampedAt;
    return double(elapsed) > double(interval);
}
