/*
 * Runs a serve function for every accepted loopback connection, each on its own thread. start()
 * opens the listening socket and starts acceptLoop(), which joins finished threads and then calls
 * spawn() for the new connection; stop() wakes the threads through the shared Waker and joins them
 * all. The connection list needs no lock, as the accept thread alone uses it until stop() has
 * joined that thread; mutex_ guards the accepted count.
 */
#include "quote-server/LoopbackServer.h"

#include "Foundation/Log.h"
#include "quote-server/SocketIO.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

LoopbackServer::LoopbackServer(Serve serve)
    : serve_(std::move(serve))
{
}

LoopbackServer::~LoopbackServer()
{
    stop();
}

bool LoopbackServer::start(uint16_t port)
{
    if (acceptThread_.joinable())
        return false;
    listenFd_ = SocketIO::listenLoopback(port);
    if (listenFd_ < 0) {
        hylog("loopback server: cannot listen on 127.0.0.1:%u: %s", unsigned(port),
            std::strerror(errno));
        return false;
    }
    // Asked for port 0, the system picks one, so the port is read back from the socket.
    port_ = SocketIO::localPort(listenFd_);
    {
        std::lock_guard lock(mutex_);
        acceptedCount_ = 0;
    }
    stop_ = std::make_unique<Waker>();
    acceptThread_ = std::thread([this] { acceptLoop(); });
    return true;
}

void LoopbackServer::stop()
{
    if (!acceptThread_.joinable())
        return;
    stop_->notify();
    // The accept thread goes first, so no connection can be added while the list is joined. stop_
    // is reset last because the serve threads hold a reference to it.
    acceptThread_.join();
    for (Connection& connection : connections_)
        connection.thread.join();
    connections_.clear();
    close(listenFd_);
    listenFd_ = -1;
    stop_.reset();
}

size_t LoopbackServer::acceptedConnections() const
{
    std::lock_guard lock(mutex_);
    return acceptedCount_;
}

bool LoopbackServer::waitForConnections(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return accepted_.wait_for(lock, timeout, [&] { return acceptedCount_ >= count; });
}

void LoopbackServer::acceptLoop()
{
    while (SocketIO::waitFor(listenFd_, POLLIN, *stop_, -1) == SocketIO::Wait::Ready) {
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors or the like: back off instead of spinning on the ready socket.
            SocketIO::pause(*stop_, 10);
            continue;
        }
        joinFinished();
        spawn(fd);
    }
}

void LoopbackServer::spawn(int fd)
{
    // Small answers, and the halves of a split answer, leave at once as separate segments.
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    {
        std::lock_guard lock(mutex_);
        ++acceptedCount_;
    }
    accepted_.notify_all();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    const Waker& stop = *stop_;
    std::thread thread([this, fd, &stop, finished] {
        serve_(fd, stop);
        // The descriptor belongs to this thread, not to serve_, which must leave it open.
        close(fd);
        *finished = true;
    });
    connections_.push_back({std::move(thread), std::move(finished)});
}

// Keeps a long run of short connections from piling up exited threads.
void LoopbackServer::joinFinished()
{
    // The flag is set as a thread's last step, so this join does not hold up accepting.
    std::erase_if(connections_, [](Connection& connection) {
        if (!*connection.finished)
            return false;
        connection.thread.join();
        return true;
    });
}
