#include "Foundation/RunLoop.h"

#include <algorithm>
#include <chrono>

namespace {

// Heap order: earliest due first; among equals, the one posted first.
constexpr auto later = [](const auto& a, const auto& b) {
    if (a.due != b.due)
        return a.due > b.due;
    return a.sequence > b.sequence;
};

// True when the handle was made from a live object at some time, even if it has died since;
// an empty handle means "no target".
bool hasOwner(const std::weak_ptr<const void>& target)
{
    const std::weak_ptr<const void> empty;
    return target.owner_before(empty) || empty.owner_before(target);
}

}  // namespace

Timer::Timer(double interval, bool repeats, Action action, std::weak_ptr<const void> target)
    : interval_(interval)
    , repeats_(repeats)
    , hasTarget_(hasOwner(target))
    , action_(std::move(action))
    , target_(std::move(target))
{
}

bool Timer::targetAlive() const
{
    return !hasTarget_ || !target_.expired();
}

void Timer::fire()
{
    if (!valid_ || !targetAlive())
        return;
    // Keep the action alive while it runs: it may invalidate or replace this timer.
    Action action = action_;
    action(*this);
}

RunLoop& RunLoop::main()
{
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop()
{
    realEpoch_ = realNow();
    loopThread_ = std::this_thread::get_id();
}

void RunLoop::reset(ClockKind clock)
{
    // What the dropped work holds is released after the lock, as its release may post more.
    std::vector<Entry> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(heap_);
    clock_ = clock;
    manualNow_ = 0;
    stopped_ = false;
    loopThread_ = std::this_thread::get_id();
}

RunLoop::ClockKind RunLoop::clockKind() const
{
    std::lock_guard lock(mutex_);
    return clock_;
}

double RunLoop::realNow() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double RunLoop::now() const
{
    std::lock_guard lock(mutex_);
    return clock_ == ClockKind::Manual ? manualNow_ : realNow() - realEpoch_;
}

bool RunLoop::isLoopThread() const
{
    std::lock_guard lock(mutex_);
    return loopThread_ == std::this_thread::get_id();
}

void RunLoop::push(Entry entry)
{
    {
        std::lock_guard lock(mutex_);
        entry.sequence = nextSequence_++;
        heap_.push_back(std::move(entry));
        std::push_heap(heap_.begin(), heap_.end(), later);
    }
    wake_.notify_all();
}

void RunLoop::post(std::function<void()> task)
{
    push(Entry{now(), 0, std::move(task), nullptr, {}});
}

void RunLoop::post(std::weak_ptr<const void> target, std::function<void()> task)
{
    push(Entry{now(), 0, std::move(task), nullptr, std::move(target)});
}

void RunLoop::postDelayed(
    double seconds, std::weak_ptr<const void> target, std::function<void()> task)
{
    push(Entry{now() + seconds, 0, std::move(task), nullptr, std::move(target)});
}

TimerRef RunLoop::scheduleTimer(
    double interval, bool repeats, Timer::Action action, std::weak_ptr<const void> target)
{
    auto timer = std::make_shared<Timer>(interval, repeats, std::move(action), std::move(target));
    push(Entry{now() + interval, 0, {}, timer, {}});
    return timer;
}

std::optional<RunLoop::Entry> RunLoop::popDue(double time)
{
    std::lock_guard lock(mutex_);
    if (heap_.empty() || heap_.front().due > time)
        return std::nullopt;
    std::pop_heap(heap_.begin(), heap_.end(), later);
    Entry entry = std::move(heap_.back());
    heap_.pop_back();
    return entry;
}

void RunLoop::addTurnObserver(std::weak_ptr<const void> target, std::function<void()> observer)
{
    turnObservers_.push_back(
        std::make_shared<const TurnObserver>(TurnObserver{std::move(target), std::move(observer)}));
}

// An observer may add another (a window made by a display); each runs from its own handle, so
// the list may grow under it.
void RunLoop::endTurn()
{
    std::erase_if(turnObservers_, [](const auto& observer) { return observer->target.expired(); });
    for (size_t i = 0; i < turnObservers_.size(); ++i) {
        const std::shared_ptr<const TurnObserver> observer = turnObservers_[i];
        if (!observer->target.expired()) {
            observer->observe();
        }
    }
}

void RunLoop::runEntry(Entry& entry)
{
    endTurn();
    runTask(entry);
    endTurn();
}

void RunLoop::runTask(Entry& entry)
{
    if (!entry.timer) {
        if (hasOwner(entry.target) && entry.target.expired())
            return;
        entry.task();
        return;
    }
    TimerRef timer = std::move(entry.timer);
    if (!timer->targetAlive())
        timer->invalidate();
    if (!timer->isValid())
        return;
    if (!timer->repeats()) {
        timer->fire();
        timer->invalidate();
        return;
    }
    // The next tick is counted from this one's due time, so ticks do not drift.
    const double next = entry.due + std::max(timer->timeInterval(), 1e-3);
    push(Entry{next, 0, {}, timer, {}});
    timer->fire();
}

int RunLoop::runPending()
{
    int count = 0;
    const double time = now();
    // Each entry is released before the next is taken, outside the lock: what a task holds
    // may post more work when it goes.
    while (std::optional<Entry> entry = popDue(time)) {
        runEntry(*entry);
        ++count;
    }
    return count;
}

void RunLoop::advance(double seconds)
{
    double target;
    {
        std::lock_guard lock(mutex_);
        target = manualNow_ + seconds;
    }
    while (std::optional<Entry> entry = popDue(target)) {
        {
            std::lock_guard lock(mutex_);
            manualNow_ = std::max(manualNow_, entry->due);
        }
        runEntry(*entry);
    }
    std::lock_guard lock(mutex_);
    manualNow_ = target;
}

void RunLoop::runUntil(double deadline, bool untilStopped)
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = false;
    }
    for (;;) {
        runPending();
        std::unique_lock lock(mutex_);
        if (stopped_)
            return;
        const double current = realNow() - realEpoch_;
        if (!untilStopped && current >= deadline)
            return;
        double wakeAt = untilStopped ? current + 3600 : deadline;
        if (!heap_.empty())
            wakeAt = std::min(wakeAt, heap_.front().due);
        const auto wait = std::chrono::duration<double>(std::max(0.0, wakeAt - current));
        wake_.wait_for(lock, wait, [&] {
            return stopped_ || (!heap_.empty() && heap_.front().due <= realNow() - realEpoch_);
        });
    }
}

void RunLoop::run()
{
    runUntil(0, true);
}

void RunLoop::runFor(double seconds)
{
    runUntil(now() + seconds, false);
}

void RunLoop::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_all();
}
