#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/Dispatch/AnswerRoute.h"
#include "Decompression/ExpandCompressedAnswer.h"
#include "Foundation/Log.h"
#include "Foundation/NotificationCenter.h"
#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/Level2/Level2Family.h"
#include "Market/DataProvider/Minute/TickFamily.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Market/DataProvider/PacketCutter.h"
#include "Protocol/WireFormat.h"
#include "Socket/NetThread.h"
#include "Market/DataProvider/StartupState.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

// Answer intake and dispatch. Received bytes reach the engine on the main run loop, one call per
// receive; whole packets are cut off the receive buffer and walked one by one. Each answer type
// has one route, a row its message family lists (<Family>/<Family>Routes.cpp): how an empty body
// is treated, whether stale answers are dropped by their tag, whether its pending entry waits for
// the answer to be accepted, how it is read and how every receiver hears of it.

using namespace AnswerRouting;
using namespace WireFormat;

namespace {

constexpr uint8_t kTagIdMask = 0x3F;
constexpr int kTagTypeShift = 6;

// Every family's rows in one table, sorted by type for the lookup.
std::vector<AnswerRoute> mergeFamilyRoutes()
{
    std::vector<AnswerRoute> routes;
    for (const std::span<const AnswerRoute> family :
        {accountRoutes(), exchangeRateRoutes(), fundRoutes(), klineRoutes(), level2Routes(),
            listRoutes(), minuteRoutes(), networkRoutes(), quoteRoutes(), serviceTextRoutes()})
        routes.insert(routes.end(), family.begin(), family.end());
    std::ranges::sort(routes, {}, &AnswerRoute::type);
    return routes;
}

// Why the received bytes after the whole packets are dropped with their connection.
void logOutOfStep(const PacketCut& cut, std::span<const uint8_t> received)
{
    const std::span<const uint8_t> dropped = received.subspan(cut.complete);
    if (cut.fault == PacketCut::Fault::UnknownType)
        hylog("answer of unknown type %u: connection reset, %zu bytes dropped",
            unsigned(loadLE<uint16_t>(dropped.data() + kTypeOffset)), dropped.size());
    else
        hylog("answer declares an oversized body: connection reset, %zu bytes dropped",
            dropped.size());
}

}  // namespace

const AnswerRoute* AnswerRouting::routeOf(uint16_t type)
{
    const std::span<const AnswerRoute> routes = answerRoutes();
    const auto found = std::lower_bound(routes.begin(), routes.end(), type,
        [](const AnswerRoute& route, uint16_t t) { return route.type < t; });
    return found != routes.end() && found->type == type ? &*found : nullptr;
}

