#pragma once

#include "Foundation/FixedText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ServerInfo;

// The server in use and the server lists, the failures counted against them, whether requests
// are in flight, and the texts of the server-list answer.
struct NetworkState {
    FixedText<256> serverAddr{};
    int32_t serverPort = 0;
    std::vector<std::shared_ptr<ServerInfo>> serverAddrlist;
    std::vector<std::shared_ptr<ServerInfo>> wtserverAddrlist;
    int32_t iptype = 0;
    bool isCreatNewSockCtx = true;
    bool isbusy = false;
    int32_t requestFailureCount = 0;
    int32_t requestMaxFailCount = 1;
    int32_t nNetWorkStatus = 0;
    std::string loginnews, newverno, downloadaddrs;
    bool isupdate = false, isforceupdate = false, isShowLoginFirst = false;
};
