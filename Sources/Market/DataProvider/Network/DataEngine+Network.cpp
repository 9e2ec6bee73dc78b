// The network family's state as screens read it, and the commands that change it from outside
// the connection handling.
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/Network/NetworkFamily.h"
#include "Market/DataProvider/StartupState.h"
#include "Socket/ServerInfo.h"

namespace {

// What the network tip reports while the network cannot be reached.
constexpr int32_t kNetworkUnreachable = 4;

}  // namespace

const NetworkState& DataEngine::network() const
{
    return network_->state();
}

NetworkFamily& NetworkFamily::of(DataEngine& e)
{
    return *e.network_;
}

NetworkState& DataEngine::networkState()
{
    return network_->state_;
}

void DataEngine::noteNetworkUnreachable()
{
    networkState().nNetWorkStatus = kNetworkUnreachable;
}

void DataEngine::countFailuresAfresh()
{
    forgetRequestFailures();
    networkState().requestMaxFailCount = 1;
    startup_->startupResends = 0;
}

void DataEngine::forgetRequestFailures()
{
    networkState().requestFailureCount = 0;
}

void DataEngine::reconnectOnNextRequest()
{
    networkState().isCreatNewSockCtx = true;
}

void DataEngine::loginFirstOffered()
{
    networkState().isShowLoginFirst = false;
}

void DataEngine::replaceQuoteServer(std::size_t index, Ref<ServerInfo> edited)
{
    RefList<ServerInfo>& servers = networkState().serverAddrlist;
    if (index >= servers.size())
        return;
    servers.erase(servers.begin() + std::ptrdiff_t(index));
    servers.push_back(std::move(edited));
    saveRankServerInfo(servers);
}
