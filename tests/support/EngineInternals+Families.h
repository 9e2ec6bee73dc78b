#pragma once

#include "support/EngineInternals.h"

#include "Market/DataProvider/ExchangeRates/ExchangeRateFamily.h"

// The message families' state as tests set it, for the few tests that include this header.
inline ExchangeRateState& EngineInternals::exchangeRates(DataEngine& e)
{
    return e.exchangeRates_->state_;
}
