/*
 * Plays a quote server whose answers and faults are scripted by message type. Each connection runs
 * serve() on its own thread, which cuts requests from the stream, records them and passes them to
 * answer() one by one. The handlers, armed faults, clock and recorded requests are shared by those
 * threads and the test's thread under one mutex. That mutex is released before a handler or clock
 * is called and before anything is sent or waited for, so a slow answer does not hold up other
 * connections.
 */
#include "quote-server/QuoteServer.h"

#include "Foundation/Log.h"
#include "quote-server/RequestCutter.h"
#include "quote-server/SocketIO.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>

namespace {

// Short, since a clock set by a test can jump at any moment and gives no signal when it does.
constexpr int kClockPollMs = 5;

std::chrono::milliseconds steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

QuoteServer::QuoteServer()
    : clock_(steadyNow)
    , server_([this](int fd, const Waker& stop) { serve(fd, stop); })
{
}

QuoteServer::~QuoteServer()
{
    // Joins the connection threads while the fields they use still exist.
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
    // A request whose handler was already looked up is still answered by the old one.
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
    // The count is a total since the server was made, not since this call: with 2 requests
    // recorded, waiting for 3 waits for one more.
    return receivedChanged_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

void QuoteServer::serve(int fd, const Waker& stop)
{
    RequestCutter cutter;
    uint8_t buffer[16384];
    // No time limit: an idle client keeps its connection until it closes or the server stops.
    while (SocketIO::waitFor(fd, POLLIN, stop, -1) == SocketIO::Wait::Ready) {
        const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
        if (count <= 0)
            return;
        cutter.append(buffer, size_t(count));
        // One read can hold several requests, so all complete ones are answered before the next
        // read. Each answer finishes before the next request is cut, which keeps answers in order
        // and lets a delayed one hold back those behind it.
        while (const auto request = cutter.next()) {
            // Read before record() wakes waiting tests; a test that sees the request and then
            // advances its clock has that step counted towards the delay.
            const std::chrono::milliseconds arrived = now();
            record(*request);
            if (!answer(fd, *request, arrived, stop))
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
    // Copied out first, since erasing destroys the stored value. The caller must hold the mutex.
    const T fault = found->second;
    faults.erase(found);
    return fault;
}

}  // namespace

bool QuoteServer::answer(
    int fd, const QuoteRequest& request, std::chrono::milliseconds arrived, const Waker& stop)
{
    const Handler handler = handlerFor(request.type);
    if (!handler) {
        hylog("quote-server: no answer for type %u", unsigned(request.type));
        return true;
    }
    // Comes after the handler check, so requests without a handler are not counted. A skipped
    // answer returns before the header and close faults are taken, which leaves them armed for the
    // next answer.
    if (const std::optional<Lateness> late = takeLateness(request.type)) {
        if (!late->delay) {
            hylog("quote-server: answer %u skipped", unsigned(request.type));
            return true;
        }
        hylog("quote-server: answer %u delayed %lld ms", unsigned(request.type),
            static_cast<long long>(late->delay->count()));
        // Counted from arrival: a request that came at 1000 with a delay of 300 is answered once
        // the clock reads 1300. The handler runs only after the wait.
        if (!waitUntil(arrived + *late->delay, stop))
            return false;
    }
    std::vector<QuoteReply> replies = handler(request);
    // The fault is used up even when the handler returned no replies to spoil.
    if (const std::optional<MisstatedHeader> header = takeHeaderFault(request.type);
        header && !replies.empty()) {
        QuoteReply& first = replies.front();
        if (header->bodyLength)
            first = first.misstatingItsLength(*header->bodyLength);
        if (header->type)
            first = first.misstatingItsType(*header->type);
    }
    if (const std::optional<size_t> bytesSent = takeCloseFault(request.type)) {
        // The packets are joined so that the cut can fall in any of them: with packets of 20 and
        // 30 bytes, 35 sends the first and 15 bytes of the second, and 100 sends all 50.
        std::vector<uint8_t> bytes;
        for (const QuoteReply& reply : replies)
            bytes.insert(bytes.end(), reply.bytes().begin(), reply.bytes().end());
        bytes.resize(std::min(*bytesSent, bytes.size()));
        hylog(
            "quote-server: answer %u closed after %zu bytes", unsigned(request.type), bytes.size());
        SocketIO::sendAll(fd, bytes.data(), bytes.size(), stop);
        // Only shuts the connection down; the descriptor is closed by LoopbackServer after serve()
        // returns.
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

void QuoteServer::skipAnswer(uint16_t type, size_t nth)
{
    std::lock_guard lock(mutex_);
    lateness_.push_back({type, nth, std::nullopt});
}

void QuoteServer::delayAnswer(uint16_t type, size_t nth, std::chrono::milliseconds delay)
{
    std::lock_guard lock(mutex_);
    lateness_.push_back({type, nth, delay});
}

void QuoteServer::setClock(Clock clock)
{
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

// Every armed lateness of the type counts the answer; the one it reaches is disarmed.
std::optional<QuoteServer::Lateness> QuoteServer::takeLateness(uint16_t type)
{
    std::lock_guard lock(mutex_);
    std::optional<Lateness> due;
    for (Lateness& late : lateness_) {
        // The order of the tests matters: the type check keeps other types from counting, and the
        // decrement comes before the look at due so that every entry of the type counts. Armed
        // with 2, an entry goes to 1 at the first answer and is due at the second. If two fall due
        // together, the one armed first wins and both are erased.
        if (late.type == type && --late.countdown == 0 && !due)
            due = late;
    }
    std::erase_if(lateness_, [](const Lateness& late) { return late.countdown == 0; });
    return due;
}

std::chrono::milliseconds QuoteServer::now() const
{
    Clock clock;
    {
        std::lock_guard lock(mutex_);
        clock = clock_;
    }
    return clock();
}

bool QuoteServer::waitUntil(std::chrono::milliseconds due, const Waker& stop) const
{
    // Asks the clock again each round instead of sleeping for the difference, because a manual
    // clock need not follow real time.
    while (now() < due) {
        if (!SocketIO::pause(stop, kClockPollMs))
            return false;
    }
    return true;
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
