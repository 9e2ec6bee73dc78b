#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/StartupState.h"
#include "Foundation/Log.h"
#include "Foundation/NotificationCenter.h"
#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/RequestData.h"
#include "Market/DataProvider/StartupDelegate.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"
#include "Socket/NetThread.h"
#include "Market/DataProvider/Account/AccountState.h"

#include <algorithm>
#include <string>
#include <utility>

// Turning built requests into queued traffic: tag bytes, pending entries, group packets, the
// session and server-time packets that keep the server's session alive, and the standard
// requests that ride along with a screen's batch.

using namespace WireFormat;

namespace {

constexpr uint16_t kSessionBodySize = 8;

void appendSessionPacket(std::vector<uint8_t>& out, uint64_t sessionId)
{
    uint8_t packet[kHeaderSize + kSessionBodySize];
    DataEngine::setHeader(packet, MessageType::kKeepAlive, kSessionBodySize);
    storeLE<uint64_t>(packet + kHeaderSize, sessionId);
    out.insert(out.end(), std::begin(packet), std::end(packet));
}

void appendServerTimePacket(std::vector<uint8_t>& out)
{
    uint8_t packet[kHeaderSize];
    DataEngine::setHeader(packet, MessageType::kServerTime, 0);
    out.insert(out.end(), std::begin(packet), std::end(packet));
}

// The security a static request asks for: the wire string its body starts with.
std::string requestedSecurity(const uint8_t* packet, int length)
{
    return WireReader({packet + kHeaderSize, std::size_t(length) - kHeaderSize}).readString();
}

}  // namespace

bool DataEngine::isStartingUp() const
{
    return startupDelegate && startupDelegate->bInit();
}

// Sends one built request (header and body, length bytes): stamps its tag byte, records it
// as pending and appends it to the open group, or queues it alone and starts sending. A request
// whose record's owner holds it back waits there instead, to be sent by itself later. A lone
// index-bar request goes with the server-time packet and, when logged in, the session packet
// in front.
void DataEngine::sendRequest(uint8_t* packet, int length)
{
    if (!packet || length < int(kHeaderSize)) {
        hylog("request of %d bytes refused: it has no header", length);
        return;
    }
    if (ownerLines.holdsBack({packet, std::size_t(length)}))
        return;
    networkState().isbusy = true;
    NotificationCenter::defaultCenter().post("kRequestNotification");

    auto request = std::make_shared<RequestData>();
    request->reqId = packetType(packet);
    request->curDistance = RunLoop::main().now();
    const RequestSerial serial = ownerLines.number(packetType(packet));
    if (isgrouppack)
        appendToGroup(packet, length, request);
    else
        queueAlone(packet, length, request, serial);
}

// A request is new unless it repeats one still pending. A static request for another security
// than the one the current generation was started for is new even then: it starts a new
// generation, so that the late answers for the security asked for before are dropped rather
// than read as this one's, while asking again for the same security keeps the answers on their
// way. A group is cancelled when its first request is no new one while packets still wait to go
// out, unless a later request of the group is new: the screen is asking again for what is
// already on its way.
void DataEngine::appendToGroup(uint8_t* packet, int length, const Ref<RequestData>& request)
{
    const int16_t type = int16_t(request->reqId);
    packet[0] = ctag__;
    bool fresh = addRequestObserver(request);
    if (type == MessageType::kSecurityStatic) {
        std::string security = requestedSecurity(packet, length);
        fresh = fresh || security != generationSecurity;
        if (fresh)
            packet[0] = startGeneration(std::move(security));
    }
    hylog("groupdata type:%d __ctag:%x reqid:%d", type, ctag__, request->reqId);

    if (!groupdata)
        groupdata = std::make_shared<DataBlock>();
    if (firstgrouppack) {
        if (!fresh && getAskNum() > 0)
            cancelgrouppack = true;
        groupdata->data.assign(packet, packet + length);
        firstgrouppack = false;
        addHeartBeatPack = false;
        return;
    }
    if (cancelgrouppack && fresh)
        cancelgrouppack = false;
    groupdata->data.insert(groupdata->data.end(), packet, packet + length);
    if (type == MessageType::kIndexBar)
        addHeartBeatPack = true;
}

