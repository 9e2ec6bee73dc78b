#pragma once

#include "support/EngineInternals.h"

#include "Market/DataProvider/ExchangeRates/ExchangeRateFamily.h"
#include "Market/DataProvider/Minute/ImportantIndexFamily.h"
#include "Market/DataProvider/Minute/TickFamily.h"
#include "Market/DataProvider/Quote/OrderBookFamily.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"

// The message families' state as tests set it, for the few tests that include this header.
inline ExchangeRateState& EngineInternals::exchangeRates(DataEngine& e)
{
    return e.exchangeRates_->state_;
}

inline SecurityState& EngineInternals::security(DataEngine& e)
{
    return e.security_->state_;
}

inline OrderBookState& EngineInternals::orderBook(DataEngine& e)
{
    return e.orderBook_->state_;
}

inline ImportantIndexState& EngineInternals::importantIndexes(DataEngine& e)
{
    return e.importantIndexes_->state_;
}

inline TickState& EngineInternals::ticks(DataEngine& e)
{
    return e.ticks_->state_;
}
