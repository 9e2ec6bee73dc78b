/*
 * Handles one CONNECT conversation per serve() call, on the thread LoopbackServer starts for the
 * connection. serve() reads the head, records it, waits out a delay if one is set, and lets
 * openTunnel() parse, authorize, connect and answer; only with a connected target does it pass on
 * early bytes and enter relay(). Settings and recorded heads are shared between these threads and
 * the public methods, so both are touched under mutex_. The socket waits also watch the stop
 * Waker, so stop() can end them.
 */
#include "quote-server/ConnectProxy.h"

#include "Foundation/Log.h"
#include "quote-server/Base64.h"
#include "quote-server/SocketIO.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <charconv>
#include <strings.h>

namespace {

constexpr int kHeadTimeoutMs = 2000;
constexpr int kConnectTimeoutMs = 2000;
constexpr size_t kMaxHeadSize = 8192;
constexpr std::string_view kBlankLine = "\r\n\r\n";

struct ConnectRequest {
    std::string host;
    std::string port;
    std::string version;
};

// Reads up to and including the blank line that ends the head, within a deadline. Bytes after it
// (a client that does not wait for the answer) are left in `rest`.
bool readHead(int fd, const Waker& stop, std::string& head, std::string& rest)
{
    // One deadline covers the whole head, so a client sending a few bytes at a time cannot stretch
    // it: each pass waits only for what is left.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kHeadTimeoutMs);
    std::string received;
    char buffer[4096];
    while (received.find(kBlankLine) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Checked before a read, so at 8192 bytes one more read of up to 4096 may follow; a blank
        // line within those 12288 still counts.
        if (received.size() > kMaxHeadSize || left.count() <= 0)
            return false;
        if (SocketIO::waitFor(fd, POLLIN, stop, int(left.count())) != SocketIO::Wait::Ready)
            return false;
        const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
        if (count <= 0)
            return false;
        received.append(buffer, size_t(count));
    }
    const size_t end = received.find(kBlankLine) + kBlankLine.size();
    head = received.substr(0, end);
    rest = received.substr(end);
    return true;
}

// "CONNECT host:port HTTP/1.x" on the first line; nullopt for anything else.
std::optional<ConnectRequest> parseRequestLine(const std::string& head)
{
    const std::string line = head.substr(0, head.find("\r\n"));
    constexpr std::string_view kMethod = "CONNECT ";
    if (!line.starts_with(kMethod))
        return std::nullopt;
    const size_t space = line.find(' ', kMethod.size());
    if (space == std::string::npos)
        return std::nullopt;
    const std::string target = line.substr(kMethod.size(), space - kMethod.size());
    const std::string version = line.substr(space + 1);
    const size_t colon = target.rfind(':');
    if ((version != "HTTP/1.0" && version != "HTTP/1.1") || colon == std::string::npos)
        return std::nullopt;
    const std::string port = target.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // Reading must reach the end of the text: "80x" stops at the x and is refused, as are an empty
    // port, 0 and 65536.
    if (error != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
        return std::nullopt;
    return ConnectRequest{target.substr(0, colon), port, version};
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Walks the header lines between the request line and the blank line, where end equals start and
// the loop stops. The name matches in any case, the value only exactly, the word "Basic" included.
bool hasAuthorization(const std::string& head, const std::string& expected)
{
    size_t start = head.find("\r\n") + 2;
    for (size_t end = head.find("\r\n", start); end != std::string::npos && end > start;
         start = end + 2, end = head.find("\r\n", start)) {
        const std::string line = head.substr(start, end - start);
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        if (strcasecmp(trimmed(line.substr(0, colon)).c_str(), "Proxy-Authorization") == 0 &&
            trimmed(line.substr(colon + 1)) == expected)
            return true;
    }
    return false;
}

// Starts a non-blocking connect to the first address found, then waits for the socket to become
// writable. The returned descriptor stays non-blocking and is the caller's to close; on failure it
// is closed here.
int connectTarget(const ConnectRequest& request, const Waker& stop)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(request.host.c_str(), request.port.c_str(), &hints, &found) != 0)
        return -1;
    const int fd = socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    bool connected =
        fd >= 0 && (connect(fd, found->ai_addr, found->ai_addrlen) == 0 || errno == EINPROGRESS);
    freeaddrinfo(found);
    if (connected)
        connected =
            SocketIO::waitFor(fd, POLLOUT, stop, kConnectTimeoutMs) == SocketIO::Wait::Ready;
    int error = 0;
    socklen_t length = sizeof error;
    // Writable means only that the attempt has ended, a refused one too; SO_ERROR tells which.
    if (connected && (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0))
        connected = false;
    if (!connected && fd >= 0)
        close(fd);
    return connected ? fd : -1;
}

// Copies each side's bytes to the other until one side closes or fails, or stop fires. The poll
// has no timeout, so an idle tunnel stays open. Neither descriptor is closed here.
void relay(int client, int target, const Waker& stop)
{
    pollfd entries[3] = {{client, POLLIN, 0}, {target, POLLIN, 0}, {stop.fd(), POLLIN, 0}};
    uint8_t buffer[16384];
    for (;;) {
        if (poll(entries, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (entries[2].revents != 0)
            return;
        for (int side = 0; side < 2; ++side) {
            if (entries[side].revents == 0)
                continue;
            const ssize_t count = recv(entries[side].fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            // A count of 0 is the end of that side's stream and ends both directions. The count is
            // tested first, so a negative one never reaches the size_t cast.
            if (count <= 0 || !SocketIO::sendAll(entries[1 - side].fd, buffer, size_t(count), stop))
                return;
        }
    }
}

}  // namespace

ConnectProxy::ConnectProxy()
    : server_([this](int fd, const Waker& stop) { serve(fd, stop); })
{
}

ConnectProxy::~ConnectProxy()
{
    stop();
}

bool ConnectProxy::start(uint16_t port)
{
    return server_.start(port);
}

void ConnectProxy::stop()
{
    server_.stop();
}

void ConnectProxy::setCredentials(const std::string& user, const std::string& password)
{
    std::lock_guard lock(mutex_);
    settings_.authorization = "Basic " + Base64::encode(user + ":" + password);
}

void ConnectProxy::setSplitReply(bool split)
{
    std::lock_guard lock(mutex_);
    settings_.splitReply = split;
}

std::vector<std::string> ConnectProxy::receivedRequests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

ConnectProxy::Settings ConnectProxy::settings() const
{
    std::lock_guard lock(mutex_);
    return settings_;
}

void ConnectProxy::setReplyDelays(std::vector<std::chrono::milliseconds> delays)
{
    std::lock_guard lock(mutex_);
    settings_.replyDelays = std::move(delays);
}

void ConnectProxy::serve(int clientFd, const Waker& stop)
{
    std::string head;
    std::string rest;
    if (!readHead(clientFd, stop, head, rest)) {
        hylog("connect proxy: no complete request head");
        return;
    }
    std::chrono::milliseconds delay{0};
    {
        std::lock_guard lock(mutex_);
        // The size before push_back is this request's index; one lock over both steps keeps two
        // connections from taking the same delay.
        if (requests_.size() < settings_.replyDelays.size())
            delay = settings_.replyDelays[requests_.size()];
        requests_.push_back(head);
    }
    pollfd stopped{stop.fd(), POLLIN, 0};
    // A sleep that stop can end: 0 means the delay has passed, anything else gives up without an
    // answer.
    if (delay.count() > 0 && poll(&stopped, 1, int(delay.count())) != 0)
        return;
    const int targetFd = openTunnel(clientFd, head, stop);
    if (targetFd < 0)
        return;
    // These bytes have already left the client's socket, so relay() would never see them; they
    // must reach the target first.
    if (SocketIO::sendAll(
            targetFd, reinterpret_cast<const uint8_t*>(rest.data()), rest.size(), stop))
        relay(clientFd, targetFd, stop);
    close(targetFd);
}

int ConnectProxy::openTunnel(int clientFd, const std::string& head, const Waker& stop) const
{
    // A copy, so the lock is not held while connecting and a setter cannot change the rules
    // midway.
    const Settings current = settings();
    const auto answer = [&](const std::string& text) {
        // The 39 characters of an HTTP/1.1 200 answer split after 19, within "Connection".
        const size_t split = current.splitReply ? text.size() / 2 : 0;
        return SocketIO::sendSplit(
            clientFd, reinterpret_cast<const uint8_t*>(text.data()), text.size(), split, stop);
    };
    const std::optional<ConnectRequest> request = parseRequestLine(head);
    if (!request) {
        answer("HTTP/1.1 400 Bad Request\r\n\r\n");
        return -1;
    }
    if (current.authorization && !hasAuthorization(head, *current.authorization)) {
        answer(request->version + " 407 Proxy Authentication Required\r\n" +
            "Proxy-Authenticate: Basic realm=\"proxy\"\r\n\r\n");
        return -1;
    }
    const int targetFd = connectTarget(*request, stop);
    if (targetFd < 0) {
        answer(request->version + " 502 Bad Gateway\r\n\r\n");
        return -1;
    }
    // The caller gets -1 and no descriptor, so the target has to be closed here.
    if (!answer(request->version + " 200 Connection established\r\n\r\n")) {
        close(targetFd);
        return -1;
    }
    return targetFd;
}
