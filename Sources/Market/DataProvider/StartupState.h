#pragma once

#include <cstdint>
#include <string>

// Identity and start-up state: the client's version, whether the engine is still asking the
// scheduling servers for quote servers, and the start-up title.
struct StartupState {
    std::string strCurVerNo;
    bool bInitStatus = false;
    bool isonce = true;
    std::string strStartUpTitle = "鸿岳期货版";
    // Rounds of asking that went unanswered, each ended by its time-out or its connection's
    // failure, whichever came first: once there are more than DataEngine::kMaxStartupResends of
    // them the start-up gives up with a message; becoming active starts the count afresh.
    int32_t startupResends = 0;
    // Failed rounds since the last answer; each waits twice as long as the one before to ask again.
    int32_t failedRoundsInARow = 0;
};