// A lone static request always starts a new generation: it is how a security is looked up
// afresh. The session id itself never reaches the log.
void DataEngine::queueAlone(
    uint8_t* packet, int length, const Ref<RequestData>& request, RequestSerial serial)
{
    const int16_t type = int16_t(request->reqId);
    packet[0] = type == MessageType::kServerList ? kUntaggedByte : ctag__;
    hylog("data i1000 type:%d __ctag:%d", type, packet[0]);
    if (type == MessageType::kSecurityStatic)
        packet[0] = startGeneration(requestedSecurity(packet, length));

    auto block = std::make_shared<DataBlock>();
    if (type == MessageType::kIndexBar) {
        if (account().cur_sessionid != 0)
            appendSessionPacket(block->data, account().cur_sessionid);
        appendServerTimePacket(block->data);
    }
    block->data.insert(block->data.end(), packet, packet + length);
    block->requests = {serial, serial + 1};
    hylog("单包 心跳 会话ID: %s type:%d __ctag:%x", account().cur_sessionid != 0 ? "有" : "无",
        type, packet[0]);

    addRequestObserver(request);
    requestQueue.push_back(std::move(block));
    doSendRequest();
}

// Advances the tag generation for a static request of the security; returns the new tag byte.
uint8_t DataEngine::startGeneration(std::string security)
{
    generationSecurity = std::move(security);
    return builderSpecTag();
}

// Between these two every sendRequest appends to one group packet, sent as one block; a
// RequestGroup calls them.
void DataEngine::beginGroupPack()
{
    isgrouppack = true;
    firstgrouppack = true;
    cancelgrouppack = false;
    addHeartBeatPack = false;
    groupdata = std::make_shared<DataBlock>();
    groupdata->requests = {ownerLines.next(), ownerLines.next()};
}

// During start-up and the scheduling phase a group always goes: the engine depends on its
// answers to get going.
void DataEngine::endGroupPack()
{
    if (!isgrouppack)
        return;
    if (groupdata && !groupdata->data.empty()) {
        groupdata->requests.to = ownerLines.next();
        if (account().cur_sessionid != 0 && addHeartBeatPack) {
            std::vector<uint8_t> session;
            appendSessionPacket(session, account().cur_sessionid);
            groupdata->data.insert(groupdata->data.begin(), session.begin(), session.end());
            hylog("多包 心跳");
        }
        if (!cancelgrouppack || startup_->bInitStatus || isStartingUp()) {
            requestQueue.push_back(groupdata);
            doSendRequest();
        } else {
            hylog("cancelgrouppack");
            ownerLines.dropUnanswerable(groupdata->requests);
        }
    }
    groupdata.reset();
    isgrouppack = false;
    cancelgrouppack = false;
    addHeartBeatPack = false;
}

// Standard requests that ride along with a screen's next batch (attachRequest).
void DataEngine::addRequestPackage(int32_t packageId)
{
    if (std::find(attachRequestList.begin(), attachRequestList.end(), packageId) ==
        attachRequestList.end())
        attachRequestList.push_back(packageId);
}

void DataEngine::attachRequest()
{
    const std::vector<int32_t> packages = attachRequestList;
    for (const int32_t packageId : packages)
        requestPackageByID(packageId);
    removeAllAttachPackage();
}

// Each package is the standard request of its message family; an unknown id sends nothing.
void DataEngine::requestPackageByID(int32_t packageId)
{
    switch (packageId) {
    case 2207: requestIndex(); return;
    case 2600: requestStockRelInfo("SH000001", 0, 0); return;
    case 2952: refreshStockPoolAlert(); return;
    default: return;
    }
}

void DataEngine::removeAllAttachPackage()
{
    attachRequestList.clear();
}
