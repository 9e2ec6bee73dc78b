/*
 * Steps the loop through virtual time with advance() and checks what ran, in what order and at
 * what time. Work enters through post, postDelayed and scheduleTimer, and waits until the test
 * drives the loop with advance, runPending, runFor or run. A weak reference from a LifetimeToken
 * ties work to its target, so destroying the token cancels it. The last two tests reset the loop
 * to the real clock and therefore take real time.
 */
#include "Foundation/RunLoop.h"

#include "support/MainLoopTest.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using RunLoopTest = MainLoopTest;

// Records what ran and at which virtual time.
struct Trace {
    std::vector<std::string> events;
    std::vector<double> times;
    void operator()(const std::string& what)
    {
        events.push_back(what);
        // Read while the task is running, so it shows the time the loop gives to that task and not
        // the time at the end of the step.
        times.push_back(RunLoop::main().now());
    }
};

TEST_F(RunLoopTest, DelayedTasksAndTimersRunAtTheirVirtualTimesInOrder)
{
    Trace trace;
    const LifetimeToken token;
    loop().postDelayed(0.3, token.weak(), [&] { trace("delayed 0.3"); });
    loop().scheduleTimer(0.2, false, [&](Timer&) { trace("timer 0.2"); });
    loop().postDelayed(0.1, token.weak(), [&] { trace("delayed 0.1"); });
    loop().post([&] { trace("posted"); });
    loop().postDelayed(0.1, token.weak(), [&] { trace("delayed 0.1 second"); });

    // Short of the first delay, so only the task without one may run, although it was posted after
    // three others.
    loop().advance(0.05);
    EXPECT_EQ(trace.events, std::vector<std::string>{"posted"});

    loop().advance(1.0);
    // Due time decides the order, not the order of scheduling; the two tasks due at 0.1 keep the
    // order they were posted in.
    EXPECT_EQ(trace.events,
        (std::vector<std::string>{
            "posted", "delayed 0.1", "delayed 0.1 second", "timer 0.2", "delayed 0.3"}));
    // One advance crosses four due times, and the clock stops at each: the tasks see 0.1, 0.1, 0.2
    // and 0.3, not 1.05.
    EXPECT_EQ(trace.times, (std::vector<double>{0, 0.1, 0.1, 0.2, 0.3}));
    EXPECT_DOUBLE_EQ(loop().now(), 1.05);
}

TEST_F(RunLoopTest, RepeatingTimerKeepsItsCadence)
{
    Trace trace;
    loop().advance(0.25);
    // Scheduled at 0.25, so ticks are due at 1.25, 2.25, 3.25 and 4.25. The steps below end at
    // 1.15, 1.85 and 4.45 and so fire none, one and three of them; counting from the end of a step
    // instead would make the ticks drift.
    const TimerRef timer = loop().scheduleTimer(1.0, true, [&](Timer&) { trace("tick"); });

    // Uneven steps must not shift the ticks: each is due one interval after the previous one.
    loop().advance(0.9);
    loop().advance(0.7);
    loop().advance(2.6);
    ASSERT_EQ(trace.times.size(), 4u);
    for (size_t i = 0; i < trace.times.size(); ++i)
        EXPECT_NEAR(trace.times[i], 0.25 + 1.0 * double(i + 1), 1e-9) << "tick " << i;
    EXPECT_TRUE(timer->isValid());
}

TEST_F(RunLoopTest, OneShotTimerFiresOnceAndIsThenInvalid)
{
    int fired = 0;
    const TimerRef timer = loop().scheduleTimer(0.5, false, [&](Timer&) { ++fired; });
    loop().advance(0.4);
    EXPECT_EQ(fired, 0);
    loop().advance(10);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, InvalidatedTimerNeverFires)
{
    int fired = 0;
    const TimerRef timer = loop().scheduleTimer(1.0, true, [&](Timer&) { ++fired; });
    timer->invalidate();
    loop().advance(5);
    EXPECT_EQ(fired, 0);
}

TEST_F(RunLoopTest, TimerInvalidatedFromItsOwnActionStops)
{
    int fired = 0;
    // The returned handle is dropped, yet the timer goes on firing: the loop keeps it alive, and
    // the action reaches it through its argument.
    loop().scheduleTimer(1.0, true, [&](Timer& timer) {
        if (++fired == 2)
            timer.invalidate();
    });
    loop().advance(10);
    EXPECT_EQ(fired, 2);
}

TEST_F(RunLoopTest, TimersAreComparedByIdentity)
{
    const TimerRef a = loop().scheduleTimer(1.0, true, [](Timer&) {});
    const TimerRef b = loop().scheduleTimer(1.0, true, [](Timer&) {});
    const TimerRef sameAsA = a;
    EXPECT_NE(a, b);
    EXPECT_EQ(a, sameAsA);
}

TEST_F(RunLoopTest, TaskForADestroyedTargetDoesNotRun)
{
    bool ran = false;
    auto token = std::make_unique<LifetimeToken>();
    loop().post(token->weak(), [&] { ran = true; });
    loop().postDelayed(1.0, token->weak(), [&] { ran = true; });
    // Both tasks are still queued here. The check for a live target therefore has to happen when a
    // task comes up, not when it is posted.
    token.reset();
    loop().advance(2);
    EXPECT_FALSE(ran);
}

TEST_F(RunLoopTest, TaskForALiveTargetRuns)
{
    int ran = 0;
    const LifetimeToken token;
    loop().post(token.weak(), [&] { ++ran; });
    loop().postDelayed(1.0, token.weak(), [&] { ++ran; });
    // Ends exactly on the delayed task's due time, which counts as reached.
    loop().advance(1);
    EXPECT_EQ(ran, 2);
}

