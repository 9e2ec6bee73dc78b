// The network family's state as screens read it, and the commands that change it from outside
// the connection handling.
#include "Market/DataProvider/Network/NetworkFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Network/NetworkFamily.h"
#include "Market/DataProvider/StartupState.h"
#include "Socket/ServerInfo.h"

namespace {

// What the network tip reports while the network cannot be reached.
constexpr int32_t kNetworkUnreachable = 4;

}  // namespace

// The server in use and the server lists, the failures counted against them, whether
// requests are in flight, and the texts of the server-list answer.
const NetworkState& NetworkFacet::network() const
{
    return EngineSteps::engine(*this).network_->state();
}

NetworkFamily& NetworkFamily::of(DataEngine& e)
{
    return *e.network_;
}

// The network family's state as the engine's connection handling writes it.
NetworkState& DataEngine::networkState()
{
    return network_->state_;
}

// The network cannot be reached: the network tip names that.
void NetworkFacet::noteNetworkUnreachable()
{
    EngineSteps::engine(*this).networkState().nNetWorkStatus = kNetworkUnreachable;
}

// The application became active: connection failures and unanswered start-up rounds are
// counted afresh, and the network tip comes after the first failure again.
void NetworkFacet::countFailuresAfresh()
{
    DataEngine& e = EngineSteps::engine(*this);
    e.forgetRequestFailures();
    e.networkState().requestMaxFailCount = 1;
    e.startup_->startupResends = 0;
    e.startup_->failedRoundsInARow = 0;
}

// The connection failures counted so far are forgotten.
void NetworkFacet::forgetRequestFailures()
{
    EngineSteps::engine(*this).networkState().requestFailureCount = 0;
}

// The next request opens a new connection.
void NetworkFacet::reconnectOnNextRequest()
{
    EngineSteps::engine(*this).networkState().isCreatNewSockCtx = true;
}

// The login screen the server-list answer asked to be offered first was offered.
void NetworkFacet::loginFirstOffered()
{
    EngineSteps::engine(*this).networkState().isShowLoginFirst = false;
}

// The stored quote server at the index is replaced by the edited one, placed at the end of
// the stored list, which is saved; the connection in use is not touched.
void NetworkFacet::replaceQuoteServer(std::size_t index, std::shared_ptr<ServerInfo> edited)
{
    DataEngine& e = EngineSteps::engine(*this);
    DataEngine::RefList<ServerInfo>& servers = e.networkState().serverAddrlist;
    if (index >= servers.size())
        return;
    servers.erase(servers.begin() + std::ptrdiff_t(index));
    servers.push_back(std::move(edited));
    e.saveRankServerInfo(servers);
}
