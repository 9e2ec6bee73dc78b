#include "Market/DataProvider/DataEngine.h"

#include "Foundation/Config.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/ServerInfo.h"
#include "Socket/ServerInfoList.h"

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

void DataEngine::InitSockServerList()
{
    for (const Ref<ServerInfo>& server : serverAddrlist) {
        if (!AddServerInfo(fixedTextView(server->serverAddr), server->serverPort)) {
            hylog("初始化socket通讯行情服务器列表失败");
            return;
        }
    }
    if (serverAddrlist.empty())
        hylog("未获取到行情服务器列表信息");
}

void DataEngine::countServerFailure()
{
    if (changeConnTimes(fixedTextView(serverAddr), serverPort) > 0)
        return;
    ClearServerInfo();
    InitSockMangeServerList();
    bInitStatus = true;
    isCreatNewSockCtx = true;
}
