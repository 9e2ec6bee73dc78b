/*
 * Queues the requests of a futures minute chart as one group, either continuing from the values
 * held or starting the day again.
 */
#include "Market/ViewController/FuturesMinuteGroup.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/SecurityMinVal.h"

void requestFuturesMinuteGroup(DataEngine& e, const std::string& code, FuturesMinuteSpan span)
{
    const SecurityMinVal* values = e.minuteValuesOf(code);
    const bool ownValuesHeld = values != nullptr && !values->minvallist.empty();
    RequestGroup group(e, QueueStart::Keep);
    if (span == FuturesMinuteSpan::AfterHeld && ownValuesHeld) {
        e.requestSecurityDData(code);
        // Continues from the held position; the other branch passes 0 to start from the beginning
        // of the day.
        e.requestSecurityMinValue(code, int16_t(values->pos));
    } else {
        e.requestSecuritySData(code);
        e.requestSecurityDData(code);
        e.requestSecurityMinValue(code, 0);
    }
    e.attachRequest();
}
