#pragma once

#include "Socket/ServerInfo.h"

#include <optional>
#include <string_view>
#include <vector>

// The network server list: the servers the network thread picks from at random, with the
// connection failures counted against each. It holds either the stored quote servers or, in the
// scheduling phase, the scheduling servers. Every function is safe from any thread.
struct ServerListEntry {
    ServerAddress address{};
    int port = 0;
    int failures = 0;
};

inline constexpr int kMaxServerInfo = 24;
// A server is dropped at this many connection failures.
inline constexpr int kServerFailureLimit = 3;

// Appends a server with no failures: 1, or 0 when the list is full, the address is empty or does
// not fit an entry, or the port is not one.
int AddServerInfo(std::string_view address, int port);
void ClearServerInfo();
// Counts a failure of the server with that address and port, dropping it at its third (the last
// entry moves into its place); returns the number of servers left.
int changeConnTimes(std::string_view address, int port);
// A random index into the list, -1 when it is empty.
int getCurSerInfoIndex();
// The entry at the index, if there is one.
std::optional<ServerListEntry> getServerInfoAt(int index);
std::vector<ServerListEntry> getServerInfoList();
