#include "Market/DataProvider/OwnerLines.h"

#include "Foundation/Log.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Dispatch/AnswerRoute.h"
#include "Market/DataProvider/RecordOwner.h"
#include "Protocol/WireFormat.h"
#include "Socket/NetTimings.h"

#include <algorithm>
#include <optional>
#include <utility>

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

// The owner of the type's record for the request about to go out, whose kind the tag byte
// stamped on the request carries.
RecordOwner* ownerOfNextRequest(DataEngine& e, uint16_t type)
{
    const AnswerRoute* route = routeOf(type);
    const uint8_t kind = uint8_t(e.currentTag() >> kTagTypeShift);
    return route && route->owner ? route->owner(e, kind) : nullptr;
}

// The request goes out as it went before, asked for by its code again, with its request kind.
void resend(DataEngine& e, RecordOwner& owner, RecordOwner::Request request)
{
    owner.ask(request.code);
    e.builderTag(request.kind, WireFormat::packetType(request.packet.data()));
    e.sendRequest(request.packet.data(), int(request.packet.size()));
}

}  // namespace

const std::vector<RecordOwner*>& OwnerLines::owners()
{
    if (owners_.empty()) {
        for (const AnswerRoute& route : answerRoutes())
            visitOwners(engine_, route, [this](RecordOwner& owner) {
                if (std::find(owners_.begin(), owners_.end(), &owner) == owners_.end())
                    owners_.push_back(&owner);
            });
    }
    return owners_;
}

bool OwnerLines::holdsBack(std::span<const uint8_t> packet)
{
    const uint16_t type = uint16_t(WireFormat::packetType(packet.data()));
    RecordOwner* owner = ownerOfNextRequest(engine_, type);
    if (!owner || owner->admits(packet, uint8_t(engine_.currentTag() >> kTagTypeShift)))
        return false;
    hylog("request %d waits: one of another security may still be answered", type);
    return true;
}

RequestSerial OwnerLines::number(uint16_t type)
{
    const RequestSerial serial = ledger_.number();
    if (RecordOwner* owner = ownerOfNextRequest(engine_, type))
        owner->sent(serial);
    return serial;
}

void OwnerLines::handedOver(SerialRange block)
{
    ledger_.handedOver(block);
    const double now = RunLoop::main().now();
    for (RecordOwner* owner : owners())
        owner->handedOver(block, now);
}

RecordOwner* OwnerLines::answerBegins(const AnswerRoute* route, uint8_t kind)
{
    RecordOwner* owner = route && route->owner ? route->owner(engine_, kind) : nullptr;
    if (owner)
        owner->answerBegins();
    return owner;
}

void OwnerLines::answerEnds(RecordOwner* owner)
{
    if (!owner)
        return;
    owner->answerEnds();
    if (owner->waitingMayGo())
        sendWaitingSoon();
}

// The requests from the newest blocks still held are handed over anew: their time to be
// answered starts again.
void OwnerLines::connectionEnded(int blocksToSendAgain, RequestSerial firstNotHandedOver)
{
    const RequestSerial firstKept = ledger_.firstOfNewest(blocksToSendAgain, firstNotHandedOver);
    const double now = RunLoop::main().now();
    for (RecordOwner* owner : owners())
        owner->handedOver({firstKept, firstNotHandedOver}, now);
    dropUnanswerable({0, firstKept});
}

// The ledger forgets the blocks that left the ring, so that a block the thread took before them
// is again the newest it holds.
void OwnerLines::dropUnsent(int blocksLeftRing, SerialRange queued)
{
    const RequestSerial firstDropped = ledger_.takeBackNewest(blocksLeftRing, queued.from);
    for (RecordOwner* owner : owners())
        owner->dropWaiting();
    dropUnanswerable({firstDropped, queued.to});
}

void OwnerLines::dropUnanswerable(SerialRange lost)
{
    if (lost.from >= lost.to)
        return;
    for (RecordOwner* owner : owners())
        owner->dropUnanswerable(lost);
    sendWaitingSoon();
}

void OwnerLines::expire()
{
    const double since = RunLoop::main().now() - kAnswerLimit;
    for (RecordOwner* owner : owners())
        owner->expire(since);
    sendWaitingSoon();
}

// The answer may still come, so the requests stay in their lines; the latest of each owner is
// asked for again, unless a newer one waits, once.
void OwnerLines::giveUpUnanswered(uint16_t type)
{
    if (const AnswerRoute* route = routeOf(type)) {
        visitOwners(engine_, *route, [this](RecordOwner& owner) {
            if (std::optional<RecordOwner::Request> again = owner.latestToAskAgain()) {
                resend(engine_, owner, std::move(*again));
                owner.askedAgain();
            }
        });
    }
}

bool OwnerLines::hasAskStillToGo()
{
    const std::vector<RecordOwner*>& lines = owners();
    return std::any_of(lines.begin(), lines.end(),
        [](const RecordOwner* owner) { return owner->hasAskStillToGo(); });
}

// The events that clear a line come in the middle of sending or reading: the waiting requests go
// from the run loop, each when its line is still clear.
void OwnerLines::sendWaitingSoon()
{
    const std::vector<RecordOwner*>& lines = owners();
    if (std::any_of(lines.begin(), lines.end(),
            [](const RecordOwner* owner) { return owner->waitingMayGo(); }))
        RunLoop::main().post(engine_.lifetime(), [this] { sendWaiting(); });
}

void OwnerLines::sendWaiting()
{
    for (RecordOwner* owner : owners()) {
        if (std::optional<RecordOwner::Request> waiting = owner->takeWaiting())
            resend(engine_, *owner, std::move(*waiting));
    }
}
