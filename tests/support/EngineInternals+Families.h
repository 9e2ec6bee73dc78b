/*
 * Gives tests writable references to the state inside a DataEngine's message families. Each
 * accessor follows one of the engine's pointer members and returns the object itself, so a test's
 * write is what the engine reads next, with no copy to store back. No accessor checks its pointer,
 * so the engine must already have built the family or state asked for. The family headers come
 * first because looking inside a family needs its complete type.
 */
#pragma once

#include "support/EngineInternals.h"

#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateFamily.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/Level2/Level2Family.h"
#include "Market/DataProvider/Minute/ImportantIndexFamily.h"
#include "Market/DataProvider/Minute/TickFamily.h"
#include "Market/DataProvider/Quote/OrderBookFamily.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Market/DataProvider/Funds/FundFamily.h"
#include "Market/DataProvider/Lists/AttentionFamily.h"
#include "Market/DataProvider/Lists/FuturesProductFamily.h"
#include "Market/DataProvider/Lists/IndexAnalysisFamily.h"
#include "Market/DataProvider/Lists/QueryFamily.h"
#include "Market/DataProvider/Lists/QuoteListFamily.h"
#include "Market/DataProvider/Lists/StockPoolFamily.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextFamily.h"
#include "Market/DataProvider/StoredLists/SettingsFamily.h"
#include "Market/DataProvider/Network/NetworkFamily.h"
#include "Market/DataProvider/StartupState.h"
#include "Market/DataProvider/TimerState.h"

// The message families' state as tests set it, for the few tests that include this header.
inline ExchangeRateState& EngineInternals::exchangeRates(DataEngine& e)
{
    return e.exchangeRates_->state_;
}

// The chart family keeps three separate state objects behind the one klines_ pointer. This one,
// barSeries and marks therefore share a lifetime, but setting one leaves the other two as they
// were.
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

// The reference is good only while the engine keeps this family object, so fetch it again for
// another engine rather than holding it across tests.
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

inline AccountState& EngineInternals::account(DataEngine& e)
{
    return e.account_->state_;
}

inline ServiceTextState& EngineInternals::serviceTexts(DataEngine& e)
{
    return e.serviceTexts_->state_;
}

inline SettingsState& EngineInternals::settings(DataEngine& e)
{
    return e.settings_->state_;
}

inline NetworkState& EngineInternals::network(DataEngine& e)
{
    return e.network_->state_;
}

// Start-up state has no family around it: the engine's pointer leads straight to the state, so one
// dereference is enough and there is no state_ member to go through.
inline StartupState& EngineInternals::startup(DataEngine& e)
{
    return *e.startup_;
}

// Reached directly like the start-up state. This is separate from the timeout and timerListening
// references, which EngineInternals takes from the engine itself.
inline TimerState& EngineInternals::timers(DataEngine& e)
{
    return *e.timers_;
}
