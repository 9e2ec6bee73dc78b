#pragma once

#include "Socket/ServerInfo.h"
#include "Socket/NetSignals.h"
#include "Socket/NetTimings.h"
#include "Socket/ProxyInfo.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

// One network thread's state, shared by the main thread (which queues, cancels and stops) and the
// network thread (which sends and reports): the target server, the proxy to tunnel through, the
// run flag, the wake-up signals and the ring of packets waiting to go out. Each thread has its
// own, so stopping one can never stop its successor.
class NetContext {
public:
    // Received bytes (data, length >= 0; 0 when the server closed) or a failure (nullptr, code).
    // It runs on the main run loop, never on the network thread.
    using Callback = std::function<void(const uint8_t* data, unsigned length)>;
    static constexpr size_t kRingSlots = 16;

    NetContext(Callback callback, std::weak_ptr<const void> owner, std::string_view address,
        int port, std::optional<ProxyInfo> proxy, const NetTimings& timings);
    ~NetContext();
    NetContext(const NetContext&) = delete;
    NetContext& operator=(const NetContext&) = delete;

    // False when the wake-up signals could not be made.
    bool usable() const { return stopFd_ >= 0 && workFd_ >= 0; }
    std::string_view address() const { return fixedTextView(address_); }
    int port() const { return port_; }
    const std::optional<ProxyInfo>& proxy() const { return proxy_; }
    const NetTimings& timings() const { return timings_; }

    bool isRunning() const { return running_.load(); }
    // Clears the run flag and interrupts whatever the thread waits for.
    void stop();
    // Stops the thread on the owner's word. Reports already posted and not yet heard are
    // dropped, so no byte of the connection the owner ended reaches it after the end.
    void endByOwner();
    // Signals to wait on: always the stop signal, the queueing signal when asked for.
    NetSignals signals(bool withWork) const;
    void drainWork() const;

    // Hands received bytes, the end of a connection or a failure code (which ends the connection
    // too) to the callback on the main run loop, skipped once the owner has gone or has ended the
    // context.
    void reportData(const uint8_t* data, size_t length) const;
    void reportClosed() const;
    void reportFailure(int code) const;

    // The send ring. Queueing into a full ring drops the oldest packet, never the new one.
    void queue(const uint8_t* data, int size);
    // The oldest waiting packet, taken out of the ring; empty when none waits. The thread holds
    // it until it went out whole (sentTaken) or was dropped (releaseTaken): a failed send keeps
    // it for the next connection.
    std::vector<uint8_t> takeOldest();
    void sentTaken();
    void releaseTaken();
    // Drops every waiting packet; how many were dropped.
    int cancelAll();
    int waiting() const;
    // The packets the next connection sends: those waiting and the one taken and held, and those
    // it already sent whole while the owner has not yet heard of the end of the connection
    // before. The thread goes on at once, so an owner that counts, as it hears of an end, what
    // went over the ended connection counts these as the next connection's.
    int toSendAgain() const;

private:
    // The ends of connections reported and not yet heard by the owner, and the packets sent
    // whole since the first of them. Shared with the reports in flight, which may outlive the
    // context; taken after the ring's mutex where both are.
    struct UnheardEnds {
        std::mutex mutex;
        int ends = 0;
        int packetsSentSince = 0;
    };

    void notify(int fd) const;
    void report(std::function<void(const Callback&)> call) const;
    void reportEnd(std::function<void(const Callback&)> call) const;

    const Callback callback_;
    const std::weak_ptr<const void> owner_;
    ServerAddress address_{};
    const int port_;
    const std::optional<ProxyInfo> proxy_;
    const NetTimings timings_;
    std::atomic<bool> running_ = true;
    // Shared with the reports in flight, which may outlive the context.
    const std::shared_ptr<std::atomic<bool>> endedByOwner_ =
        std::make_shared<std::atomic<bool>>(false);
    const std::shared_ptr<UnheardEnds> unheardEnds_ = std::make_shared<UnheardEnds>();
    const int stopFd_;
    const int workFd_;
    mutable std::mutex ringMutex_;
    std::deque<std::vector<uint8_t>> ring_;
    bool holdsTaken_ = false;
};
