#pragma once

#include "Foundation/PlistValue.h"
#include "Foundation/RunLoop.h"
#include "Foundation/FixedText.h"
#include "Market/DataProvider/EngineAlert.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateFacet.h"
#include "Market/DataProvider/Funds/FundFacet.h"
#include "Market/DataProvider/KLineItem.h"
#include "Market/DataProvider/ListPaging.h"
#include "Market/DataProvider/Lists/AttentionFacet.h"
#include "Market/DataProvider/Lists/FuturesProductFacet.h"
#include "Market/DataProvider/Lists/IndexAnalysisFacet.h"
#include "Market/DataProvider/Lists/QueryFacet.h"
#include "Market/DataProvider/Lists/QuoteListFacet.h"
#include "Market/DataProvider/Lists/StockPoolFacet.h"
#include "Util/PriceFormat.h"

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
struct ServerInfo;
class StartupDelegate;
// Message families, held privately; readers get their state through const accessors.
class ExchangeRateFamily;
class KLineFamily;
struct KLineState;
struct BarSeriesState;
struct MarkState;
class Level2Family;
struct Level2State;
class SecurityFamily;
struct SecurityState;
class OrderBookFamily;
struct OrderBookState;
class ImportantIndexFamily;
struct ImportantIndexState;
class TickFamily;
struct TickState;
class QueryFamily;
class QuoteListFamily;
class IndexAnalysisFamily;
class AttentionFamily;
class FuturesProductFamily;
class StockPoolFamily;
class FundFamily;
class AccountFamily;
struct AccountState;
class ServiceTextFamily;
struct ServiceTextState;
class SettingsFamily;
struct SettingsState;
struct ListColumnSetting;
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
// Each section below is one implementation file (<Family>/DataEngine+<...>.cpp), where every
// method is described: the family's requests, a const reader of its state named after the
// family (`engine.security().stk_minute`) and the named commands screens change it with. A
// request... method builds one packet and hands it to sendRequest; a parse... method replaces
// the held records only when the whole answer was read (false, logged, otherwise).
// The request machinery and the steps that work it are private.
class DataEngine : public ExchangeRateFacet,
                   public QueryFacet,
                   public QuoteListFacet,
                   public IndexAnalysisFacet,
                   public AttentionFacet,
                   public FuturesProductFacet,
                   public StockPoolFacet,
                   public FundFacet {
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
    // After this many start-up rounds that went unanswered the start-up gives up.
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

    // ---- Minute trend (DataEngine+Minute.cpp) ----
    void requestMinute(std::string_view code);
    void requestMargMinute();
    void completeMinuteTrend();

    // ---- Dynamic quote (DataEngine+DynamicQuote.cpp) ----
    void requestDynamic(std::string_view code);

    // ---- Security data (DataEngine+SecurityData.cpp) ----
    void requestSecuritySData(std::string_view code);
    void requestSecurityDData(std::string_view code);
    int getSecurityType() const;                 // 1 without a static record
    int getSecurityBit() const;                  // decimal digits; 2 without
    PriceFormat getSecurityPriceFormat() const;  // the type's price width and the digits
    int getSecurityVolUnit() const;              // shares per trading unit; 100 without
    int getSecurityLastClose() const;            // 0 without
    int getSecurityYPosition() const;            // 0 without
    int getSecurityYSettlement() const;          // previous settlement; 0 without
    const SecurityState& security() const;

    // ---- Opening a security (Quote/DataEngine+OpeningSecurity.cpp) ----
    // Their parameters (Quote/SecurityOpening.h, Quote/ShownRecord.h).
    enum class SecurityOriginList : int32_t;
    struct SecurityOrigin;
    struct SecurityOpening;
    enum class ShownRecord;
    void openSecurity(const SecurityOpening& opening);
    void openFuturesContract(std::string_view code, std::string_view name);
    void setSecurityOrigin(SecurityOrigin origin);
    void moveToOriginRow(int32_t row);
    void forgetOpenedCode();
    void forgetShown(std::initializer_list<ShownRecord> records);

    // ---- K-lines (DataEngine+KLine.cpp) ----
    void requestKline(std::string_view code, int8_t type, int32_t enddate, int32_t num);
    void requestMargKline(int32_t mode, int32_t num);
    void requestFuturesMargKLine(int32_t mode, int32_t num);
    bool holdsKlineOf(std::string_view code, int32_t cycle) const;
    static bool generateNewKline(int32_t cycle, int32_t prevDate, int32_t curDate);

    // ---- Indicators over the bars (DataEngine+KLineReset.cpp) ----
    void _calcKTech(int32_t cycle);
    void clearKlineData();
    const KLineState& kline() const;
    void forgetShownBars();

    // ---- Order book, market breadth and index bar (DataEngine+OrderBook.cpp) ----
    void requestBuySell(std::string_view code);
    void requestUpDown(std::string_view code);
    void requestIndex();
    const OrderBookState& orderBook() const;

    // ---- Important indexes and up/down counts (DataEngine+ImportantIndexes.cpp) ----
    void requestImportantIndex(uint16_t pos, uint16_t num);
    void requestZDJSData(std::string_view code, int16_t wPos);
    const ImportantIndexState& importantIndexes() const;

    // ---- Level-2 books, order queues and money flow (DataEngine+Level2Book.cpp) ----
    void requestLevel2BuySellInfo(std::string_view code);
    void requestDelegateQueue(std::string_view code, int32_t tag);
    void requestCapitalInfo(std::string_view code);

    // ---- Level-2 minute series (DataEngine+Level2Minute.cpp) ----
    void requestLevel2MinDDX(std::string_view code);
    void requestMargLevel2MinDDX();
    void requestLevel2MinDiffer(std::string_view code);
    void requestMargLevel2MinDiffer();
    void requestLevel2BuySellVol(std::string_view code);
    void requestMargLevel2BuySellVol();

    // ---- Trade-size distribution (DataEngine+TradeSize.cpp) ----
    void requestLevel2Scatter(std::string_view code, int32_t pos, int32_t len);
    void requestStockScatter(std::string_view code);
    const Level2State& level2() const;
    void forgetLevel2MinuteSeries();
    void forgetTenLevelBook();
    void forgetOrderQueues();
    void forgetCapitalInfo();
    void forgetLevel2Scatter();
    void forgetStockScatter();

    // ---- Day series kept in the bars (DataEngine+Level2Day.cpp) ----
    // The series kept in the day bars by date.
    enum class BarSeries : uint8_t { DDX, DDY, DDZ, CapitalLine, BSPoints };
    void requestLevel2DDX(std::string_view code, int32_t date, int32_t len);
    void requestLevel2DDY(std::string_view code, int32_t date, int32_t len);
    void requestLevel2DDZ(std::string_view code, int32_t date, int32_t len);
    void requestCapitalLine(std::string_view code, int32_t date, int32_t len);
    void requestMargLevel2DDX(int32_t date, int32_t len);
    void requestMargLevel2DDY(int32_t date, int32_t len);
    void requestMargLevel2DDZ(int32_t date, int32_t len);
    void requestMargCapitalLine(int32_t date, int32_t len);
    void resetBarSeriesRanges();

    // ---- Buy/sell points (DataEngine+BuySellPoints.cpp) ----
    void requestBSPoint(std::string_view code, int32_t date, int32_t len);
    void requestMargeBSPoint(int32_t date, int32_t len, int32_t type);
    const BarSeriesState& barSeries() const;
    void rememberBuySellAdvice(std::string advice);
    void forgetBarOverlays();

    // ---- Information-mine marks and ex-rights data (DataEngine+InfoMineAndExRights.cpp) ----
    void requestInfoMinTime(std::string_view code, int32_t time);
    void requestStockEXRight(std::string_view code, int8_t type, bool bChange);
    const MarkState& marks() const;
    void showUnadjustedPrices();
    void writeExRightsPrices();

    // ---- Security ticks and minute values (DataEngine+SecurityTicks.cpp) ----
    void requestSecurityMinTrade(std::string_view code, int32_t pos, int16_t num);
    void requestIncrementalMinTrade(std::string_view code, int32_t pos, int16_t num);
    void requestSecurityMinValue(std::string_view code, int16_t pos);
    void completeMinuteValues();
    const TickState& ticks() const;

    // ---- Service texts (DataEngine+ServiceTexts.cpp) ----
    void requestStockRelInfo(std::string_view code, int16_t type, int32_t idd);
    void requestStockRelInfoList(std::string_view code, int16_t type, int16_t wPos, int16_t wNum);
    void requestPopMsg(int32_t id);
    void requestPopBulletin(int32_t id);
    void requestPromptText();
    void requestScrollText();
    void requestHomePage(int value);
    void requestScrollWml();
    void requestUITextInfo(int16_t first, int16_t crcText, int kind);
    const ServiceTextState& serviceTexts() const;
    bool renewCommentaryList(bool trading);
    void noteCommentaryShown();
    void keepRiskNotice(std::string notice);

    // ---- The image advertisement (DataEngine+ImageAd.cpp) ----
    void requestImageAd();
    std::vector<uint8_t> takeAdvertisement();

    // ---- Login (DataEngine+Login.cpp) ----
    void requestUserL2Login(
        int32_t userId, std::string_view mobile, std::string_view username, std::string_view pws);
    void requestUserLevel();
    void requestLoginId(int first, std::string_view name);
    void requestPcUserLogiin(std::string_view username, std::string_view pws);
    const AccountState& account() const;

    // ---- Broker information, server time and keep-alive (DataEngine+StartupMessages.cpp) ----
    void requestDelegageInfo(int first, int cid);
    void requestServerTime();
    void requestHeartBeat();

    // ---- Registration and phone binding (DataEngine+Registration.cpp) ----
    void requestUserReg(std::string_view mobile);
    void requestValidReg(std::string_view mobile, int32_t code);
    bool requestMobilePhone(
        std::span<const std::string> numbers, int len, std::string_view username);

    // ---- Own stocks on the server and CRM services (DataEngine+OwnStockSync.cpp) ----
    void requestSelStockByUserName(
        uint8_t operation, std::string_view username, std::string_view userpwd);
    void requestSelStockByMobilePhone(uint8_t operation, int32_t userid, std::string_view mobileno);
    void requestCrmSelfStock(std::string_view user, std::string_view pws, uint8_t type,
        std::span<const std::string> codes, int32_t cint);
    void requestComPws(std::string_view text, int32_t type);
    void requestComService(std::string_view first, std::string_view second);

    // ---- What the user does with the account (DataEngine+AccountCommands.cpp) ----
    void awaitLogin();
    void giveUpLogin();
    void markLoggedOut();
    void endSession();
    void forgetAccount();
    void forgetBoundNumber();
    void forgetNumberBeingBound();
    void forgetUserId();
    void noteNumberBeingBound(std::string number);
    bool keepBoundNumber(std::string_view number);

    // ---- Settings kept in user.plist (DataEngine+Settings.cpp) ----
    void loadUserData();
    std::string setDeviceID();
    const SettingsState& settings() const;

    // ---- The settings screens' choices (DataEngine+SettingsCommands.cpp) ----
    bool switchStockPoolPopUps(int32_t pool1, int32_t pool2, int32_t newcomers);
    bool chooseMessageNote(int32_t mask);
    bool chooseHomePage(int32_t page);
    bool chooseF10Style(int32_t style);
    bool switchCommentaryPopUp(bool on);
    bool keepScreenAwake(bool awake);
    void chooseF10StyleAtPrompt(int32_t style);
    struct LoginSwitches;  // StoredLists/LoginSwitches.h
    void keepLoginSwitches(LoginSwitches switches);
    void noteInterfaceNoticeShown();
    void noteInterfaceNoticeAnswered();
    void chooseMainPageButtons(std::vector<std::string> names, std::vector<int32_t> tags);
    void keepListColumns(std::string_view list, const std::vector<ListColumnSetting>& columns);

    // ---- Lists and column settings kept in files (DataEngine+StoredLists.cpp) ----
    bool loadRankServerInfo();  // true when stored quote servers were found
    void saveRankServerInfo(const RefList<ServerInfo>& servers);
    void loadMainPageBtnList();
    void saveMainPageBtnList();
    void InitFieldSettings(bool reset);
    void setRankField(const PlistValue::Dict& dic);
    void setSelfSelField(const PlistValue::Dict& dic);
    void setHistoryField(const PlistValue::Dict& dic);
    static int16_t getFieldPropertyVal(
        const PlistValue::Array& names, const PlistValue::Array& dspArray);
    void addSelfSelStock(std::string_view code);
    void delSelfSelStock(std::string_view code);
    bool isExistSelStock(std::string_view code) const;
    void syncSelfStock();
    void addHistoryStock(std::string_view code);
    void delHistoryStock(std::string_view code);
    void removeFromSelfSelList(std::string_view code);
    void moveInSelfSelList(std::size_t from, std::size_t to);
    void clearSelfSelStocks();
    void clearHistoryStocks();
    void saveUserData();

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

    // ---- Network server list (DataEngine+Servers.cpp) ----
    bool InitSockServerList();
    void countServerFailure();
    static int getServerInfoIndex();
    int getHangQingServerInfoIndex() const;

    // ---- The server-list message (DataEngine+ServerList.cpp) ----
    void requestServerlist(int kind);

    // ---- Network status and tips (DataEngine+NetworkTips.cpp) ----
    bool checkNetworkStatus(int* networkType);
    void showNetWorkTip();
    void showNetworkAlert(const std::string& message);

    // ---- The network family's state and commands (DataEngine+Network.cpp) ----
    const NetworkState& network() const;
    void noteNetworkUnreachable();
    void countFailuresAfresh();
    void forgetRequestFailures();
    void reconnectOnNextRequest();
    void loginFirstOffered();
    void replaceQuoteServer(std::size_t index, Ref<ServerInfo> edited);

private:
    DataEngine();
    void init();
    void stopTimers();
    bool isStartingUp() const;
    void appendToGroup(uint8_t* packet, int length, const Ref<RequestData>& request);
    void queueAlone(uint8_t* packet, int length, const Ref<RequestData>& request);
    bool startNetworkThread();
    void networkFailure(int code);
    void scheduleStartupRetry();
    void cancelStartupRetry();
    void dropUnsentRequests();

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
    void dropUnfinishedAnswer();
    void procResponse(const uint8_t* data, int length);
    void rebuildTenLevelBook();
    void networkTipClosed();
    std::function<void()> tipClosedAnswer();

    // The request machinery: time-outs, pending entries, queue, receive buffer, group, tag byte.
    TimerRef timeout;
    TimerRef startupRetry;
    RefList<RequestData> requestObserver;
    RefList<DataBlock> requestQueue;
    std::vector<uint8_t> _rcvdBytes;
    TimerRef timerListening;
    bool isgrouppack = false, firstgrouppack = false, cancelgrouppack = false,
         addHeartBeatPack = false;
    Ref<DataBlock> groupdata;
    std::vector<int32_t> attachRequestList;
    uint8_t ctag__ = 123;  // low 6 bits a generation number, high 2 bits the request kind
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
    friend class Level2Family;
    friend class SecurityFamily;
    friend class OrderBookFamily;
    friend class ImportantIndexFamily;
    friend class TickFamily;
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
    friend class AccountFamily;
    friend class SettingsFamily;
    friend class NetworkFamily;
};
