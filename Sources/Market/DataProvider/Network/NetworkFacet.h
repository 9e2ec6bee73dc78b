#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct NetworkState;
struct ServerInfo;

// The network's part of the engine's face: the network server list, the server-list request,
// the network status and its tips, the reader of the network family's state and the commands
// that change it from outside the connection handling. DataEngine derives from it, so screens
// ask the engine itself; the bodies are in the folder's DataEngine+*.cpp files.
class NetworkFacet {
public:
    // ---- Network server list (DataEngine+Servers.cpp) ----
    bool InitSockServerList();
    void countServerFailure();
    static int getServerInfoIndex();
    int getHangQingServerInfoIndex() const;

    // ---- The server-list message (DataEngine+ServerList.cpp) ----
    void requestServerlist(int kind);

    // ---- Network status and tips (DataEngine+NetworkTips.cpp) ----
    bool checkNetworkStatus(int* networkType);
    void showNetWorkTip();
    void showNetworkAlert(const std::string& message);

    // ---- The network family's state and commands (DataEngine+Network.cpp) ----
    const NetworkState& network() const;
    void noteNetworkUnreachable();
    void countFailuresAfresh();
    void forgetRequestFailures();
    void reconnectOnNextRequest();
    void loginFirstOffered();
    void replaceQuoteServer(std::size_t index, std::shared_ptr<ServerInfo> edited);

protected:
    NetworkFacet() = default;
    ~NetworkFacet() = default;
};
