#include "StepAsks.h"

#include "Market/DataProvider/RecordOwner.h"
#include "Socket/NetTimings.h"

#include <algorithm>

namespace {

// An ask for another security goes once none can come for the one before it, at the latest the
// network limit after it went; the answer to the ask, or the late one before it, comes at the
// latest that limit after.
constexpr double kNetworkLimitAndSome = NetTimings{}.idleCloseMs / 1000.0 + 5;

}  // namespace

bool awaitWithOwnAsks(const RunLoopUntil& runUntil, double seconds,
    const std::function<bool()>& done, const StepOwners& owners)
{
    if (runUntil(seconds, done))
        return true;
    const auto askStillToGo = [&owners] {
        return std::any_of(owners.begin(), owners.end(),
            [](const RecordOwner* owner) { return owner->hasAskStillToGo(); });
    };
    const bool askWent =
        askStillToGo() && runUntil(kNetworkLimitAndSome, [&] { return done() || !askStillToGo(); });
    return askWent && (done() || runUntil(kNetworkLimitAndSome, done));
}
