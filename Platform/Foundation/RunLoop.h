#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class Timer;
using TimerRef = std::shared_ptr<Timer>;

// Gives an object a weak handle that dies with it, so that work scheduled on its behalf
// (posted tasks, timers, notification handlers) is skipped once the object is gone.
// A copy is another object with a lifetime of its own, so it gets a fresh token: sharing one
// would let work scheduled for the original run after it is gone.
class LifetimeToken {
public:
    LifetimeToken() = default;
    LifetimeToken(const LifetimeToken&) {}
    LifetimeToken& operator=(const LifetimeToken&) { return *this; }

    std::weak_ptr<const void> weak() const { return token_; }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

// A repeating or one-shot timer on the main run loop. Timers are compared by identity
// (the TimerRef pointer): screens tell the engine's refresh timers apart that way.
class Timer {
public:
    using Action = std::function<void(Timer&)>;

    Timer(double interval, bool repeats, Action action, std::weak_ptr<const void> target);

    void invalidate() { valid_ = false; }
    bool isValid() const { return valid_; }
    double timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }
    // Runs the action now, as a due tick would, without changing the schedule.
    void fire();

private:
    friend class RunLoop;
    bool targetAlive() const;

    double interval_;
    bool repeats_;
    bool valid_ = true;
    bool hasTarget_;
    Action action_;
    std::weak_ptr<const void> target_;
};

// The main thread's run loop: tasks posted from any thread, delayed tasks and timers, all run
// on the thread that drives the loop. Its clock is either the real monotonic clock or a manual
// clock that only moves when a test calls advance(), so timer-driven behaviour is tested
// without sleeping. Each task, timer tick or event a host delivers is one turn; what must follow
// the work of a turn before anything else is handled (the first display of views shown in it)
// is a turn observer.
class RunLoop {
public:
    enum class ClockKind { Real, Manual };

    static RunLoop& main();

    // Drops every task and timer and switches clocks; the calling thread becomes the loop's thread.
    void reset(ClockKind clock);
    ClockKind clockKind() const;
    // Seconds on the loop's clock (monotonic; the manual clock starts at 0).
    double now() const;
    bool isLoopThread() const;

    // Runs the task on the loop's thread as soon as it is free. Safe from any thread.
    void post(std::function<void()> task);
    // The same, skipped when the target has died by then.
    void post(std::weak_ptr<const void> target, std::function<void()> task);
    void postDelayed(double seconds, std::weak_ptr<const void> target, std::function<void()> task);

    // Schedules a timer whose first tick comes one interval from now. A timer with a target
    // stops (and is invalidated) once the target has died. Call from the loop's thread.
    TimerRef scheduleTimer(
        double interval, bool repeats, Timer::Action action, std::weak_ptr<const void> target = {});

    // Manual clock: moves time forward, running everything that falls due, in time order.
    void advance(double seconds);
    // Runs what is due now without waiting; returns how many tasks ran.
    int runPending();
    // Real clock: runs until stop() (or until the given number of seconds has passed).
    void run();
    void runFor(double seconds);
    void stop();

    // Runs at the end of every turn until the target dies; kept across reset(). Call from the
    // loop's thread.
    void addTurnObserver(std::weak_ptr<const void> target, std::function<void()> observer);
    // Ends the turn in progress: a host calls it after each event it delivers. The loop calls it
    // after each task and before each, so work done outside the loop (a test's direct call)
    // ends its turn before the next task sees it.
    void endTurn();

private:
    struct Entry {
        double due;
        uint64_t sequence;
        std::function<void()> task;        // plain and delayed tasks
        TimerRef timer;                    // or a timer tick
        std::weak_ptr<const void> target;  // empty: none
    };

    struct TurnObserver {
        std::weak_ptr<const void> target;
        std::function<void()> observe;
    };

    RunLoop();
    void push(Entry entry);
    std::optional<Entry> popDue(double time);
    void runEntry(Entry& entry);
    void runTask(Entry& entry);
    double realNow() const;
    void runUntil(double deadline, bool untilStopped);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Entry> heap_;
    uint64_t nextSequence_ = 0;
    ClockKind clock_ = ClockKind::Real;
    double manualNow_ = 0;
    double realEpoch_ = 0;
    bool stopped_ = false;
    std::thread::id loopThread_;
    // Loop thread only.
    std::vector<std::shared_ptr<const TurnObserver>> turnObservers_;
};
