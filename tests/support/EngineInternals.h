#pragma once

#include "Market/DataProvider/DataEngine.h"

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
    // The state of a message family, for tests that set what a screen shows. Defined in
    // EngineInternals+Families.h, so that this header, which most engine tests include, does not
    // make them recompile whenever a family's state changes.
    inline static ExchangeRateState& exchangeRates(DataEngine& e);
    inline static KLineState& kline(DataEngine& e);
    inline static BarSeriesState& barSeries(DataEngine& e);
    inline static MarkState& marks(DataEngine& e);
    inline static Level2State& level2(DataEngine& e);
    inline static SecurityState& security(DataEngine& e);
    inline static OrderBookState& orderBook(DataEngine& e);
    inline static ImportantIndexState& importantIndexes(DataEngine& e);
    inline static TickState& ticks(DataEngine& e);
    inline static QueryState& queries(DataEngine& e);
    inline static QuoteListState& quoteLists(DataEngine& e);
    inline static IndexAnalysisState& indexAnalysis(DataEngine& e);
    inline static AttentionState& attention(DataEngine& e);
    inline static FuturesProductState& futuresProducts(DataEngine& e);
    inline static StockPoolState& stockPools(DataEngine& e);
    inline static FundState& funds(DataEngine& e);
    inline static AccountState& account(DataEngine& e);
    inline static ServiceTextState& serviceTexts(DataEngine& e);
    inline static SettingsState& settings(DataEngine& e);
    inline static NetworkState& network(DataEngine& e);
    inline static StartupState& startup(DataEngine& e);
    inline static TimerState& timers(DataEngine& e);
};
