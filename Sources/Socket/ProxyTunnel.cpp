/*
 * Opens a tunnel to the thread's server through an HTTP proxy. ConnectHttp11 drives it:
 * ConnectProxyServer yields a connected socket, a CONNECT request goes out on it, and
 * RecvProxyReply reads the answer, whose status line decides. From the connection on, a failure
 * closes the socket, so the caller owns a descriptor only when the returned fd is not negative.
 * The proxy record is filled separately by setProxyInfo and is only read here while connecting.
 */
#include "Socket/ProxyTunnel.h"

#include "Foundation/Device.h"
#include "Foundation/Log.h"
#include "Socket/NetContext.h"
#include "Socket/NetSocket.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>

namespace {

constexpr int kProxyAttempts = 5;
constexpr int kRequestWaitMs = 100;
constexpr size_t kMaxReplySize = 4095;
constexpr std::string_view kBlankLine = "\r\n\r\n";

// Whole milliseconds left, and 0 rather than a negative number once the deadline has passed. The
// steady clock keeps the wait unaffected by changes to the system time.
int millisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

std::string connectRequest(const NetContext& context)
{
    const ProxyInfo& proxy = *context.proxy();
    const std::string target =
        std::string(context.address()) + ":" + std::to_string(context.port());
    if (!proxy.authenticated)
        return "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n\r\n";
    const std::string credentials =
        std::string(fixedTextView(proxy.user)) + ":" + std::string(fixedTextView(proxy.password));
    return "CONNECT " + target + " HTTP/1.0\r\nProxy-Authorization: Basic " +
        Curl_base64_encode(credentials) + "\r\n\r\n";
}

// Looks only at the start of the status line, so a 407 that asks for credentials, or a 2xx code
// other than 200, counts as a refusal.
bool opensTunnel(std::string_view reply)
{
    return reply.starts_with("HTTP/1.0 200") || reply.starts_with("HTTP/1.1 200");
}

// The default Tunnel it returns has proxyUnreachable false: the proxy was reached, and the failure
// came after that.
Tunnel failTunnel(int fd, const char* why)
{
    close(fd);
    HY_TRACE("%s", why);
    return {};
}

}  // namespace

void setProxyInfo(std::optional<ProxyInfo>& record)
{
    // The record must be emptied first, because AddProxyInfo refuses to replace one that exists.
    record.reset();
    const std::optional<HttpProxySettings> settings = Device::systemHttpProxy();
    if (!settings || settings->host.empty())
        return;
    // Either a user or a password alone is enough to send credentials.
    const bool authenticated = !settings->user.empty() || !settings->password.empty();
    if (!AddProxyInfo(record, settings->host, settings->port, authenticated, settings->user,
            settings->password))
        HY_TRACE("proxy settings refused: %s", settings->host.c_str());
}

int AddProxyInfo(std::optional<ProxyInfo>& record, std::string_view host, int port,
    bool authenticated, std::string_view user, std::string_view password)
{
    if (record)
        return 0;
    // Filled as a local and copied at the end, so a text that does not fit leaves the record empty
    // instead of half written.
    ProxyInfo proxy;
    if (!setFixedText(proxy.host, host) || !setFixedText(proxy.user, user) ||
        !setFixedText(proxy.password, password))
        return 0;
    proxy.port = port;
    proxy.authenticated = authenticated;
    record = proxy;
    return 1;
}

int ConnectProxyServer(const NetContext& context)
{
    if (!context.proxy())
        return -1;
    const ProxyInfo& proxy = *context.proxy();
    int fd = -1;
    // Ends at the first socket, after five failures, or as soon as the thread is told to stop; in
    // that last case -1 does not mean that the proxy failed.
    for (int attempt = 0; attempt < kProxyAttempts && fd < 0 && context.isRunning(); ++attempt) {
        HY_TRACE("connect proxy");
        fd = Connect(fixedTextView(proxy.host), proxy.port, context.timings().connectTimeoutSec,
            context.signals(false));
    }
    if (fd >= 0)
        HY_TRACE("connect proxy ok");
    else if (context.isRunning())
        HY_TRACE("connect proxy NET_NOTIFY_DONOTCON");
    HY_TRACE("ConnectProxyServer fd:%d", fd);
    return fd;
}

