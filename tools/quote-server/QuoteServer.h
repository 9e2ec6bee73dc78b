#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "quote-server/LoopbackServer.h"
#include "quote-server/QuoteReply.h"
#include "quote-server/QuoteRequest.h"

// The quote server that tests and local runs talk to: it cuts each connection's bytes into
// requests, records every request, and answers each by the handler scripted for its type. A type
// without a handler gets no answer. Tests start it on port 0 and read the chosen port().
class QuoteServer {
public:
    // Called on a connection's thread; returns the steps of the answer, in order.
    using Handler = std::function<std::vector<QuoteReply>(const QuoteRequest&)>;
    // The time the delays of answers are measured by, from any start.
    using Clock = std::function<std::chrono::milliseconds()>;

    QuoteServer();
    ~QuoteServer();

    bool start(uint16_t port = 0);
    void stop();
    uint16_t port() const { return server_.port(); }

    // Replaces the handler of the type; safe while running.
    void setHandler(uint16_t type, Handler handler);

    // A fault for the next answer of the type: only its first `bytesSent` bytes go out, then the
    // connection closes. Each call spoils one answer; later ones go out whole.
    void closeInTheMiddleOfAnswer(uint16_t type, size_t bytesSent);
    // What a garbled header states in place of the answer's own values; none keeps the own.
    struct MisstatedHeader {
        std::optional<uint16_t> type = std::nullopt;
        // Body bytes declared, whatever the body holds.
        std::optional<uint32_t> bodyLength = std::nullopt;
    };
    // A fault for the next answer of the type: its first packet's header states what `header`
    // gives. Each call spoils one answer.
    void misstateHeaderOfAnswer(uint16_t type, MisstatedHeader header);
    // The nth answer of the type from now on (1: the next) is never sent; later requests are
    // answered as before.
    void skipAnswer(uint16_t type, size_t nth);
    // The nth answer of the type from now on goes out `delay` after its request came, measured by
    // the server's clock; its connection answers nothing else meanwhile, in order as ever.
    void delayAnswer(uint16_t type, size_t nth, std::chrono::milliseconds delay);
    // The clock the delays wait for (tests pass their manual one); the steady clock unless set.
    void setClock(Clock clock);

    // Every request received since the server was made, in arrival order.
    std::vector<QuoteRequest> received() const;
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    size_t acceptedConnections() const { return server_.acceptedConnections(); }
    bool waitForConnections(size_t count, std::chrono::milliseconds timeout) const
    {
        return server_.waitForConnections(count, timeout);
    }

private:
    void serve(int fd, const Waker& stop);
    // False when the connection is to end. `arrived` is the request's time by the server's clock.
    bool answer(
        int fd, const QuoteRequest& request, std::chrono::milliseconds arrived, const Waker& stop);
    Handler handlerFor(uint16_t type) const;
    // The bytes to send before closing, when a fault is armed for the type (and disarms it).
    std::optional<size_t> takeCloseFault(uint16_t type);
    std::optional<MisstatedHeader> takeHeaderFault(uint16_t type);
    // What becomes of this answer of the type: nothing (it goes at once), skipped, or delayed.
    struct Lateness {
        uint16_t type;
        size_t countdown;                                // answers of the type until this one
        std::optional<std::chrono::milliseconds> delay;  // none: never sent
    };
    std::optional<Lateness> takeLateness(uint16_t type);
    std::chrono::milliseconds now() const;
    // False when the server stopped while the answer waited.
    bool waitUntil(std::chrono::milliseconds due, const Waker& stop) const;
    void record(const QuoteRequest& request);

    mutable std::mutex mutex_;
    mutable std::condition_variable receivedChanged_;
    std::map<uint16_t, Handler> handlers_;
    std::multimap<uint16_t, size_t> closeFaults_;
    std::multimap<uint16_t, MisstatedHeader> headerFaults_;
    std::vector<Lateness> lateness_;
    Clock clock_;
    std::vector<QuoteRequest> received_;
    LoopbackServer server_;  // last: its threads stop before the fields above go
};
