#pragma once

#include "Socket/NetSignals.h"
#include "Socket/ProxyInfo.h"

#include <optional>
#include <string>
#include <string_view>

class NetContext;

// Reaching the quote server through the system's HTTP proxy: a CONNECT tunnel, with Basic
// credentials when the settings carry some. All but setProxyInfo run on the network thread.

// Fills the record from the system proxy settings; none, or one that does not fit, leaves it empty.
void setProxyInfo(std::optional<ProxyInfo>& record);
// Creates the record: 1, or 0 when one exists already (left as it is) or a text does not fit.
int AddProxyInfo(std::optional<ProxyInfo>& record, std::string_view host, int port,
    bool authenticated, std::string_view user, std::string_view password);

// A socket connected to the thread's proxy, or -1 after five failed attempts.
int ConnectProxyServer(const NetContext& context);
// A socket through which the proxy tunnels to the thread's server, or -1 and whether it was the
// proxy itself that could not be reached. Nothing is reported here: the network thread reports
// one failure for a whole round of attempts, never one per attempt.
struct Tunnel {
    int fd = -1;
    bool proxyUnreachable = false;
};
Tunnel ConnectHttp11(const NetContext& context);

// Base64 (RFC 4648: standard alphabet, '=' padding), as Basic credentials are written.
std::string Curl_base64_encode(std::string_view text);
// The proxy's reply head, through the blank line that ends it and not one byte further, so that
// whatever follows stays in the socket for the tunnel's own stream. Nothing when the head does
// not come whole within the time, is too long, or the connection ends first.
std::optional<std::string> RecvProxyReply(int fd, int timeoutMs, NetSignals signals);
