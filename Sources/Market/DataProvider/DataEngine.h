#pragma once

#include "Foundation/RunLoop.h"
#include "Foundation/FixedText.h"
#include "Market/DataProvider/Account/AccountFacet.h"
#include "Market/DataProvider/EngineAlert.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateFacet.h"
#include "Market/DataProvider/Funds/FundFacet.h"
#include "Market/DataProvider/KLine/KLineFacet.h"
#include "Market/DataProvider/KLineItem.h"
#include "Market/DataProvider/Level2/Level2Facet.h"
#include "Market/DataProvider/ListPaging.h"
#include "Market/DataProvider/OwnerLines.h"
#include "Market/DataProvider/Lists/AttentionFacet.h"
#include "Market/DataProvider/Lists/FuturesProductFacet.h"
#include "Market/DataProvider/Lists/IndexAnalysisFacet.h"
#include "Market/DataProvider/Lists/QueryFacet.h"
#include "Market/DataProvider/Lists/QuoteListFacet.h"
#include "Market/DataProvider/Lists/StockPoolFacet.h"
#include "Market/DataProvider/Minute/ImportantIndexFacet.h"
#include "Market/DataProvider/Minute/TickFacet.h"
#include "Market/DataProvider/Network/NetworkFacet.h"
#include "Market/DataProvider/Quote/OrderBookFacet.h"
#include "Market/DataProvider/Quote/SecurityFacet.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextFacet.h"
#include "Market/DataProvider/StoredLists/SettingsFacet.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Notification;
class DataEngineObserver;

// Transport records.
class RequestData;
class DataBlock;
class StartupDelegate;
// Message families, held privately; readers get their state through const accessors.
class ExchangeRateFamily;
class KLineFamily;
class Level2Family;
class SecurityFamily;
class OrderBookFamily;
class ImportantIndexFamily;
class TickFamily;
class QueryFamily;
class QuoteListFamily;
class IndexAnalysisFamily;
class AttentionFamily;
class FuturesProductFamily;
class StockPoolFamily;
class FundFamily;
class AccountFamily;
class ServiceTextFamily;
class SettingsFamily;
class NetworkFamily;
struct NetworkState;
// The engine's own state, held privately behind const readers.
struct StartupState;
struct TimerState;