namespace {

// Where the expansion of a compressed answer leaves the number of minute points of the day: a
// full minute answer sets the engine's count, anything else a scratch value.
uint16_t* pointCountOf(DataEngine& e, const Answer& a, uint16_t& scratch)
{
    if (a.type == 2201 && a.tagType == 0)
        return &SecurityFamily::of(e).minutePointCountToFill();
    if (a.type == 2942 && a.tagType != 1)
        return &TickFamily::of(e).minutePointCountToFill();
    return a.type == 2944 ? nullptr : &scratch;
}

// The expanded answer is a packet again; its body replaces the received one. False, with
// nothing to read, when the body cannot be expanded.
bool expand(DataEngine& e, Answer& a, std::vector<uint8_t>& expanded)
{
    uint16_t scratch = 0;
    const int32_t status = ExpandCompressedAnswer(
        a.packet.data(), a.packet.size(), expanded, pointCountOf(e, a, scratch));
    if (status != 0 || expanded.size() < kHeaderSize) {
        hylog("compressed answer %d dropped: expansion status %d", a.type, status);
        return false;
    }
    a.body = std::span<const uint8_t>(expanded).subspan(kHeaderSize);
    return true;
}

void announce(DataEngine& e, const AnswerRoute& route, const Answer& a)
{
    if (route.announce)
        route.announce(e, a);
    if (route.accepted)
        hylog("%s", route.accepted);
}

// Reads an accepted answer and tells every receiver; an answer its reader refuses is dropped.
void readAndAnnounce(DataEngine& e, const AnswerRoute& route, const Answer& a)
{
    if (!a.body.empty() && !route.read(e, a))
        return;
    if (route.flags & KeepsPending)
        e.clearRequestObserver(a.type);
    announce(e, route, a);
}

void logGeneration(const AnswerRoute& route, const Answer& a, uint8_t currentTagId)
{
    if (a.body.empty())
        return;
    if (route.flags & LogsMinuteGeneration)
        hylog("分钟线 %c reqid:%d tagid:%d", '0' + a.tagType, currentTagId, a.tagId);
    else if (route.flags & LogsGeneration)
        hylog("reqid:%d tagid:%d", currentTagId, a.tagId);
}

// Records that are only ever the shown security's take no answer to a request for another one:
// a late answer of the security shown before is not the new one's.
bool ofShownSecurity(const DataEngine& e, const AnswerRoute& route, const RecordOwner* owner)
{
    return !route.shown || (owner && owner->answerIsFor(route.shown(e, *owner)));
}

void dispatchAnswer(DataEngine& e, const AnswerRoute& route, Answer& a, uint8_t currentTagId,
    const RecordOwner* owner)
{
    logGeneration(route, a, currentTagId);
    if (route.flags & Stale) {
        if (a.tagId != currentTagId) {
            hylog("%s",
                a.tagType == 1 && route.ignoredIncremental ? route.ignoredIncremental
                                                           : route.ignored);
            return;
        }
    }
    if (!ofShownSecurity(e, route, owner)) {
        hylog("answer %d dropped: it was asked for another security than the one shown", a.type);
        return;
    }
    std::vector<uint8_t> expanded;
    if ((route.flags & Compressible) && a.compressed() && !a.body.empty() &&
        !expand(e, a, expanded))
        return;
    if (!route.read && (route.shape == Own || !a.body.empty())) {
        hylog("answer %d dropped: it has no reader yet", a.type);
        return;
    }

    switch (route.shape) {
    case Plain:
        if (!a.body.empty())
            readAndAnnounce(e, route, a);
        return;
    case AlwaysAnnounce: readAndAnnounce(e, route, a); return;
    case NoDataWhenEmpty:
        if (a.body.empty())
            e.observer->fireNoData();
        else
            readAndAnnounce(e, route, a);
        return;
    case Own: route.read(e, a); return;
    }
}

// The packet at the front of the run, or nothing when its header or body runs past the run.
std::optional<Answer> frontAnswer(std::span<const uint8_t> run)
{
    if (run.size() < kHeaderSize)
        return std::nullopt;
    Answer a;
    a.tagType = run[0] >> kTagTypeShift;
    a.tagId = run[0] & kTagIdMask;
    a.type = loadLE<uint16_t>(&run[kTypeOffset]);
    a.attributes = loadLE<uint16_t>(&run[kAttributesOffset]);
    const std::size_t header = a.longHeader() ? kLongHeaderSize : kHeaderSize;
    if (run.size() < header)
        return std::nullopt;
    const std::size_t length = a.longHeader() ? loadLE<uint32_t>(&run[kLengthOffset])
                                              : loadLE<uint16_t>(&run[kLengthOffset]);
    if (run.size() - header < length)
        return std::nullopt;
    a.packet = run.first(header + length);
    a.body = a.packet.subspan(header);
    return a;
}

void postResponseNotification()
{
    NotificationCenter::defaultCenter().post("kResponseNotification");
}

}  // namespace

std::string_view AnswerRouting::shownSecurity(const DataEngine& e, const RecordOwner&)
{
    return e.security().stk_code;
}

std::string_view AnswerRouting::lastAskedFor(const DataEngine&, const RecordOwner& owner)
{
    return owner.wanted();
}

std::span<const AnswerRoute> AnswerRouting::answerRoutes()
{
    static const std::vector<AnswerRoute> merged = mergeFamilyRoutes();
    return merged;
}

// Intake and dispatch. The network thread's callback (on the main run loop): received
// bytes, (bytes, 0) when the connection ended, or (nullptr, code) for a failure.
// Every receive is one call on the main run loop; the bytes are parsed at once, so what stays in
// the buffer between receives is never more than one unfinished answer. A connection that ended
// answers nothing it was sent; what still waits in the ring goes over the next one.
void DataEngine::recvDataFunc(const uint8_t* data, unsigned length)
{
    if (!data || length == 0)
        ownerLines.connectionEnded(packetsToSendAgain(), firstSerialNotHandedOver());
    if (!data) {
        networkFailure(int(length));
        return;
    }
    if (length == 0) {
        connectionClosed();
        return;
    }
    _rcvdBytes.insert(_rcvdBytes.end(), data, data + length);
    networkState().requestFailureCount = 0;
    networkState().requestMaxFailCount = 1;
    parserData();
}

// Drops what the receive buffer holds of an answer that its connection cut short, so that
// the next connection's answers are cut where they begin; its request stays pending.
void DataEngine::dropUnfinishedAnswer()
{
    if (!_rcvdBytes.empty())
        hylog("connection ended: %zu bytes of an unfinished answer dropped", _rcvdBytes.size());
    _rcvdBytes.clear();
}

