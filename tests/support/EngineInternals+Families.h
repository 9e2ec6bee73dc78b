#pragma once

#include "support/EngineInternals.h"

#include "Market/DataProvider/ExchangeRates/ExchangeRateFamily.h"
#include "Market/DataProvider/Network/NetworkFamily.h"
#include "Market/DataProvider/StartupState.h"
#include "Market/DataProvider/TimerState.h"

// The message families' state as tests set it, for the few tests that include this header.
inline ExchangeRateState& EngineInternals::exchangeRates(DataEngine& e)
{
    return e.exchangeRates_->state_;
}

inline NetworkState& EngineInternals::network(DataEngine& e)
{
    return e.network_->state_;
}

inline StartupState& EngineInternals::startup(DataEngine& e)
{
    return *e.startup_;
}

inline TimerState& EngineInternals::timers(DataEngine& e)
{
    return *e.timers_;
}
