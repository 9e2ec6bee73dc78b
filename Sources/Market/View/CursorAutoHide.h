#pragma once

#include "Foundation/RunLoop.h"

#include <cstdint>
#include <functional>
#include <memory>

// The charts' hide after a lift: some seconds later the cursor goes. Each lift arms a newer
// hide, so an older one that comes due finds itself outdated and does nothing: the cursor stays
// its full time after the latest lift, however many lifts came before.
class CursorAutoHide {
public:
    static constexpr double kDelay = 3.0;

    // `hide` runs once after the delay, unless another arm came meanwhile or the owner is gone.
    void arm(std::weak_ptr<const void> owner, std::function<void()> hide)
    {
        const uint64_t generation = ++generation_;
        RunLoop::main().postDelayed(
            kDelay, std::move(owner), [this, generation, hide = std::move(hide)] {
                if (generation == generation_) {
                    hide();
                }
            });
    }

private:
    uint64_t generation_ = 0;
};