Tunnel ConnectHttp11(const NetContext& context)
{
    const int fd = ConnectProxyServer(context);
    // Also taken when the context has no proxy or the thread was stopped, so proxyUnreachable says
    // only that there was no connection to the proxy.
    if (fd < 0)
        return {.fd = -1, .proxyUnreachable = true};
    const std::string request = connectRequest(context);
    const int sent = Send(fd, reinterpret_cast<const uint8_t*>(request.data()), request.size(), 0,
        kRequestWaitMs, context.signals(false));
    // A request sent only in part counts as a failure too, since the proxy could not answer it.
    if (sent != int(request.size()))
        return failTunnel(fd, "http11往代理服务器发送数据失败！");
    const std::optional<std::string> reply =
        RecvProxyReply(fd, context.timings().proxyReplyMs, context.signals(false));
    if (!reply)
        return failTunnel(fd, "http11代理服务器返回数据错误！");
    HY_TRACE("%s", reply->c_str());
    if (!opensTunnel(*reply))
        return failTunnel(fd, "http11代理服务器拒绝建立通道");
    return {.fd = fd};
}

std::string Curl_base64_encode(std::string_view text)
{
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    // Each started group of three bytes gives four characters: 1 byte gives (1 + 2) / 3 * 4 = 4.
    encoded.reserve((text.size() + 2) / 3 * 4);
    for (size_t i = 0; i < text.size(); i += 3) {
        const size_t count = std::min<size_t>(3, text.size() - i);
        uint32_t group = 0;
        // Packs three bytes into 24 bits, with zeros for those past the end of the text. The cast
        // to uint8_t keeps a byte above 0x7F from being sign-extended over the others.
        for (size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < count ? uint8_t(text[i + k]) : 0u);
        // A group of count bytes fills count + 1 characters and '=' fills the rest. For "a" the
        // group is 0x610000, whose first two six-bit values are 24 and 16, giving "YQ==".
        for (size_t k = 0; k < 4; ++k)
            encoded.push_back(k <= count ? kAlphabet[group >> (18 - 6 * k) & 0x3F] : '=');
    }
    return encoded;
}

std::optional<std::string> RecvProxyReply(int fd, int timeoutMs, NetSignals signals)
{
    // One deadline covers the whole head, so a proxy that sends it byte by byte does not gain time
    // with each read.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string head;
    char buffer[kMaxReplySize];
    while (head.size() < kMaxReplySize) {
        if (CanRead(fd, 0, millisecondsUntil(deadline), signals) <= 0)
            return std::nullopt;
        // Look first, then take only what belongs to the head.
        const ssize_t seen = recv(fd, buffer, kMaxReplySize - head.size(), MSG_PEEK);
        // An interrupted look took nothing from the socket, so it is repeated with the time that
        // remains.
        if (seen < 0 && errno == EINTR)
            continue;
        if (seen <= 0)
            return std::nullopt;
        const size_t before = head.size();
        head.append(buffer, size_t(seen));
        // The blank line may be split between two reads, so the search starts three bytes back.
        // With 10 bytes held that end in "\r\n\r" and a "\n" arriving, it is found at 7 and take
        // is 7 + 4 - 10 = 1.
        const size_t blank = head.find(kBlankLine, before >= 3 ? before - 3 : 0);
        const size_t take =
            blank == std::string::npos ? size_t(seen) : blank + kBlankLine.size() - before;
        head.resize(before + take);
        // Removes the bytes just peeked at; head already holds them, so overwriting the buffer
        // loses nothing.
        if (recv(fd, buffer, take, 0) != ssize_t(take))
            return std::nullopt;
        if (blank != std::string::npos)
            return head;
    }
    return std::nullopt;
}
