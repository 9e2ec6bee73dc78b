/*
 * Asks the machine for its identity, its HTTP proxy and whether it has a default route, from
 * system files and environment variables that are read anew at each call. Only the route question
 * has overrides: a fixed answer for tests comes first, then a substitute table path, then the
 * kernel's own table.
 */
#include "Foundation/Device.h"

#include "Foundation/FileIO.h"
#include "Foundation/TextCoding.h"

#include <atomic>
#include <cstdlib>
#include <sstream>

namespace {

// -1: ask the machine; 0 or 1: the answer a test has set.
std::atomic<int> defaultRouteForTesting = -1;

constexpr const char* kRouteTable = "/proc/net/route";
std::string routeTableForTesting;  // set by tests on the main thread before they ask

}  // namespace

std::string Device::identifier()
{
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        // The file's content is hashed as read, any line end included; trimming it would change
        // the identifier of existing devices.
        if (const std::optional<std::string> id = FileIO::read(path); id && !id->empty())
            return TextCoding::md5Hex(*id);
    }
    // No machine id: a stable name still keeps the device id from changing between runs.
    return TextCoding::md5Hex("hongyue-device");
}

std::optional<HttpProxySettings> Device::parseProxyUrl(const std::string& url)
{
    std::string rest = url;
    if (const size_t scheme = rest.find("://"); scheme != std::string::npos)
        rest = rest.substr(scheme + 3);
    rest = rest.substr(0, rest.find('/'));
    HttpProxySettings proxy;
    // The last @ ends the credentials, so a password may contain one: "u:p@q@h:81" gives user "u",
    // password "p@q", host "h" and port 81.
    if (const size_t at = rest.rfind('@'); at != std::string::npos) {
        const std::string credentials = rest.substr(0, at);
        rest = rest.substr(at + 1);
        const size_t colon = credentials.find(':');
        proxy.user = credentials.substr(0, colon);
        if (colon != std::string::npos)
            proxy.password = credentials.substr(colon + 1);
    }
    const size_t colon = rest.rfind(':');
    proxy.host = rest.substr(0, colon);
    proxy.port = 80;
    if (colon != std::string::npos) {
        char* end = nullptr;
        const long port = std::strtol(rest.c_str() + colon + 1, &end, 10);
        // The whole rest must be a number from 1 to 65535: "h:" parses as 0 and "h:81x" stops at
        // the x, and both are refused.
        if (*end != '\0' || port <= 0 || port > 65535)
            return std::nullopt;
        proxy.port = int(port);
    }
    if (proxy.host.empty())
        return std::nullopt;
    return proxy;
}

std::optional<HttpProxySettings> Device::systemHttpProxy()
{
    for (const char* name : {"http_proxy", "HTTP_PROXY"}) {
        // An empty variable counts as unset. The first one with a value decides, even when it
        // cannot be parsed: HTTP_PROXY is not tried after it.
        if (const char* value = std::getenv(name); value && *value)
            return parseProxyUrl(value);
    }
    return std::nullopt;
}

void Device::setDefaultRouteForTesting(std::optional<bool> present)
{
    defaultRouteForTesting = present ? int(*present) : -1;
}

void Device::setRouteTableForTesting(std::string path)
{
    routeTableForTesting = std::move(path);
}

std::optional<bool> Device::defaultRoute()
{
    // Copied once, so that the test and the answer use the same value if another thread changes it
    // in between.
    if (const int fixed = defaultRouteForTesting; fixed >= 0)
        return fixed == 1;
    const std::optional<std::string> table =
        FileIO::read(routeTableForTesting.empty() ? kRouteTable : routeTableForTesting);
    // An unreadable table means unknown, which callers must keep apart from false, a table without
    // a default route.
    if (!table)
        return std::nullopt;
    std::istringstream lines(*table);
    std::string line;
    std::getline(lines, line);  // header
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string interface, destination;
        fields >> interface >> destination;
        if (destination == "00000000")
            return true;
    }
    return false;
}