// The one object that holds the application's market-data state: the request machinery, the
// refresh timers, the user's settings and lists, and every record an answer delivers. Screens
// and views read its state while they draw; the answer parsers belong to the message families
// the engine holds, and write their family's state. Everything but what the network thread's
// callback touches is used on the main thread only.
// Each message family's part of it is a facet it derives from (<Family>/<X>Facet.h): the
// family's requests, a const reader of its state named after the family
// (`engine.security().stk_minute`) and the named commands screens change it with. A request...
// method builds one packet and hands it to sendRequest; a parse... method replaces the held
// records only when the whole answer was read. The sections below are the engine's core, each
// one implementation file; the request machinery and the steps that work it are private.
class DataEngine : public ExchangeRateFacet,
                   public QueryFacet,
                   public QuoteListFacet,
                   public IndexAnalysisFacet,
                   public AttentionFacet,
                   public FuturesProductFacet,
                   public StockPoolFacet,
                   public FundFacet,
                   public SecurityFacet,
                   public OrderBookFacet,
                   public ImportantIndexFacet,
                   public TickFacet,
                   public KLineFacet,
                   public Level2Facet,
                   public ServiceTextFacet,
                   public AccountFacet,
                   public SettingsFacet,
                   public NetworkFacet {
public:
    template <typename T> using Ref = std::shared_ptr<T>;
    template <typename T> using RefList = std::vector<std::shared_ptr<T>>;

    // ---- Creation, start-up and teardown (DataEngine.cpp) ----
    static DataEngine& Instance();
    static void destroyInstance();
    static bool hasInstance();
    ~DataEngine();
    DataEngine(const DataEngine&) = delete;
    DataEngine& operator=(const DataEngine&) = delete;
    // Targeted by the work the engine schedules on the run loop, so none of it outlives it.
    std::weak_ptr<const void> lifetime() const { return lifetime_.weak(); }
    // The receivers every answer and refresh tick is announced to.
    std::unique_ptr<DataEngineObserver> observer;
    StartupDelegate* startupDelegate = nullptr;  // not owned; the application delegate
    // Shows the engine's alerts; not owned. Without one an alert is only logged.
    EngineAlertPresenter* alertPresenter = nullptr;
    void raiseAlert(EngineAlert alert);
    const StartupState& startup() const;
    // The start-up data is asked again after at most this many unanswered rounds; when the
    // round after them goes unanswered too, the start-up gives up.
    static constexpr int32_t kMaxStartupResends = 6;
    void leaveSchedulingPhase();

    // ---- Wire framing (DataEngine+Framing.cpp) ----
    static void setHeader(uint8_t* buf, uint16_t dataType, uint16_t length);
    void builderTag(int kind, int type);
    uint8_t builderSpecTag();
    // The tag byte of the next request and its answer: generation (low 6 bits) and kind (high 2).
    uint8_t currentTag() const { return ctag__; }
    [[nodiscard]] static int writeString(std::string_view text, std::span<uint8_t> buf);
    [[nodiscard]] static int readStringtoBuffer(std::span<const uint8_t> src, std::span<char> buf);
    static void readStringAddress(
        std::string_view text, std::span<char> address, std::span<char> port);

    // ---- Refresh timers (DataEngine+Timers.cpp) ----
    void InitTimer();
    void InvalidTimer();
    void changeTimertime(const TimerRef& timer, float time);
    const TimerState& timers() const;

    // ---- Request sending (DataEngine+Sending.cpp) ----
    void sendRequest(uint8_t* packet, int length);
    void addRequestPackage(int32_t packageId);
    void attachRequest();
    void requestPackageByID(int32_t packageId);
    void removeAllAttachPackage();

    // ---- Request queue, time-outs and start-up resends (DataEngine+Queue.cpp) ----
    bool addRequestObserver(const Ref<RequestData>& request);
    bool isRequestPending(int32_t type) const;
    // How long a request awaits its answer before the sweep gives it up.
    static constexpr double kPendingLifetime = 17;
    void clearRequestObserver(int32_t type);
    void clearRequestQueue(bool flag);
    void setProgressBarValue(int32_t value);

    // ---- Records whose answers carry no code (OwnerLines.h) ----
    // Whether the newest ask for such a record is still to go out: it waits behind a request for
    // another security that may still be answered, or it went unanswered and goes once more.
    bool hasAskStillToGo() { return ownerLines.hasAskStillToGo(); }

private:
    DataEngine();
    void init();
    void stopTimers();
    bool isStartingUp() const;
    void appendToGroup(uint8_t* packet, int length, const Ref<RequestData>& request);
    void queueAlone(
        uint8_t* packet, int length, const Ref<RequestData>& request, RequestSerial serial);
    uint8_t startGeneration(std::string security);
    bool startNetworkThread();
    void networkFailure(int code);
    void scheduleStartupRetry();
    void cancelStartupRetry();
    bool countUnansweredRound();
    bool startupGaveUp() const;
    void endConnectionAsFailed();
    void connectionClosed();
    void dropUnsentRequests();
    RequestSerial firstSerialNotHandedOver() const;
    void sweepUnanswered();

    // The engine's own steps; tests reach them through EngineInternals, the engine's file-local
    // helpers through EngineSteps.
    friend struct EngineSteps;
    void InitUserInfo();
    void InitMainPageIconList();
    void loadStockLists();
    void InitSockMangeServerList();  // network server list from the scheduling servers
    void fallBackToSchedulingServers();
    void storedFileNotSaved();
    void sendCodeRequest(uint16_t type, std::string_view code, std::size_t room);
    bool sendLevel2Request(
        uint16_t type, std::string_view code, std::span<const uint8_t> fields, int kind);
    bool sendSpanRequest(uint16_t type, std::string_view code, int32_t date, int32_t len, int kind);
    bool answerFitsHeldBars(BarSeries series, uint8_t generation) const;
    bool holdsBarsOfCurrentSecurity() const;
    void doSendRequest();
    void initialRequest();
    void timerouttimer(Timer& timer);
    void timerListeningFired(Timer& timer);
    void updatehandleTimer(Timer& timer);
    void hideNetworkActivity();
    void requsetCallBack(const Notification& notification);
    void responseCallback(const Notification& notification);
    void recvDataFunc(const uint8_t* data, unsigned length);
    void parserData();
    bool dispatchRun(const std::vector<uint8_t>& run);
    void dropUnfinishedAnswer();
    void procResponse(const uint8_t* data, int length);
    void rebuildTenLevelBook();
    void networkTipClosed();
    std::function<void()> tipClosedAnswer();

    // The request machinery: time-outs, pending entries, queue, receive buffer, group, tag byte.
    TimerRef timeout;
    TimerRef startupRetry;
    // The user level, asked once after the login, was dropped unanswered by a failure's queue
    // clear: it is asked again with the next answer, when a connection works again.
    bool userLevelOwed = false;
    RefList<RequestData> requestObserver;
    RefList<DataBlock> requestQueue;
    std::vector<uint8_t> _rcvdBytes;
    TimerRef timerListening;
    bool isgrouppack = false, firstgrouppack = false, cancelgrouppack = false,
         addHeartBeatPack = false;
    Ref<DataBlock> groupdata;
    OwnerLines ownerLines{*this};
    std::vector<int32_t> attachRequestList;
    uint8_t ctag__ = 123;            // low 6 bits a generation number, high 2 bits the request kind
    std::string generationSecurity;  // whose static request started the current generation
    // Runs between the start of a network thread and the hand-over of the queue; tests end the
    // thread there, as a server that refuses every connection at once can.
    std::function<void()> threadStartedForTesting;

    std::unique_ptr<ExchangeRateFamily> exchangeRates_;
    std::unique_ptr<KLineFamily> klines_;
    std::unique_ptr<Level2Family> level2_;
    std::unique_ptr<SecurityFamily> security_;
    std::unique_ptr<OrderBookFamily> orderBook_;
    std::unique_ptr<ImportantIndexFamily> importantIndexes_;
    std::unique_ptr<TickFamily> ticks_;
    std::unique_ptr<QueryFamily> queries_;
    std::unique_ptr<QuoteListFamily> quoteLists_;
    std::unique_ptr<IndexAnalysisFamily> indexAnalysis_;
    std::unique_ptr<AttentionFamily> attention_;
    std::unique_ptr<FuturesProductFamily> futuresProducts_;
    std::unique_ptr<StockPoolFamily> stockPools_;
    std::unique_ptr<FundFamily> funds_;
    std::unique_ptr<ServiceTextFamily> serviceTexts_;
    std::unique_ptr<AccountFamily> account_;
    std::unique_ptr<SettingsFamily> settings_;
    std::unique_ptr<NetworkFamily> network_;
    NetworkState& networkState();
    std::unique_ptr<StartupState> startup_;
    std::unique_ptr<TimerState> timers_;
    LifetimeToken lifetime_;

    friend struct EngineInternals;  // the tests' view of the machinery
    friend class RequestGroup;
    void beginGroupPack();
    void endGroupPack();
    friend class ExchangeRateFamily;
    friend class ExchangeRateFacet;
    friend class KLineFamily;
    friend class KLineFacet;
    friend class Level2Family;
    friend class Level2Facet;
    friend class SecurityFamily;
    friend class SecurityFacet;
    friend class OrderBookFamily;
    friend class OrderBookFacet;
    friend class ImportantIndexFamily;
    friend class ImportantIndexFacet;
    friend class TickFamily;
    friend class TickFacet;
    friend class QueryFamily;
    friend class QueryFacet;
    friend class QuoteListFamily;
    friend class QuoteListFacet;
    friend class IndexAnalysisFamily;
    friend class IndexAnalysisFacet;
    friend class AttentionFamily;
    friend class AttentionFacet;
    friend class FuturesProductFamily;
    friend class FuturesProductFacet;
    friend class StockPoolFamily;
    friend class StockPoolFacet;
    friend class FundFamily;
    friend class FundFacet;
    friend class ServiceTextFamily;
    friend class ServiceTextFacet;
    friend class AccountFamily;
    friend class AccountFacet;
    friend class SettingsFamily;
    friend class SettingsFacet;
    friend class NetworkFamily;
    friend class NetworkFacet;
};
