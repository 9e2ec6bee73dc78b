#include "Market/DataProvider/Network/NetworkFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/Network/NetworkFamily.h"
#include "Market/DataProvider/StartupState.h"
#include "Market/DataProvider/RequestPacket.h"
#include "Socket/ServerInfo.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"
#include "Socket/NetThread.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
#include <vector>

// The server-list message: what the client asks a scheduling or quote server for first, and the
// quote servers, trade servers, login text and version news of its answer.

namespace {

constexpr std::size_t kRequestRoom = 100;
constexpr std::size_t kDeviceIdMaxBytes = 63;
constexpr std::string_view kClientKind = "iphoneqh";

constexpr int kMinPort = 1;
constexpr int kMaxPort = 65535;

// "address:port", split at the last colon; the port is the leading digits of its text. An entry
// without an address, with a zero byte in it or longer than a host name can be, or with no usable
// port (none of 1 to 65535) names no server to connect to: it is refused, so it is neither used
// nor stored.
std::optional<ServerInfo> serverFrom(std::string_view text)
{
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    const std::string_view port = text.substr(colon + 1);
    const std::string_view address = text.substr(0, colon);
    // The address is used as a C string: a zero byte inside would cut it short.
    if (address.find('\0') != std::string_view::npos)
        return std::nullopt;
    ServerInfo server;
    if (!setFixedText(server.serverAddr, address))
        return std::nullopt;
    std::from_chars(port.data(), port.data() + port.size(), server.serverPort);
    if (server.serverPort < kMinPort || server.serverPort > kMaxPort)
        return std::nullopt;
    return server;
}

// A counted list of servers, without the entries that are refused; nothing when the reader fails.
std::optional<DataEngine::RefList<ServerInfo>> readServers(WireReader& reader)
{
    const int16_t count = reader.readI16();
    DataEngine::RefList<ServerInfo> servers;
    for (int i = 0; i < count && reader.ok(); ++i) {
        const std::string entry = reader.readString();
        const std::optional<ServerInfo> server = serverFrom(entry);
        if (server)
            servers.push_back(std::make_shared<ServerInfo>(*server));
        else if (reader.ok())
            hylog("server list answer: entry %d refused, it names no address and port", i);
    }
    if (!reader.ok())
        return std::nullopt;
    return servers;
}

// Takes the server-list requests out of the queued blocks, and the blocks they leave empty.
void takeOutServerListRequests(DataEngine::RefList<DataBlock>& queue)
{
    for (const DataEngine::Ref<DataBlock>& block : queue) {
        std::vector<uint8_t> kept;
        std::span<const uint8_t> rest(block->data);
        for (std::size_t size; (size = WireFormat::packetLengthWithin(rest)) > 0;
             rest = rest.subspan(size)) {
            if (WireFormat::packetType(rest.data()) != MessageType::kServerList)
                kept.insert(kept.end(), rest.begin(), rest.begin() + std::ptrdiff_t(size));
        }
        block->data = std::move(kept);
    }
    std::erase_if(
        queue, [](const DataEngine::Ref<DataBlock>& block) { return block->data.empty(); });
}

}  // namespace

void NetworkFacet::requestServerlist(int kind)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.networkState().iptype = kind;
    std::string deviceId = e.setDeviceID();
    if (e.startup_->isonce)
        deviceId += "R";
    deviceId.resize(std::min(deviceId.size(), kDeviceIdMaxBytes));

    RequestPacket(MessageType::kServerList, kRequestRoom)
        .text(e.startup_->strCurVerNo)
        .text(deviceId)
        .text(kClientKind)
        .u8(e.settings().bUserStatus == 0 ? 1 : 0)
        .send(e, kind);
}

bool NetworkFamily::parseServerlistData(const uint8_t* data, int length, int type)
{
    WireReader reader(std::span(data, std::size_t(std::max(length, 0))));
    const std::optional<DataEngine::RefList<ServerInfo>> quoteServers = readServers(reader);
    const std::optional<DataEngine::RefList<ServerInfo>> tradeServers =
        quoteServers ? readServers(reader) : std::nullopt;
    std::string login = reader.readString();
    std::string version = reader.readString();
    std::string download = reader.readString();
    const bool update = reader.readU8() == 1;
    const bool forceUpdate = reader.readU8() == 1;
    const bool loginFirst = reader.remaining() > 0 && reader.readU8() == 1;
    if (!quoteServers || !tradeServers || !reader.ok()) {
        hylog("server list answer of %d bytes dropped", length);
        return false;
    }

    engine_.startup_->isonce = false;
    // A server-list request still queued was built before this answer, with the device id as it
    // stood then; sent after it, it would ask again as the device did before.
    takeOutServerListRequests(engine_.requestQueue);
    if (!quoteServers->empty()) {
        state_.serverAddrlist = *quoteServers;
        setFixedText(state_.serverAddr, fixedTextView(state_.serverAddrlist.front()->serverAddr));
        state_.serverPort = state_.serverAddrlist.front()->serverPort;
        if (type == 0)
            engine_.saveRankServerInfo(state_.serverAddrlist);
    }
    if (!tradeServers->empty())
        state_.wtserverAddrlist = *tradeServers;
    state_.loginnews = std::move(login);
    state_.newverno = std::move(version);
    state_.downloadaddrs = std::move(download);
    state_.isupdate = update;
    state_.isforceupdate = forceUpdate;
    state_.isShowLoginFirst = loginFirst;
    // The next request connects anew, to the servers just named.
    if (engine_.startup_->bInitStatus || state_.iptype == 1)
        EndInstance();
    return true;
}
