#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/TimerState.h"
#include "Market/DataProvider/StartupState.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/UserSettingsFile.h"

#include <cmath>
#include <cstdint>

// The seven refresh timers and the sweep of unanswered requests. A tick requests nothing itself:
// it reaches every receiver, which tells the timers apart by identity and refreshes on the one it
// follows. The timers target the engine's lifetime, so none ticks after the engine has gone.

namespace {

constexpr double kSweepInterval = 2.3;

// Replaces the timer in the slot with a repeating one of the given interval; its first tick
// comes one full interval from now.
void scheduleRefreshTimer(DataEngine& engine, TimerRef& slot, float seconds)
{
    if (slot)
        slot->invalidate();
    slot = RunLoop::main().scheduleTimer(
        double(seconds), true,
        [&engine](Timer& timer) { EngineSteps::updatehandleTimer(engine, timer); },
        engine.lifetime());
}

}  // namespace

// Screens tell the timers apart by identity; the intervals are in seconds.
const TimerState& DataEngine::timers() const
{
    return *timers_;
}

// The seven refresh timers; their ticks reach every receiver through responseUpdate.
void DataEngine::InitTimer()
{
    TimerState& t = *timers_;
    const std::pair<TimerRef*, float> refreshTimers[] = {
        {&t.updatetimer1, t.t1},
        {&t.updatetimer2, t.t2},
        {&t.updatetimer3, t.t3},
        {&t.updatetimer4, t.t4},
        {&t.updatetimer5, t.t5},
        {&t.updatetimer6, t.t6},
        {&t.updatetimer7, t.t7},
    };
    for (const auto& [slot, seconds] : refreshTimers)
        scheduleRefreshTimer(*this, *slot, seconds);

    if (timerListening)
        timerListening->invalidate();
    timerListening = RunLoop::main().scheduleTimer(
        kSweepInterval, true, [this](Timer& timer) { timerListeningFired(timer); }, lifetime());
}

// Stops the seven refresh timers and the sweep of unanswered requests.
void DataEngine::InvalidTimer()
{
    for (TimerRef* timer : {&timerListening, &timers_->updatetimer1, &timers_->updatetimer2,
             &timers_->updatetimer3, &timers_->updatetimer4, &timers_->updatetimer5,
             &timers_->updatetimer6, &timers_->updatetimer7}) {
        if (*timer)
            (*timer)->invalidate();
        timer->reset();
    }
}

// A refresh timer's tick, announced to every receiver.
// While the engine is still asking the scheduling servers for quote servers nothing is refreshed.
void DataEngine::updatehandleTimer(Timer& timer)
{
    if (startup_->bInitStatus || !timer.isValid())
        return;
    observer->fireUpdate(&timer);
}

// Gives one of timers 1 to 4 a new interval, held and kept in user.plist. The file is left alone
// when every stored interval already has the new whole-second value.
void DataEngine::changeTimertime(const TimerRef& timer, float time)
{
    if (!std::isfinite(time) || time <= 0) {
        hylog("refresh interval %g refused", double(time));
        return;
    }
    PlistValue settings = UserSettingsFile::readOrDefaults(startup_->strCurVerNo);
    const int64_t wholeSeconds = int64_t(time);
    bool unchanged = true;
    for (int i = 0; i < 4; ++i)
        unchanged = unchanged &&
            int64_t(settings[UserSettingsFile::timerKey(i)].doubleValue()) == wholeSeconds;

    TimerState& t = *timers_;
    const std::pair<TimerRef*, float*> slots[] = {
        {&t.updatetimer1, &t.t1},
        {&t.updatetimer2, &t.t2},
        {&t.updatetimer3, &t.t3},
        {&t.updatetimer4, &t.t4},
    };
    for (int i = 0; i < 4; ++i) {
        const auto [slot, interval] = slots[i];
        if (!timer || *slot != timer)
            continue;
        *interval = time;
        settings.set(UserSettingsFile::timerKey(i), UserSettingsFile::storedInterval(time));
        scheduleRefreshTimer(*this, *slot, time);
        break;
    }
    if (!unchanged)
        UserSettingsFile::write(settings, "--保存刷新时间到plist文件失败--");
}
