#include "Market/DataProvider/Network/NetworkFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/StartupState.h"
#include "Foundation/Config.h"
#include "Foundation/Log.h"
#include "Socket/ServerInfo.h"
#include "Socket/ServerInfoList.h"

#include <random>

namespace {

// The engine's picks run on the main thread only.
std::mt19937& randomSource()
{
    static std::mt19937 source{std::random_device{}()};
    return source;
}

}  // namespace

// The network server list as the engine fills it: the scheduling servers of the configuration
// while no quote server is known, else the stored quote servers.

void DataEngine::InitSockMangeServerList()
{
    const Config& config = Config::Instance();
    const int port = config.integer(Config::SchedulingPort);
    for (const std::string& address : config.list(Config::SchedulingServers)) {
        if (!AddServerInfo(address, port)) {
            hylog("初始化socket通讯调度服务器列表失败");
            return;
        }
    }
}

// Network server list from the stored quote servers, skipping any that cannot be used; false
// when none could, and the scheduling servers took over (fallBackToSchedulingServers).
// A stored server that cannot be used is skipped and the others still serve; with none usable
// the scheduling servers are asked for a new list, rather than the client staying without one.
bool NetworkFacet::InitSockServerList()
{
    DataEngine& e = EngineSteps::engine(*this);
    for (const DataEngine::Ref<ServerInfo>& server : e.networkState().serverAddrlist) {
        const std::string_view address = fixedTextView(server->serverAddr);
        if (AddServerInfo(address, server->serverPort))
            continue;
        if (getServerInfoList().size() >= std::size_t(kMaxServerInfo)) {
            hylog("初始化socket通讯行情服务器列表失败");
            break;
        }
        hylog("quote server \"%.*s\" port %d unusable: skipped", int(address.size()),
            address.data(), server->serverPort);
    }
    if (e.networkState().serverAddrlist.empty())
        hylog("未获取到行情服务器列表信息");
    if (!getServerInfoList().empty())
        return true;
    e.fallBackToSchedulingServers();
    return false;
}

// Counts a connection failure of the server in use; when none is left, the list is rebuilt
// from the scheduling servers and the engine returns to the scheduling phase.
void NetworkFacet::countServerFailure()
{
    DataEngine& e = EngineSteps::engine(*this);
    if (changeConnTimes(fixedTextView(e.networkState().serverAddr), e.networkState().serverPort) <=
        0)
        e.fallBackToSchedulingServers();
}

// The scheduling servers replace the network server list and the scheduling phase begins.
void DataEngine::fallBackToSchedulingServers()
{
    ClearServerInfo();
    InitSockMangeServerList();
    startup_->bInitStatus = true;
    networkState().isCreatNewSockCtx = true;
}

// A random index into the four scheduling servers (0 to 3), and into the stored quote
// servers (-1 when none is stored).
int NetworkFacet::getServerInfoIndex()
{
    return int(randomSource()() >> 2 & 3);
}

int NetworkFacet::getHangQingServerInfoIndex() const
{
    const DataEngine& e = EngineSteps::engine(*this);
    if (e.network().serverAddrlist.empty())
        return -1;
    std::uniform_int_distribution<int> pick(0, int(e.network().serverAddrlist.size()) - 1);
    return pick(randomSource());
}