TEST_F(RunLoopTest, TimerWhoseTargetDiedStops)
{
    int fired = 0;
    auto token = std::make_unique<LifetimeToken>();
    const TimerRef timer = loop().scheduleTimer(
        1.0, true, [&](Timer&) { ++fired; }, token->weak());
    loop().advance(2.5);
    EXPECT_EQ(fired, 2);
    // The ticks at 1 and 2 have fired. The target is gone before the one due at 3, which ends the
    // timer for good instead of only skipping a tick.
    token.reset();
    loop().advance(5);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(timer->isValid());
}

// A copy or a moved-to object is another object: work posted for the first one must not run
// once that one is gone, whatever became of its copies.
TEST_F(RunLoopTest, CopiedTokenIsANewLifetime)
{
    struct Owner {
        LifetimeToken token;
    };
    bool ran = false;
    auto original = std::make_unique<Owner>();
    loop().post(original->token.weak(), [&] { ran = true; });
    const Owner copy = *original;
    const Owner moved = std::move(*original);
    original.reset();
    loop().advance(1);
    EXPECT_FALSE(ran);

    // The copy's own token is alive, so work tied to it runs even though the original is gone.
    loop().post(copy.token.weak(), [&] { ran = true; });
    loop().advance(1);
    EXPECT_TRUE(ran);
}

TEST_F(RunLoopTest, TasksPostedFromAnotherThreadRunOnTheLoop)
{
    const std::thread::id loopThread = std::this_thread::get_id();
    std::vector<int> order;
    std::atomic<bool> onLoopThread = true;
    std::thread poster([&] {
        EXPECT_FALSE(loop().isLoopThread());
        for (int i = 0; i < 100; ++i) {
            loop().post([&, i] {
                onLoopThread = onLoopThread && std::this_thread::get_id() == loopThread;
                order.push_back(i);
            });
        }
    });
    // Joining first means the posts are complete, so runPending finds exactly 100 tasks and the
    // thread's captures of locals are no longer in use.
    poster.join();
    EXPECT_TRUE(order.empty());  // nothing runs until the loop does
    EXPECT_EQ(loop().runPending(), 100);
    EXPECT_TRUE(onLoopThread);
    ASSERT_EQ(order.size(), 100u);
    // Tasks from one thread run in the order it posted them.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[size_t(i)], i);
}

TEST_F(RunLoopTest, TasksPostedWhileRunningRunInTheSameAdvance)
{
    std::vector<std::string> events;
    // An empty target ties the task to no lifetime, so it runs whenever it falls due.
    loop().postDelayed(1.0, {}, [&] {
        events.emplace_back("first");
        loop().post([&] { events.emplace_back("posted by first"); });
        // The delay counts from the virtual time of the running task: 1.0 + 0.5 is due at 1.5,
        // after the first advance ends at 1.2 and just as the second one ends.
        loop().postDelayed(0.5, {}, [&] { events.emplace_back("delayed by first"); });
    });
    loop().advance(1.2);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "posted by first"}));
    loop().advance(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "posted by first", "delayed by first"}));
}

// What a task holds is released once it has run; releasing it may schedule more work, which
// must neither deadlock the loop nor be lost.
TEST_F(RunLoopTest, TaskCaptureMayPostFromItsDestructor)
{
    struct PostsWhenReleased {
        explicit PostsWhenReleased(int* count)
            : count(count)
        {
        }
        int* count;
        ~PostsWhenReleased()
        {
            // Captures the pointer by value, because this object no longer exists when the posted
            // task runs.
            RunLoop::main().post([count = count] { ++*count; });
        }
    };
    int followUps = 0;
    auto guard = std::make_shared<PostsWhenReleased>(&followUps);
    loop().post([guard] {});
    // Leaves the queued task as the last owner, so the destructor runs when the loop lets go of
    // that task.
    guard.reset();
    loop().post([] {});
    // Even a step of no length has to pick up the task posted during the release.
    loop().advance(0);
    EXPECT_EQ(followUps, 1);
}

TEST_F(RunLoopTest, ResetDropsPendingWorkAndRestartsTheManualClock)
{
    bool ran = false;
    loop().advance(3);
    loop().postDelayed(1.0, {}, [&] { ran = true; });
    loop().scheduleTimer(1.0, true, [&](Timer&) { ran = true; });
    // The delayed task and the first tick were due at 4. The advance below would pass that time on
    // the restarted clock too, so only dropping the work keeps the flag false.
    loop().reset(RunLoop::ClockKind::Manual);
    EXPECT_DOUBLE_EQ(loop().now(), 0);
    loop().advance(10);
    EXPECT_FALSE(ran);
}

TEST_F(RunLoopTest, RunForWithTheRealClockReturns)
{
    loop().reset(RunLoop::ClockKind::Real);
    bool ran = false;
    loop().post([&] { ran = true; });
    const double start = loop().now();
    loop().runFor(0.05);
    const double elapsed = loop().now() - start;
    EXPECT_TRUE(ran);
    EXPECT_GE(elapsed, 0.05);
    // A loose upper bound: it catches a loop that hangs on for long without failing on a slow
    // machine.
    EXPECT_LT(elapsed, 5.0);
}

TEST_F(RunLoopTest, RunEndsWhenATaskFromAnotherThreadStopsIt)
{
    loop().reset(RunLoop::ClockKind::Real);
    bool ran = false;
    std::thread other([&] {
        loop().post([&] { ran = true; });
        // Stopping is itself a queued task, so it comes after the one that sets the flag, and it
        // is not lost if the thread posts it before run() has begun.
        loop().post([] { RunLoop::main().stop(); });
    });
    loop().run();
    other.join();
    EXPECT_TRUE(ran);
}

}  // namespace
