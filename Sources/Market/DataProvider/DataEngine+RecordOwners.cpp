// The owners of records whose answers carry no code, as the engine serves them: the route of an
// answer type names its owner, so each request of that type is numbered in the owner's line as it
// goes out, and the requests an event leaves unanswerable leave every owner's line. An owner no
// route names keeps only its latest ask.
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/Dispatch/AnswerRoute.h"

using namespace AnswerRouting;

namespace {

constexpr int kTagTypeShift = 6;
constexpr uint8_t kRequestKinds = 4;

// Every owner the route names, once for each request kind.
template <typename Visit> void visitOwners(DataEngine& e, const AnswerRoute& route, Visit visit)
{
    if (!route.owner)
        return;
    for (uint8_t kind = 0; kind < kRequestKinds; ++kind) {
        if (RecordOwner* owner = route.owner(e, kind))
            visit(*owner);
    }
}

}  // namespace

// The request kind is the one the tag byte stamped on the request carries.
void DataEngine::noteOwnedRequest(uint16_t type, RequestSerial serial)
{
    const AnswerRoute* route = routeOf(type);
    if (!route || !route->owner)
        return;
    if (RecordOwner* owner = route->owner(*this, uint8_t(ctag__ >> kTagTypeShift)))
        owner->sent(serial);
}

// Blocks go out oldest first: the queue's, then the group being built.
RequestSerial DataEngine::firstSerialNotHandedOver() const
{
    if (!requestQueue.empty())
        return requestQueue.front()->requests.from;
    if (isgrouppack && groupdata)
        return groupdata->requests.from;
    return requestLedger.next();
}

// What the connection had sent is never answered; the newest blocks still waiting in its ring go
// over the next connection.
void DataEngine::connectionEnded(int blocksStillInRing)
{
    dropUnanswerable(
        {0, requestLedger.firstOfNewest(blocksStillInRing, firstSerialNotHandedOver())});
}

// The sweep gave up the type's pending entry: no answer of the type came for the pending lifetime
// since its latest request went out, so none of its requests that went out will be answered.
void DataEngine::giveUpUnanswered(uint16_t type)
{
    if (const AnswerRoute* route = routeOf(type)) {
        const SerialRange lost{0, firstSerialNotHandedOver()};
        visitOwners(*this, *route, [lost](RecordOwner& owner) { owner.dropUnanswerable(lost); });
    }
}

void DataEngine::dropUnanswerable(SerialRange lost)
{
    if (lost.from >= lost.to)
        return;
    for (const AnswerRoute& route : answerRoutes())
        visitOwners(*this, route, [lost](RecordOwner& owner) { owner.dropUnanswerable(lost); });
}
