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
    // Only answer time-outs count: after DataEngine::kMaxStartupResends rounds that went
    // unanswered the start-up gives up with a message instead, however often connecting failed
    // meanwhile; becoming active starts the count afresh.
    int32_t startupResends = 0;
};
