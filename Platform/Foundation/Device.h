#pragma once

#include <optional>
#include <string>

struct HttpProxySettings {
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
};

// What the program asks of the machine it runs on.
class Device {
public:
    // Stable per machine: the lowercase hexadecimal MD5 of the machine id.
    static std::string identifier();
    // The system HTTP proxy: http_proxy, else HTTP_PROXY ("http://user:pw@host:port").
    static std::optional<HttpProxySettings> systemHttpProxy();
    static std::optional<HttpProxySettings> parseProxyUrl(const std::string& url);
    // Whether the machine has a default route (reachability of the outside world); nothing when
    // the route table cannot be read.
    static std::optional<bool> defaultRoute();
    // Tests decide what defaultRoute answers; nullopt asks the machine again.
    static void setDefaultRouteForTesting(std::optional<bool> present);
    // Tests read the route table from another file; empty reads the machine's again.
    static void setRouteTableForTesting(std::string path);
};
