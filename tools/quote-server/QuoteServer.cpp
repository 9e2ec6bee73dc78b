#include "quote-server/QuoteServer.h"

#include "Foundation/Log.h"
#include "quote-server/RequestCutter.h"
#include "quote-server/SocketIO.h"

#include <poll.h>
#include <sys/socket.h>

QuoteServer::QuoteServer()
    : server_([this](int fd, const Waker& stop) { serve(fd, stop); })
{
}

QuoteServer::~QuoteServer()
{
    stop();
}

bool QuoteServer::start(uint16_t port)
{
    return server_.start(port);
}

void QuoteServer::stop()
{
    server_.stop();
}

void QuoteServer::setHandler(uint16_t type, Handler handler)
{
    std::lock_guard lock(mutex_);
    handlers_[type] = std::move(handler);
}

std::vector<QuoteRequest> QuoteServer::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

bool QuoteServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return receivedChanged_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

void QuoteServer::serve(int fd, const Waker& stop)
{
    RequestCutter cutter;
    uint8_t buffer[16384];
    while (SocketIO::waitFor(fd, POLLIN, stop, -1) == SocketIO::Wait::Ready) {
        const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
        if (count <= 0)
            return;
        cutter.append(buffer, size_t(count));
        while (const auto request = cutter.next()) {
            record(*request);
            if (!answer(fd, *request, stop))
                return;
        }
    }
}

bool QuoteServer::answer(int fd, const QuoteRequest& request, const Waker& stop)
{
    const Handler handler = handlerFor(request.type);
    if (!handler) {
        hylog("quote-server: no answer for type %u", unsigned(request.type));
        return true;
    }
    for (const QuoteReply& reply : handler(request)) {
        if (reply.closesConnection()) {
            shutdown(fd, SHUT_RDWR);
            return false;
        }
        const std::vector<uint8_t>& bytes = reply.bytes();
        if (!SocketIO::sendSplit(fd, bytes.data(), bytes.size(), reply.splitOffset(), stop))
            return false;
    }
    return true;
}

QuoteServer::Handler QuoteServer::handlerFor(uint16_t type) const
{
    std::lock_guard lock(mutex_);
    const auto found = handlers_.find(type);
    return found == handlers_.end() ? Handler() : found->second;
}

void QuoteServer::record(const QuoteRequest& request)
{
    {
        std::lock_guard lock(mutex_);
        received_.push_back(request);
    }
    receivedChanged_.notify_all();
}
