/*
 * Wraps the socket calls so that each wait has a time limit and can be cut short by the signal
 * descriptors. The waits for reading and writing share one poll helper, and connecting and sending
 * are built on the wait for writing. Connecting makes the socket non-blocking for the attempt,
 * while sending asks for that on each call, so both work whatever mode the socket is in.
 */
#include "Socket/NetSocket.h"

#include "Foundation/Log.h"

#include <fcntl.h>
#include <netdb.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr int kDefaultConnectSeconds = 5;

int waitFor(int fd, short events, int timeoutMs, NetSignals signals)
{
    // poll() skips negative descriptors and leaves their revents 0, so a signal of -1 drops out by
    // itself.
    pollfd entries[3] = {{fd, events, 0}, {signals.stopFd, POLLIN, 0}, {signals.workFd, POLLIN, 0}};
    const int ready = Select(entries, 3, timeoutMs);
    if (ready <= 0)
        return ready;
    // A signal wins even when the socket is ready too, so a stop is not put off by steady traffic.
    if (entries[1].revents != 0 || entries[2].revents != 0)
        return -1;
    return 1;
}

int socketError(int fd)
{
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno;
    return error;
}

}  // namespace

int Select(pollfd* entries, nfds_t count, int timeoutMs)
{
    int result = -1;
    for (int call = 0; call < 3; ++call) {
        result = poll(entries, count, timeoutMs);
        // errno counts only after a negative result. A third interruption is returned as -1.
        if (result >= 0 || errno != EINTR)
            break;
    }
    return result;
}

int CanRead(int fd, int seconds, int milliseconds, NetSignals signals)
{
    return waitFor(fd, POLLIN, seconds * 1000 + milliseconds, signals);
}

int CanWrite(int fd, int seconds, int milliseconds, NetSignals signals)
{
    return waitFor(fd, POLLOUT, seconds * 1000 + milliseconds, signals);
}

int SetNoBlockMode(int fd, bool on)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return -1;
    const int wanted = on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK;
    if (wanted != flags && fcntl(fd, F_SETFL, wanted) < 0)
        return -1;
    // The earlier state, not the new one, so that a caller can put it back afterwards.
    return (flags & O_NONBLOCK) ? 1 : 0;
}

int ConnectTimeOut(
    int fd, const sockaddr* address, socklen_t length, int seconds, NetSignals signals)
{
    // Without this, connect() would block for as long as the system likes, out of reach of the
    // time limit and the signals.
    const int previous = SetNoBlockMode(fd, true);
    int result = connect(fd, address, length);
    int error = result == 0 ? 0 : errno;
    if (result != 0 && error == EINPROGRESS) {
        result = CanWrite(fd, seconds > 0 ? seconds : kDefaultConnectSeconds, 0, signals);
        // Writable only says the attempt is over; the socket's error tells how it ended.
        error = result > 0 ? socketError(fd) : ETIMEDOUT;
        // Turns the wait's 1 into 0 for a connection. A time-out (0) or a fired signal (-1) has
        // set ETIMEDOUT above, so both become -1.
        result = error == 0 ? 0 : -1;
    }
    if (result != 0)
        HY_TRACE("(error code:%d -%s ret:%d)", error, std::strerror(error), result);
    // Only a socket that was blocking before is set back; one already non-blocking stays so.
    if (previous == 0)
        SetNoBlockMode(fd, false);
    return result;
}

int Connect(std::string_view host, int port, int seconds, NetSignals signals)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // getaddrinfo() needs a terminated string, which a string_view does not promise.
    const std::string name(host);
    if (const int failed =
            getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &found)) {
        // A name that does not resolve is most often a mistyped setting: said without tracing.
        hylog("cannot resolve the server name %s: %s", name.c_str(), gai_strerror(failed));
        return -1;
    }
    int connected = -1;
    // Each address gets the full time limit. Once the stop signal is up, the waits for those left
    // end at once.
    for (const addrinfo* entry = found; entry && connected < 0; entry = entry->ai_next) {
        const int fd =
            socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC, entry->ai_protocol);
        if (fd < 0)
            continue;
        if (ConnectTimeOut(fd, entry->ai_addr, entry->ai_addrlen, seconds, signals) == 0)
            connected = fd;
        else
            close(fd);
    }
    freeaddrinfo(found);
    return connected;
}

ssize_t SendAvailable(int fd, const uint8_t* data, size_t length)
{
    size_t sent = 0;
    while (sent < length) {
        // The flags keep this call from blocking even on a blocking socket, and turn a broken
        // connection into an error instead of SIGPIPE.
        const ssize_t count = send(fd, data + sent, length - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            sent += size_t(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        // An error gives -1 even when earlier turns of the loop sent something.
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        break;
    }
    return ssize_t(sent);
}

int Send(
    int fd, const uint8_t* data, size_t length, int seconds, int milliseconds, NetSignals signals)
{
    size_t sent = 0;
    while (sent < length) {
        const ssize_t count = SendAvailable(fd, data + sent, length - sent);
        if (count < 0)
            return 0;
        sent += size_t(count);
        // The time limit starts anew for each wait. If 600 of 1000 bytes went out and no room
        // comes in time, 600 is returned; with none out, -1.
        if (sent < length && CanWrite(fd, seconds, milliseconds, signals) <= 0)
            break;
    }
    return sent > 0 ? int(sent) : -1;
}
