/*
 * Drives the engine's seven refresh timers with simulated time and counts the ticks that reach
 * attached receivers. runningEngine leaves the scheduling phase, attaches a counter and starts the
 * timers; a test then moves time on with RunLoop::main().advance and compares the counts with the
 * intervals. Ticks are counted by timer address, so a replaced timer is told apart from its
 * successor. The counters are local to the tests and are detached before they go.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/StartupState.h"
#include "Market/DataProvider/TimerState.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using RefreshTimers = EngineTest;

struct TickCounter : DataEngineOberverInterface {
    std::map<const void*, int> ticks;
    void responseUpdate(const void* timer) override { ++ticks[timer]; }
    int of(const TimerRef& timer) const
    {
        // Looking up with find leaves the map unchanged for a timer that has not ticked.
        // operator[] would add a zero entry and so upset the comparison of two counters' maps and
        // the checks for an empty one.
        const auto found = ticks.find(timer.get());
        return found == ticks.end() ? 0 : found->second;
    }
};

// An engine past the scheduling phase with its timers running and a receiver listening.
DataEngine& runningEngine(TickCounter& counter)
{
    DataEngine& e = DataEngine::Instance();
    e.leaveSchedulingPhase();
    e.observer->attachObserver(&counter);
    e.InitTimer();
    return e;
}

TEST_F(RefreshTimers, EachTimerTicksAtItsIntervalToEveryReceiver)
{
    TickCounter counter, other;
    DataEngine& e = runningEngine(counter);
    e.observer->attachObserver(&other);

    RunLoop::main().advance(5.1);
    EXPECT_EQ(counter.of(e.timers().updatetimer2), 0);
    RunLoop::main().advance(0.2);
    EXPECT_EQ(counter.of(e.timers().updatetimer2), 1);
    // Time now stands at 62 s. The fourth tick of 15.1 s came at 60.4, the eleventh of 5.2 s at
    // 57.2 and the third of 15.7 s at 47.1. The next ones are due at 75.5, 62.4 and 62.8, all past
    // the end.
    RunLoop::main().advance(62 - 5.3);

    EXPECT_EQ(counter.of(e.timers().updatetimer1), 4);   // every 15.1 s
    EXPECT_EQ(counter.of(e.timers().updatetimer2), 11);  // every 5.2 s
    EXPECT_EQ(counter.of(e.timers().updatetimer3), 4);
    EXPECT_EQ(counter.of(e.timers().updatetimer4), 4);
    EXPECT_EQ(counter.of(e.timers().updatetimer5), 0);  // every 1801.5 s
    EXPECT_EQ(counter.of(e.timers().updatetimer6), 1);  // every 61.6 s
    EXPECT_EQ(counter.of(e.timers().updatetimer7), 3);  // every 15.7 s
    EXPECT_EQ(other.ticks, counter.ticks);
    e.observer->deatchObserver(&counter);
    e.observer->deatchObserver(&other);
}

TEST_F(RefreshTimers, NoTickReachesReceiversDuringTheSchedulingPhase)
{
    TickCounter counter;
    DataEngine& e = runningEngine(counter);
    // The phase is set back after the timers were started, so this tests that ticks are held back,
    // not that timers are missing. In 100 s all but updatetimer5 would fall due.
    EngineInternals::startup(e).bInitStatus = true;
    RunLoop::main().advance(100);
    EXPECT_TRUE(counter.ticks.empty());
    e.observer->deatchObserver(&counter);
}

TEST_F(RefreshTimers, ChangingOneIntervalReplacesOnlyItsTimerAndStoresIt)
{
    TickCounter counter;
    DataEngine& e = runningEngine(counter);
    // Ten seconds go by first, so a new timer that carried on the old one's schedule would tick
    // too early and be noticed below.
    RunLoop::main().advance(10);
    // before[i] is updatetimer(i + 1). The copies keep the old timers alive, so the replaced one
    // can still be asked whether it is valid.
    const TimerRef before[] = {e.timers().updatetimer1, e.timers().updatetimer2,
        e.timers().updatetimer3, e.timers().updatetimer4};

    e.changeTimertime(e.timers().updatetimer3, 30);

    EXPECT_EQ(e.timers().updatetimer1, before[0]);
    EXPECT_EQ(e.timers().updatetimer2, before[1]);
    EXPECT_EQ(e.timers().updatetimer4, before[3]);
    ASSERT_NE(e.timers().updatetimer3, before[2]);
    EXPECT_FALSE(before[2]->isValid());
    EXPECT_EQ(e.timers().updatetimer3->timeInterval(), 30.0);
    EXPECT_EQ(stored("user.plist")["Timer3"], PlistValue(30.0));
    EXPECT_EQ(stored("user.plist")["Timer1"], PlistValue(15.1));

    RunLoop::main().advance(29.9);  // the first new tick comes a full interval after the change
    EXPECT_EQ(counter.of(e.timers().updatetimer3), 0);
    RunLoop::main().advance(0.2);
    EXPECT_EQ(counter.of(e.timers().updatetimer3), 1);
    EXPECT_EQ(counter.of(before[2]), 0);
    e.observer->deatchObserver(&counter);
}

TEST_F(RefreshTimers, AnIntervalOfTheSameWholeSecondsLeavesTheFileAlone)
{
    TickCounter counter;
    DataEngine& e = runningEngine(counter);
    PlistValue settings = stored("user.plist");
    for (const char* key : {"Timer1", "Timer2", "Timer3", "Timer4"})
        settings.set(key, 15.5);
    store("user.plist", settings);

    // 15.5 and 15.9 have the same whole seconds, 15, so the stored value stays while the running
    // timer takes the new interval. The check uses double(15.9f) because that float is not equal
    // to the double 15.9.
    e.changeTimertime(e.timers().updatetimer3, 15.9f);
    EXPECT_EQ(stored("user.plist")["Timer3"], PlistValue(15.5));
    EXPECT_EQ(e.timers().updatetimer3->timeInterval(), double(15.9f));

    e.changeTimertime(nullptr, 20);  // no timer of the four: only the file step
    EXPECT_EQ(stored("user.plist")["Timer3"], PlistValue(15.5));
    e.observer->deatchObserver(&counter);
}

TEST_F(RefreshTimers, StoppingTheTimersEndsEveryTickAndTheSweep)
{
    TickCounter counter;
    DataEngine& e = runningEngine(counter);
    const TimerRef sweep = EngineInternals::timerListening(e);
    ASSERT_TRUE(sweep && sweep->isValid());
    e.InvalidTimer();
    // 2000 s is longer than the longest interval, 1801.5 s, so any timer still running would have
    // ticked.
    RunLoop::main().advance(2000);
    EXPECT_TRUE(counter.ticks.empty());
    EXPECT_FALSE(sweep->isValid());
    EXPECT_FALSE(e.timers().updatetimer1);
    e.InvalidTimer();  // nothing left to stop
    e.observer->deatchObserver(&counter);
}

TEST_F(RefreshTimers, AllTimersStopWhenTheEngineGoesAway)
{
    TickCounter counter;
    DataEngine& e = runningEngine(counter);
    e.observer->deatchObserver(&counter);
    const TimerRef timers[] = {e.timers().updatetimer1, e.timers().updatetimer2,
        e.timers().updatetimer3, e.timers().updatetimer4, e.timers().updatetimer5,
        e.timers().updatetimer6, e.timers().updatetimer7};

    DataEngine::destroyInstance();
    // The counter now listens to a new engine that has left the scheduling phase but has not been
    // told to start its timers. A tick could therefore only come from a timer of the engine that
    // is gone.
    DataEngine::Instance().observer->attachObserver(&counter);
    DataEngine::Instance().leaveSchedulingPhase();
    RunLoop::main().advance(2000);

    EXPECT_TRUE(counter.ticks.empty());
    for (const TimerRef& timer : timers)
        EXPECT_FALSE(timer->isValid());
    DataEngine::Instance().observer->deatchObserver(&counter);
}

}  // namespace
