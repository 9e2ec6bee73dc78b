#pragma once

#include "Foundation/FixedText.h"

// The longest server address the client connects to: a host name has at most 253 characters.
// The server-list answer, the stored list and the network server list all hold to it, so a
// server that is kept is one that can be used.
inline constexpr std::size_t kMaxServerAddressLength = 253;
using ServerAddress = FixedText<kMaxServerAddressLength + 1>;

// One quote or scheduling server: its address (a host name or dotted address) and TCP port.
struct ServerInfo {
    ServerAddress serverAddr{};
    int serverPort = 0;
};
