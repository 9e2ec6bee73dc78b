#pragma once

#include "support/EngineInternals.h"

#include "Market/DataProvider/ExchangeRates/ExchangeRateFamily.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/Level2/Level2Family.h"

// The message families' state as tests set it, for the few tests that include this header.
inline ExchangeRateState& EngineInternals::exchangeRates(DataEngine& e)
{
    return e.exchangeRates_->state_;
}

inline KLineState& EngineInternals::kline(DataEngine& e)
{
    return e.klines_->kline_;
}

inline BarSeriesState& EngineInternals::barSeries(DataEngine& e)
{
    return e.klines_->barSeries_;
}

inline MarkState& EngineInternals::marks(DataEngine& e)
{
    return e.klines_->marks_;
}

inline Level2State& EngineInternals::level2(DataEngine& e)
{
    return e.level2_->state_;
}
