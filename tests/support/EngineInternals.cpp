/*
 * Opens the engine's inner state to tests and stands in for the step that passes queued requests
 * on. The accessors go through the engine's pointers to the live state and return references, so
 * changes take effect in the engine at once. They build nothing and test no pointer, so the engine
 * must hold the family before a call. handOverQueue is the one function here that changes the
 * engine itself, recording the queued requests as handed over before it empties the queue.
 */
#include "support/EngineInternals.h"

#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateFamily.h"
#include "Market/DataProvider/Funds/FundFamily.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/Level2/Level2Family.h"
#include "Market/DataProvider/Lists/AttentionFamily.h"
#include "Market/DataProvider/Lists/FuturesProductFamily.h"
#include "Market/DataProvider/Lists/IndexAnalysisFamily.h"
#include "Market/DataProvider/Lists/QueryFamily.h"
#include "Market/DataProvider/Lists/QuoteListFamily.h"
#include "Market/DataProvider/Lists/StockPoolFamily.h"
#include "Market/DataProvider/Minute/ImportantIndexFamily.h"
#include "Market/DataProvider/Minute/TickFamily.h"
#include "Market/DataProvider/Network/NetworkFamily.h"
#include "Market/DataProvider/Quote/OrderBookFamily.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextFamily.h"
#include "Market/DataProvider/StartupState.h"
#include "Market/DataProvider/StoredLists/SettingsFamily.h"
#include "Market/DataProvider/TimerState.h"

// The families' state is reached here alone, so that a test recompiles only when the state it
// includes changes.
ExchangeRateState& EngineInternals::exchangeRates(DataEngine& e)
{
    return e.exchangeRates_->state_;
}

// Charts are split over three states in one family object. A test that needs a clean chart has to
// set this one, the bar series and the marks separately, since none of the accessors touches the
// others.
KLineState& EngineInternals::kline(DataEngine& e)
{
    return e.klines_->kline_;
}

BarSeriesState& EngineInternals::barSeries(DataEngine& e)
{
    return e.klines_->barSeries_;
}

MarkState& EngineInternals::marks(DataEngine& e)
{
    return e.klines_->marks_;
}

Level2State& EngineInternals::level2(DataEngine& e)
{
    return e.level2_->state_;
}

// The HeldSecurity helpers write through this accessor, so a test may mix them with direct access
// and both see the same object.
SecurityState& EngineInternals::security(DataEngine& e)
{
    return e.security_->state_;
}

OrderBookState& EngineInternals::orderBook(DataEngine& e)
{
    return e.orderBook_->state_;
}

ImportantIndexState& EngineInternals::importantIndexes(DataEngine& e)
{
    return e.importantIndexes_->state_;
}

TickState& EngineInternals::ticks(DataEngine& e)
{
    return e.ticks_->state_;
}

QueryState& EngineInternals::queries(DataEngine& e)
{
    return e.queries_->state_;
}

QuoteListState& EngineInternals::quoteLists(DataEngine& e)
{
    return e.quoteLists_->state_;
}

IndexAnalysisState& EngineInternals::indexAnalysis(DataEngine& e)
{
    return e.indexAnalysis_->state_;
}

AttentionState& EngineInternals::attention(DataEngine& e)
{
    return e.attention_->state_;
}

FuturesProductState& EngineInternals::futuresProducts(DataEngine& e)
{
    return e.futuresProducts_->state_;
}

StockPoolState& EngineInternals::stockPools(DataEngine& e)
{
    return e.stockPools_->state_;
}

FundState& EngineInternals::funds(DataEngine& e)
{
    return e.funds_->state_;
}

AccountState& EngineInternals::account(DataEngine& e)
{
    return e.account_->state_;
}

ServiceTextState& EngineInternals::serviceTexts(DataEngine& e)
{
    return e.serviceTexts_->state_;
}

SettingsState& EngineInternals::settings(DataEngine& e)
{
    return e.settings_->state_;
}

NetworkState& EngineInternals::network(DataEngine& e)
{
    return e.network_->state_;
}

// Returns the object the engine points to, not a member of a family, so its type alone decides
// what a test can reach.
StartupState& EngineInternals::startup(DataEngine& e)
{
    return *e.startup_;
}

TimerState& EngineInternals::timers(DataEngine& e)
{
    return *e.timers_;
}

// Does the bookkeeping of a hand-over without a network thread: a test can then act as if the
// requests had left the queue. Nothing is sent from here.
void EngineInternals::handOverQueue(DataEngine& e)
{
    // The requests are read out of the queued blocks, so this loop must finish before the queue is
    // cleared; the other way round, ownerLines would never hear of them. With two blocks queued,
    // handedOver is called twice, in queue order. An empty queue makes no call.
    for (const auto& block : e.requestQueue)
        e.ownerLines.handedOver(block->requests);
    e.requestQueue.clear();
}
