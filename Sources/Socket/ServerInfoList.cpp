/*
 * Keeps the servers in one table for the whole process, behind a mutex that each function holds
 * while it touches the entries. Callers get copies, never references, so nothing they hold changes
 * under them. Picking an index and reading its entry are two separate locks, so the list may
 * change in between.
 */
#include "Socket/ServerInfoList.h"

#include "Foundation/Log.h"

#include <mutex>
#include <random>

namespace {

struct ServerTable {
    std::mutex mutex;
    std::vector<ServerListEntry> entries;
    std::mt19937 random{std::random_device{}()};
};

ServerTable& table()
{
    // Built at the first call, which the language makes safe between threads.
    static ServerTable servers;
    return servers;
}

}  // namespace

int AddServerInfo(std::string_view address, int port)
{
    // The entry is checked and filled before the lock is taken. Duplicates are not looked for.
    ServerListEntry entry;
    if (address.empty() || !setFixedText(entry.address, address) || port <= 0 || port > 0xFFFF) {
        HY_TRACE("server refused: %.*s port:%d", int(address.size()), address.data(), port);
        return 0;
    }
    entry.port = port;
    ServerTable& servers = table();
    std::lock_guard lock(servers.mutex);
    if (servers.entries.size() >= kMaxServerInfo)
        return 0;
    servers.entries.push_back(entry);
    HY_TRACE("cur server count:%d", int(servers.entries.size()));
    return 1;
}

void ClearServerInfo()
{
    ServerTable& servers = table();
    std::lock_guard lock(servers.mutex);
    servers.entries.clear();
}

int changeConnTimes(std::string_view address, int port)
{
    ServerTable& servers = table();
    std::lock_guard lock(servers.mutex);
    std::vector<ServerListEntry>& entries = servers.entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        ServerListEntry& entry = entries[i];
        // Matched by address and port, since removals move entries to other indices. Of two equal
        // entries only the first is charged.
        if (fixedTextView(entry.address) != address || entry.port != port)
            continue;
        ++entry.failures;
        HY_TRACE("cur server conn times:%d", entry.failures);
        if (entry.failures >= kServerFailureLimit) {
            // With A, B, C and A dropped, C takes its place and the list becomes C, B.
            entry = entries.back();
            entries.pop_back();
        }
        break;
    }
    return int(entries.size());
}

int getCurSerInfoIndex()
{
    ServerTable& servers = table();
    std::lock_guard lock(servers.mutex);
    // The distribution below needs a range that is not empty. Drawing also changes the generator,
    // hence the lock.
    if (servers.entries.empty())
        return -1;
    std::uniform_int_distribution<int> pick(0, int(servers.entries.size()) - 1);
    return pick(servers.random);
}

std::optional<ServerListEntry> getServerInfoAt(int index)
{
    ServerTable& servers = table();
    std::lock_guard lock(servers.mutex);
    // An index drawn earlier may be past the end by now, so it is checked again.
    if (index < 0 || size_t(index) >= servers.entries.size())
        return std::nullopt;
    return servers.entries[size_t(index)];
}

std::vector<ServerListEntry> getServerInfoList()
{
    ServerTable& servers = table();
    std::lock_guard lock(servers.mutex);
    return servers.entries;
}
