#include "Market/DataProvider/DataEngine.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/ServerInfo.h"
#include "Market/DataProvider/WireFormat.h"
#include "Market/DataProvider/WireReader.h"
#include "Socket/NetThread.h"

#include <charconv>
#include <optional>

// The server-list message: what the client asks a scheduling or quote server for first, and the
// quote servers, trade servers, login text and version news of its answer.

namespace {

constexpr uint16_t kTypeServerList = 1000;
constexpr std::size_t kRequestSize = 107;
constexpr std::size_t kDeviceIdMaxBytes = 63;
constexpr std::string_view kClientKind = "iphoneqh";

// "address:port", split at the last colon; without one the whole text is the port. The port is
// its leading digits, 0 when there are none.
std::optional<ServerInfo> serverFrom(std::string_view text)
{
    const std::size_t colon = text.rfind(':');
    const std::string_view address = colon == std::string_view::npos ? std::string_view() : text.substr(0, colon);
    const std::string_view port = colon == std::string_view::npos ? text : text.substr(colon + 1);
    ServerInfo server;
    if (!setFixedText(server.serverAddr, address))
        return std::nullopt;
    std::from_chars(port.data(), port.data() + port.size(), server.serverPort);
    return server;
}

// A counted list of servers; nothing when the reader fails or an entry does not fit.
std::optional<DataEngine::RefList<ServerInfo>> readServers(WireReader& reader)
{
    const int16_t count = reader.readI16();
    DataEngine::RefList<ServerInfo> servers;
    for (int i = 0; i < count && reader.ok(); ++i) {
        const std::optional<ServerInfo> server = serverFrom(reader.readString());
        if (!server) {
            hylog("server list answer refused: entry %d does not fit", i);
            return std::nullopt;
        }
        servers.push_back(std::make_shared<ServerInfo>(*server));
    }
    if (!reader.ok())
        return std::nullopt;
    return servers;
}

} // namespace

void DataEngine::requestServerlist(int kind)
{
    iptype = kind;
    std::string deviceId = setDeviceID();
    if (isonce)
        deviceId += "R";
    deviceId.resize(std::min(deviceId.size(), kDeviceIdMaxBytes));

    uint8_t packet[kRequestSize];
    std::size_t offset = WireFormat::kHeaderSize;
    for (const std::string_view text : {std::string_view(strCurVerNo), std::string_view(deviceId), kClientKind}) {
        const int written = writeString(text, std::span(packet + offset, sizeof packet - offset - 1));
        if (written < 0) {
            hylog("server list request not sent: its texts do not fit");
            return;
        }
        offset += std::size_t(written);
    }
    packet[offset++] = bUserStatus == 0 ? 1 : 0;
    setHeader(packet, kTypeServerList, uint16_t(offset - WireFormat::kHeaderSize));
    builderTag(kind, kTypeServerList);
    sendRequest(packet, int(offset));
}

// Read whole before anything is replaced: a garbled answer changes nothing. An answer naming
// no quote server keeps the servers held; one answering a kind-0 request is stored.
bool DataEngine::parseServerlistData(const uint8_t* data, int length, int type)
{
    WireReader reader(std::span(data, std::size_t(std::max(length, 0))));
    const std::optional<RefList<ServerInfo>> quoteServers = readServers(reader);
    const std::optional<RefList<ServerInfo>> tradeServers = quoteServers ? readServers(reader) : std::nullopt;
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

    isonce = false;
    if (!quoteServers->empty()) {
        serverAddrlist = *quoteServers;
        serverAddr = serverAddrlist.front()->serverAddr;
        serverPort = serverAddrlist.front()->serverPort;
        if (type == 0)
            saveRankServerInfo(serverAddrlist);
    }
    if (!tradeServers->empty())
        wtserverAddrlist = *tradeServers;
    loginnews = std::move(login);
    newverno = std::move(version);
    downloadaddrs = std::move(download);
    isupdate = update;
    isforceupdate = forceUpdate;
    isShowLoginFirst = loginFirst;
    // The next request connects anew, to the servers just named.
    if (bInitStatus || iptype == 1)
        EndInstance();
    return true;
}
