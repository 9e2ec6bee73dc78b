#pragma once

#include <functional>
#include <thread>

// SIGINT and SIGTERM, however they are sent (a terminal's Ctrl+C, kill, a service manager), ask
// the program to end the way closing its window does. The handler only writes a byte into a pipe;
// a thread of this object's reads it and posts `end` to the main run loop, where saving is safe.
// The first signal is handled so, once; a second one arriving before the process is gone ends it
// at once, through the action the signal had before (the log's, which writes its held lines).
// One at a time; it gives the signals their earlier actions back when it goes.
class EndSignals {
public:
    explicit EndSignals(std::function<void()> end);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void watch();

    std::function<void()> end_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::thread watcher_;
};
