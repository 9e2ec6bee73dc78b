#pragma once

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/RecordOwner.h"

#include <string_view>

// The engine's own request machinery, for tests that check what it queued, what is pending, the
// tag byte it stamps and what its receive buffer holds, and that hand it answers as its network
// thread would. Screens never reach these.
struct EngineInternals {
    static DataEngine::RefList<DataBlock>& requestQueue(DataEngine& e) { return e.requestQueue; }
    static DataEngine::RefList<RequestData>& requestObserver(DataEngine& e)
    {
        return e.requestObserver;
    }
    static uint8_t& ctag__(DataEngine& e) { return e.ctag__; }
    static std::vector<uint8_t>& _rcvdBytes(DataEngine& e) { return e._rcvdBytes; }
    static std::vector<int32_t>& attachRequestList(DataEngine& e) { return e.attachRequestList; }
    static bool& isgrouppack(DataEngine& e) { return e.isgrouppack; }
    static bool& firstgrouppack(DataEngine& e) { return e.firstgrouppack; }
    static DataEngine::Ref<DataBlock>& groupdata(DataEngine& e) { return e.groupdata; }
    static TimerRef& timeout(DataEngine& e) { return e.timeout; }
    static TimerRef& timerListening(DataEngine& e) { return e.timerListening; }
    static std::function<void()>& threadStartedForTesting(DataEngine& e)
    {
        return e.threadStartedForTesting;
    }
    static void beginGroupPack(DataEngine& e) { e.beginGroupPack(); }
    // The blocks queued so far go to the network thread, as the engine hands them over.
    static void handOverQueue(DataEngine& e);
    static void endGroupPack(DataEngine& e) { e.endGroupPack(); }

    // The intake steps, fed as the network thread feeds them: received bytes, (bytes, 0) when a
    // connection ended, (nullptr, code) for a failure; and a run of whole answers.
    static void recvDataFunc(DataEngine& e, const uint8_t* data, unsigned length)
    {
        e.recvDataFunc(data, length);
    }
    static void procResponse(DataEngine& e, const uint8_t* data, int length)
    {
        e.procResponse(data, length);
    }
    static void rebuildTenLevelBook(DataEngine& e) { e.rebuildTenLevelBook(); }
    // One round of the sweep timer: pending entries and owned requests that waited too long.
    static void sweepUnanswered(DataEngine& e) { e.sweepUnanswered(); }
    // The state of a message family, for tests that set what a screen shows. Defined in
    // EngineInternals.cpp, so that a test recompiles only when a state it includes itself changes.
    static ExchangeRateState& exchangeRates(DataEngine& e);
    static KLineState& kline(DataEngine& e);
    static BarSeriesState& barSeries(DataEngine& e);
    static MarkState& marks(DataEngine& e);
    static Level2State& level2(DataEngine& e);
    static SecurityState& security(DataEngine& e);
    static OrderBookState& orderBook(DataEngine& e);
    static ImportantIndexState& importantIndexes(DataEngine& e);
    static TickState& ticks(DataEngine& e);
    static QueryState& queries(DataEngine& e);
    static QuoteListState& quoteLists(DataEngine& e);
    static IndexAnalysisState& indexAnalysis(DataEngine& e);
    static AttentionState& attention(DataEngine& e);
    static FuturesProductState& futuresProducts(DataEngine& e);
    static StockPoolState& stockPools(DataEngine& e);
    static FundState& funds(DataEngine& e);
    static AccountState& account(DataEngine& e);
    static ServiceTextState& serviceTexts(DataEngine& e);
    static SettingsState& settings(DataEngine& e);
    static NetworkState& network(DataEngine& e);
    static StartupState& startup(DataEngine& e);
    static TimerState& timers(DataEngine& e);
    // A record held as the security's, as if its answer had been read.
    static void holdAsOf(RecordOwner& owner, std::string_view code) { owner.held_ = code; }
};
