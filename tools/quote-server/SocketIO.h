#pragma once

#include <cstddef>
#include <cstdint>

class Waker;

// Loopback socket chores shared by the test servers. Every wait also watches the server's Waker,
// so a stop ends it at once; sends never raise SIGPIPE.
class SocketIO {
public:
    enum class Wait { Ready, TimedOut, Stopped };

    // A listening socket on 127.0.0.1 (port 0: the system picks one), or -1 with errno set.
    static int listenLoopback(uint16_t port);
    static uint16_t localPort(int fd);
    // Waits for the events on the socket; a negative time-out waits until ready or stopped.
    static Wait waitFor(int fd, short events, const Waker& stop, int timeoutMs);
    // Sends every byte, waiting a bounded time for room; false on error, time-out or stop.
    static bool sendAll(int fd, const uint8_t* data, size_t length, const Waker& stop);
    // The same in two writes, the second from `split` on after a short pause, so that the peer
    // reads them separately; a split of 0 sends everything in one write.
    static bool sendSplit(
        int fd, const uint8_t* data, size_t length, size_t split, const Waker& stop);
    // Waits the given time unless stopped first; false when stopped.
    static bool pause(const Waker& stop, int milliseconds);
};
