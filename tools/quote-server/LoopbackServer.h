#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "quote-server/Waker.h"

// A TCP server on 127.0.0.1 that hands each accepted connection to its own thread. stop()
// signals every thread, joins them all and closes every socket, so a test can stop and start it
// again at once. start() and stop() belong to the owner's thread.
class LoopbackServer {
public:
    // Runs on the connection's thread; returns when the conversation ends or `stop` is notified.
    // The socket is closed after it returns.
    using Serve = std::function<void(int fd, const Waker& stop)>;

    explicit LoopbackServer(Serve serve);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Port 0 picks a free port, readable through port(). False when running or unable to listen.
    bool start(uint16_t port);
    void stop();
    uint16_t port() const { return port_; }

    // Connections accepted since start().
    size_t acceptedConnections() const;
    bool waitForConnections(size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Connection {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    void acceptLoop();
    void spawn(int fd);
    void joinFinished();

    const Serve serve_;
    std::unique_ptr<Waker> stop_;
    int listenFd_ = -1;
    std::atomic<uint16_t> port_ = 0;
    std::thread acceptThread_;
    std::vector<Connection> connections_;  // the accept thread's while it runs

    mutable std::mutex mutex_;
    mutable std::condition_variable accepted_;
    size_t acceptedCount_ = 0;
};
