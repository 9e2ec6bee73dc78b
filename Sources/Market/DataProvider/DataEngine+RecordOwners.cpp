// The owners of records whose answers carry no code, as the engine serves them: the route of an
// answer type names its owner, so each request of that type is numbered in the owner's line as it
// goes out, or held back while requests of another code may still be answered and sent once none
// may; the requests an event leaves unanswerable leave every owner's line. A request may still be
// answered until its answer came, its connection ended without it, or the network limit passed
// since it was handed over: a connection whose requests no answer follows for that long fails.
#include "Market/DataProvider/DataEngine.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/Dispatch/AnswerRoute.h"
#include "Protocol/WireFormat.h"
#include "Socket/NetTimings.h"

#include <algorithm>

using namespace AnswerRouting;

namespace {

constexpr int kTagTypeShift = 6;
constexpr uint8_t kRequestKinds = 4;
// No answer comes later than this after its request was handed to the network.
constexpr double kAnswerLimit = NetTimings{}.idleCloseMs / 1000.0;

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

// The request goes out as it went before, asked for by its code again, with its request kind.
void resend(DataEngine& e, RecordOwner& owner, RecordOwner::Request request)
{
    owner.ask(request.code);
    e.builderTag(request.kind, WireFormat::packetType(request.packet.data()));
    e.sendRequest(request.packet.data(), int(request.packet.size()));
}

}  // namespace

const std::vector<RecordOwner*>& DataEngine::recordOwners()
{
    if (recordOwners_.empty()) {
        for (const AnswerRoute& route : answerRoutes())
            visitOwners(*this, route, [this](RecordOwner& owner) {
                if (std::find(recordOwners_.begin(), recordOwners_.end(), &owner) ==
                    recordOwners_.end())
                    recordOwners_.push_back(&owner);
            });
    }
    return recordOwners_;
}

// The request kind is the one the tag byte stamped on the request carries.
bool DataEngine::holdsBackOwnedRequest(std::span<const uint8_t> packet)
{
    const uint16_t type = uint16_t(WireFormat::packetType(packet.data()));
    const AnswerRoute* route = routeOf(type);
    const uint8_t kind = uint8_t(ctag__ >> kTagTypeShift);
    RecordOwner* owner = route && route->owner ? route->owner(*this, kind) : nullptr;
    if (!owner || owner->admits(packet, kind))
        return false;
    hylog("request %d waits: one of another security may still be answered", type);
    return true;
}

void DataEngine::noteOwnedRequest(uint16_t type, RequestSerial serial)
{
    const AnswerRoute* route = routeOf(type);
    if (!route || !route->owner)
        return;
    if (RecordOwner* owner = route->owner(*this, uint8_t(ctag__ >> kTagTypeShift)))
        owner->sent(serial);
}

void DataEngine::noteHandedOver(SerialRange requests)
{
    const double now = RunLoop::main().now();
    for (RecordOwner* owner : recordOwners())
        owner->handedOver(requests, now);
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

// What the connection had sent is never answered; the newest blocks the network thread still
// holds (in its ring, or taken and not wholly sent) go over the next connection, and their time
// to be answered starts again.
void DataEngine::connectionEnded(int blocksToSendAgain)
{
    const RequestSerial firstKept =
        requestLedger.firstOfNewest(blocksToSendAgain, firstSerialNotHandedOver());
    noteHandedOver({firstKept, firstSerialNotHandedOver()});
    dropUnanswerable({0, firstKept});
}

// The sweep gave up the type's pending entry: no answer of the type came for the pending lifetime
// since its latest request went out. The answer may still come, so the requests stay in their
// lines; the latest of each owner is asked for again, unless a newer one waits, once.
void DataEngine::giveUpUnanswered(uint16_t type)
{
    if (const AnswerRoute* route = routeOf(type)) {
        visitOwners(*this, *route, [this](RecordOwner& owner) {
            if (std::optional<RecordOwner::Request> again = owner.latestToAskAgain()) {
                resend(*this, owner, std::move(*again));
                owner.askedAgain();
            }
        });
    }
}

void DataEngine::dropUnanswerable(SerialRange lost)
{
    if (lost.from >= lost.to)
        return;
    for (RecordOwner* owner : recordOwners())
        owner->dropUnanswerable(lost);
    sendWaitingAsksSoon();
}

void DataEngine::expireUnanswerable()
{
    const double since = RunLoop::main().now() - kAnswerLimit;
    for (RecordOwner* owner : recordOwners())
        owner->expire(since);
    sendWaitingAsksSoon();
}

// The events that clear a line come in the middle of sending or reading: the waiting requests go
// from the run loop, each when its line is still clear.
void DataEngine::sendWaitingAsksSoon()
{
    const std::vector<RecordOwner*>& owners = recordOwners();
    if (std::any_of(owners.begin(), owners.end(),
            [](const RecordOwner* owner) { return owner->waitingMayGo(); }))
        RunLoop::main().post(lifetime(), [this] { sendWaitingAsks(); });
}

void DataEngine::sendWaitingAsks()
{
    for (RecordOwner* owner : recordOwners()) {
        if (std::optional<RecordOwner::Request> waiting = owner->takeWaiting())
            resend(*this, *owner, std::move(*waiting));
    }
}

bool DataEngine::hasAskStillToGo()
{
    const std::vector<RecordOwner*>& owners = recordOwners();
    return std::any_of(owners.begin(), owners.end(),
        [](const RecordOwner* owner) { return owner->hasAskStillToGo(); });
}

void DataEngine::dropWaitingAsks()
{
    for (RecordOwner* owner : recordOwners())
        owner->dropWaiting();
}

// The pending entries that waited too long, and the requests no answer can come for any more.
void DataEngine::sweepUnanswered()
{
    clearRequestObserver(-1);
    expireUnanswerable();
}
