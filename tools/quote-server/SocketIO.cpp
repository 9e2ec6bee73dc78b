/*
 * Wraps the socket calls so that a stop request can interrupt each wait. Waits poll the Waker's
 * descriptor, together with the socket when there is one, and sending never blocks inside send()
 * but returns to such a wait. The functions hold no state; the caller owns the descriptors and
 * treats a false result from a send as the end of the connection.
 */
#include "quote-server/SocketIO.h"

#include "quote-server/Waker.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A peer that stops reading for this long is given up on.
constexpr int kSendTimeoutMs = 5000;
// Long enough for the first part to be read on its own even on a busy machine (a test that gives
// the reader a shorter deadline relies on it), short enough to keep tests quick.
constexpr int kSplitPauseMs = 150;

}  // namespace

int SocketIO::listenLoopback(uint16_t port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    // Lets a restarted server bind the same port while old connections linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, SOMAXCONN) != 0) {
        // The caller reports why.
        const int reason = errno;
        // close() may overwrite errno, hence the saved copy.
        close(fd);
        errno = reason;
        return -1;
    }
    return fd;
}

uint16_t SocketIO::localPort(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // After binding to port 0 this is how the port the system picked is learned; 0 means it could
    // not be read.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

SocketIO::Wait SocketIO::waitFor(int fd, short events, const Waker& stop, int timeoutMs)
{
    pollfd entries[2] = {{fd, events, 0}, {stop.fd(), POLLIN, 0}};
    for (;;) {
        const int ready = poll(entries, 2, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return Wait::TimedOut;
        // A stop wins over data that is ready at the same moment, and a failed poll ends the wait
        // the same way.
        if (ready < 0 || entries[1].revents != 0)
            return Wait::Stopped;
        // Also reached on a hang-up or socket error, which poll reports unasked; the caller's next
        // recv() or send() then finds it.
        return Wait::Ready;
    }
}

bool SocketIO::sendAll(int fd, const uint8_t* data, size_t length, const Waker& stop)
{
    size_t sent = 0;
    while (sent < length) {
        // Without MSG_NOSIGNAL, writing to a closed peer would raise SIGPIPE and by default end
        // the process.
        const ssize_t count = send(fd, data + sent, length - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            sent += size_t(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        // The time limit starts anew at each wait, so a slow reader that keeps taking bytes is not
        // dropped.
        if (waitFor(fd, POLLOUT, stop, kSendTimeoutMs) != Wait::Ready)
            return false;
    }
    return true;
}

bool SocketIO::sendSplit(
    int fd, const uint8_t* data, size_t length, size_t split, const Waker& stop)
{
    // An offset at either end leaves one part empty, so there is nothing to pause between.
    if (split == 0 || split >= length)
        return sendAll(fd, data, length, stop);
    return sendAll(fd, data, split, stop) && pause(stop, kSplitPauseMs) &&
        sendAll(fd, data + split, length - split, stop);
}

bool SocketIO::pause(const Waker& stop, int milliseconds)
{
    pollfd entry{stop.fd(), POLLIN, 0};
    // Poll gives 0 when the time ran out and a positive count when the stop was signalled, so true
    // means carry on.
    return poll(&entry, 1, milliseconds) <= 0;
}
