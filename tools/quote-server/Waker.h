#pragma once

// A level-triggered stop signal that every poll() of a server's threads also waits on, so a stop
// interrupts a wait at once instead of after its time-out. Once notified it stays signalled.
class Waker {
public:
    Waker();
    ~Waker();
    Waker(const Waker&) = delete;
    Waker& operator=(const Waker&) = delete;

    void notify();
    bool isNotified() const;
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};