// Cuts the whole packets off the receive buffer and dispatches them.
// The whole packets leave the buffer before they are dispatched, so nothing a receiver does can
// pull the bytes from under the walk. A header that declares an impossible body or names a type
// the protocol does not have means the stream is out of step: after the whole packets before it,
// the connection fails and what was asked goes again on a new one, rather than waiting on it for
// a body that may never come.
void DataEngine::parserData()
{
    const PacketCut cut = getTheEndPackage(_rcvdBytes);
    hylog("packageLen:%zu buffer len:%zu", cut.complete, _rcvdBytes.size());
    if (cut.complete == 0 && !cut.outOfStep()) {
        hylog("no parser Data packageLen <= 0");
        return;
    }
    std::vector<uint8_t> run;
    run.swap(_rcvdBytes);
    if (cut.outOfStep())
        logOutOfStep(cut, run);
    else
        _rcvdBytes.assign(run.begin() + std::ptrdiff_t(cut.complete), run.end());
    run.resize(cut.complete);
    if (!run.empty() && !dispatchRun(run))
        return;
    if (cut.outOfStep())
        endConnectionAsFailed();
}

// Dispatches a run of whole packets and notes that the connection works; false when a receiver
// ended the engine.
bool DataEngine::dispatchRun(const std::vector<uint8_t>& run)
{
    hylog("parser Data");
    const std::weak_ptr<const void> alive = lifetime();
    procResponse(run.data(), int(run.size()));
    if (alive.expired())
        return false;
    postResponseNotification();
    networkState().nNetWorkStatus = 0;
    startup_->failedRoundsInARow = 0;
    cancelStartupRetry();
    if (alertPresenter)
        alertPresenter->withdraw(EngineAlert::Kind::NetworkTip);
    if (std::exchange(userLevelOwed, false))
        requestUserLevel();
    return true;
}

// Walks a run of whole packets: drops stale answers, expands compressed bodies, parses each
// answer and announces it to every receiver.
// A run that starts with a zero byte is not a run of answers at all and is dropped whole. The
// walk stops at a packet that runs past the run, and when a receiver has ended the engine.
void DataEngine::procResponse(const uint8_t* data, int length)
{
    if (!data || length <= 0)
        return;
    if (data[0] == 0) {
        hylog("procResponse Data is \\0");
        return;
    }
    const uint8_t current = ctag__ & kTagIdMask;
    hylog("tag:%d reqid:%d tagtype:%d tagid:%d", data[0], current, data[0] >> kTagTypeShift,
        data[0] & kTagIdMask);
    const std::weak_ptr<const void> alive = lifetime();
    std::span<const uint8_t> rest(data, std::size_t(length));
    while (!rest.empty()) {
        std::optional<Answer> answer = frontAnswer(rest);
        if (!answer) {
            hylog("answer cut short: %zu bytes dropped", rest.size());
            return;
        }
        rest = rest.subspan(answer->packet.size());
        const bool emptyBody = answer->body.empty();
        const AnswerRoute* route = routeOf(answer->type);
        if (!route || !(route->flags & KeepsPending))
            clearRequestObserver(answer->type);
        RecordOwner* owner = ownerLines.answerBegins(route, answer->tagType);
        if (route)
            dispatchAnswer(*this, *route, *answer, current, owner);
        if (alive.expired())
            return;
        ownerLines.answerEnds(owner);
        if (!emptyBody)
            continue;
        if (answer->type == 0)
            observer->fireNoData();
        clearRequestObserver(answer->type);
    }
}

// The Level-2 ten-level book built from the order book just read (five levels a side).
void DataEngine::rebuildTenLevelBook()
{
    std::shared_ptr<L2EXbuySellInfo>& tenLevels = level2_->state_.l2exbuysellinfo;
    tenLevels = std::make_shared<L2EXbuySellInfo>();
    constexpr std::size_t kBookRows = 10;
    constexpr std::size_t kTenLevelRows = 20;
    constexpr std::size_t kFirstFilledRow = 5;
    const std::shared_ptr<BuySellData>& book = orderBook().buyselldata;
    if (!book || book->buysellitem.size() != kBookRows)
        return;
    std::vector<L2ExBuySellItem>& rows = tenLevels->L2Exbuyselllist;
    rows.resize(kTenLevelRows);
    for (std::size_t i = 0; i < kBookRows; ++i) {
        rows[kFirstFilledRow + i].price = book->buysellitem[i].price;
        rows[kFirstFilledRow + i].vol = book->buysellitem[i].vol;
    }
}
