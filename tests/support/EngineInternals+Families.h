#pragma once

#include "support/EngineInternals.h"

#include "Market/DataProvider/ExchangeRates/ExchangeRateFamily.h"
#include "Market/DataProvider/Funds/FundFamily.h"
#include "Market/DataProvider/Lists/AttentionFamily.h"
#include "Market/DataProvider/Lists/FuturesProductFamily.h"
#include "Market/DataProvider/Lists/IndexAnalysisFamily.h"
#include "Market/DataProvider/Lists/QueryFamily.h"
#include "Market/DataProvider/Lists/QuoteListFamily.h"
#include "Market/DataProvider/Lists/StockPoolFamily.h"

// The message families' state as tests set it, for the few tests that include this header.
inline ExchangeRateState& EngineInternals::exchangeRates(DataEngine& e)
{
    return e.exchangeRates_->state_;
}

inline QueryState& EngineInternals::queries(DataEngine& e)
{
    return e.queries_->state_;
}

inline QuoteListState& EngineInternals::quoteLists(DataEngine& e)
{
    return e.quoteLists_->state_;
}

inline IndexAnalysisState& EngineInternals::indexAnalysis(DataEngine& e)
{
    return e.indexAnalysis_->state_;
}

inline AttentionState& EngineInternals::attention(DataEngine& e)
{
    return e.attention_->state_;
}

inline FuturesProductState& EngineInternals::futuresProducts(DataEngine& e)
{
    return e.futuresProducts_->state_;
}

inline StockPoolState& EngineInternals::stockPools(DataEngine& e)
{
    return e.stockPools_->state_;
}

inline FundState& EngineInternals::funds(DataEngine& e)
{
    return e.funds_->state_;
}
