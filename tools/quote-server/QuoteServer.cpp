#include "quote-server/QuoteServer.h"

#include "Foundation/Log.h"
#include "quote-server/RequestCutter.h"
#include "quote-server/SocketIO.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>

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

namespace {

// Disarms and returns the first fault armed for the type.
template <typename T> std::optional<T> takeFault(std::multimap<uint16_t, T>& faults, uint16_t type)
{
    const auto found = faults.find(type);
    if (found == faults.end())
        return std::nullopt;
    const T fault = found->second;
    faults.erase(found);
    return fault;
}

}  // namespace

bool QuoteServer::answer(int fd, const QuoteRequest& request, const Waker& stop)
{
    const Handler handler = handlerFor(request.type);
    if (!handler) {
        hylog("quote-server: no answer for type %u", unsigned(request.type));
        return true;
    }
    std::vector<QuoteReply> replies = handler(request);
    if (const std::optional<MisstatedHeader> header = takeHeaderFault(request.type);
        header && !replies.empty()) {
        QuoteReply& first = replies.front();
        if (header->bodyLength)
            first = first.misstatingItsLength(*header->bodyLength);
        if (header->type)
            first = first.misstatingItsType(*header->type);
    }
    if (const std::optional<size_t> bytesSent = takeCloseFault(request.type)) {
        std::vector<uint8_t> bytes;
        for (const QuoteReply& reply : replies)
            bytes.insert(bytes.end(), reply.bytes().begin(), reply.bytes().end());
        bytes.resize(std::min(*bytesSent, bytes.size()));
        hylog(
            "quote-server: answer %u closed after %zu bytes", unsigned(request.type), bytes.size());
        SocketIO::sendAll(fd, bytes.data(), bytes.size(), stop);
        shutdown(fd, SHUT_RDWR);
        return false;
    }
    for (const QuoteReply& reply : replies) {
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

void QuoteServer::closeInTheMiddleOfAnswer(uint16_t type, size_t bytesSent)
{
    std::lock_guard lock(mutex_);
    closeFaults_.emplace(type, bytesSent);
}

void QuoteServer::misstateHeaderOfAnswer(uint16_t type, MisstatedHeader header)
{
    std::lock_guard lock(mutex_);
    headerFaults_.emplace(type, header);
}

std::optional<QuoteServer::MisstatedHeader> QuoteServer::takeHeaderFault(uint16_t type)
{
    std::lock_guard lock(mutex_);
    return takeFault(headerFaults_, type);
}

std::optional<size_t> QuoteServer::takeCloseFault(uint16_t type)
{
    std::lock_guard lock(mutex_);
    return takeFault(closeFaults_, type);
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
