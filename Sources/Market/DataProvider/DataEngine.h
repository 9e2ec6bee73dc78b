#pragma once

#include "Foundation/PlistValue.h"
#include "Foundation/RunLoop.h"
#include "Foundation/FixedText.h"
#include "Market/DataProvider/EngineAlert.h"
#include "Market/DataProvider/KLineItem.h"
#include "Market/DataProvider/ListPaging.h"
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
// Answer records.
class Stkdynamic;
class StkMinute;
class BuySellData;
class UpDownInfo;
class ZDJSItem;
class StockList;
class IndexItem;
class SecurityStatic;
class SecurityDynamic;
class SecurityMinData;
class SecurityMinDataItem;
class SecurityMinVal;
class ImportantaIndexListItem;
// Message families, held privately; readers get their state through const accessors.
class ExchangeRateFamily;
struct ExchangeRateState;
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
struct QueryState;
class QuoteListFamily;
struct QuoteListState;
class IndexAnalysisFamily;
struct IndexAnalysisState;
class AttentionFamily;
struct AttentionState;
class FuturesProductFamily;
struct FuturesProductState;
struct FuturesCategoryChoice;
class StockPoolFamily;
struct StockPoolState;
class FundFamily;
struct FundState;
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
//
// The header reads family by family, in the order of the implementation files
// (<Family>/DataEngine+<...>.cpp): each section declares the family's requests, a const reader
// of its state named after the family and the named commands screens change it with, so a screen
// reads `engine.quoteLists().list.wPos` or `engine.security().stk_minute` and cannot assign
// them. The family's state, parsers and route rows live in its folder. The fields keep their
// names.
// The request queue, tag byte, sweep timer, receive buffer and pending entries are the engine's
// own and private, and so are the steps that work them: intake and dispatch, the timers' and
// notifications' handlers, the start-up loaders and the request builders the requests share.
class DataEngine {
public:
    template <typename T> using Ref = std::shared_ptr<T>;
    template <typename T> using RefList = std::vector<std::shared_ptr<T>>;

    // ---- Creation, start-up and teardown (DataEngine.cpp) ----
    // The engine, created on first use.
    static DataEngine& Instance();
    // Tears the engine down (saving the user's lists and stopping its timers); the next
    // Instance() builds a fresh one. Used when the application terminates, and by tests.
    static void destroyInstance();
    static bool hasInstance();

    ~DataEngine();
    DataEngine(const DataEngine&) = delete;
    DataEngine& operator=(const DataEngine&) = delete;

    // Work the engine schedules on the run loop targets this token, so none of it outlives
    // the engine.
    std::weak_ptr<const void> lifetime() const { return lifetime_.weak(); }

    // The receivers every answer and refresh tick is announced to.
    std::unique_ptr<DataEngineObserver> observer;
    StartupDelegate* startupDelegate = nullptr;  // not owned; the application delegate
    // Shows the engine's alerts; not owned. Without one an alert is only logged.
    EngineAlertPresenter* alertPresenter = nullptr;
    void raiseAlert(EngineAlert alert);

    // Identity and start-up state.
    const StartupState& startup() const;
    // After this many start-up rounds that went unanswered the start-up gives up.
    static constexpr int32_t kMaxStartupResends = 6;
    // The quote servers are usable: the scheduling phase is over.
    void leaveSchedulingPhase();

    // ---- Wire framing (DataEngine+Framing.cpp) ----
    // Request headers, tag bytes and length-prefixed strings. The operations that touch no engine
    // state are static, so parsers and tools use them without an engine.
    // Writes the 7-byte request header at buf: untagged, attributes 0.
    static void setHeader(uint8_t* buf, uint16_t dataType, uint16_t length);
    // Puts the request kind (0 to 3) into the tag byte, keeping its generation; type is not used.
    void builderTag(int kind, int type);
    // Advances the generation of the tag byte with kind 0 and returns the new tag byte.
    uint8_t builderSpecTag();
    // The tag byte the next request goes out with (its answer carries the same): the generation
    // in the low 6 bits, the request kind in the high 2.
    uint8_t currentTag() const { return ctag__; }
    // Writes a wire string into buf and returns the bytes it takes (length + 2); a buf without
    // storage ({}) only measures. -1, with nothing written, when it does not fit buf or its
    // length does not fit 16 bits.
    [[nodiscard]] static int writeString(std::string_view text, std::span<uint8_t> buf);
    // Copies the wire string at the start of src (which runs to the end of the answer) into buf,
    // ended with a zero, and returns the bytes it took (length + 2). -1, logged and with buf
    // untouched, when its length is negative, runs past src or does not fit buf.
    [[nodiscard]] static int readStringtoBuffer(std::span<const uint8_t> src, std::span<char> buf);
    // Splits "address:port" at its last colon; each part is cut to its buffer and ended with a
    // zero. Without a colon the address buffer is left as it is and the whole text is the port.
    static void readStringAddress(
        std::string_view text, std::span<char> address, std::span<char> port);

    // Message families. A request... method builds one packet and hands it to sendRequest. A
    // parse... method reads an answer body into new records and replaces the held ones only when
    // the whole answer was read; false, logged and with the held records unchanged, for a short,
    // oversized or garbled answer.

    // ---- Minute trend (DataEngine+Minute.cpp) ----
    // Asks for the whole minute trend (dropping the held one) or for what changed since the
    // points held, sent only while a static record and a trend are held.
    void requestMinute(std::string_view code);
    void requestMargMinute();
    // Fills the gaps of the held trend in place as its chart draws it (a price or average of 0
    // takes the one before it, the first the previous close; a cumulative volume of 0 the one
    // before it) and writes each point's own minute volume `xs`. Running it again changes
    // nothing; nothing without a trend.
    void completeMinuteTrend();

    // ---- Dynamic quote (DataEngine+DynamicQuote.cpp) ----
    void requestDynamic(std::string_view code);

    // ---- Security data (DataEngine+SecurityData.cpp) ----
    // The static request also starts a new tag generation (see builderSpecTag).
    void requestSecuritySData(std::string_view code);
    void requestSecurityDData(std::string_view code);
    // The current security as securitystaticlist describes it, with the values a record is
    // formatted with while none is held.
    int getSecurityType() const;                 // 1 without a static record
    int getSecurityBit() const;                  // decimal digits; 2 without
    PriceFormat getSecurityPriceFormat() const;  // the type's price width and the digits
    int getSecurityVolUnit() const;              // shares per trading unit; 100 without
    int getSecurityLastClose() const;            // 0 without
    int getSecurityYPosition() const;            // 0 without
    int getSecurityYSettlement() const;          // previous settlement; 0 without

    // The current security: what the screens opened, its static and dynamic records, its quote
    // and its minute trend.
    const SecurityState& security() const;

    // ---- Opening a security (Quote/DataEngine+OpeningSecurity.cpp) ----
    // The lists a security is opened from; its chart screens walk through the list of origin.
    enum class SecurityOriginList : int32_t {
        Market = 0,
        IndexContribution = 1,
        Sector = 2,
        OwnStocks = 4,
        RecentlyViewed = 5,
        Products = 8,
        HomeOwnStocks = 9,
    };
    // A security's list of origin and its row there. Without a row the row held for that list
    // stays; the product list holds its row itself (futures.curIndex).
    struct SecurityOrigin {
        SecurityOriginList list = SecurityOriginList::Market;
        std::optional<int32_t> row = std::nullopt;
    };
    // A stock or index a screen opens, and the list it came from when the screen knows.
    struct SecurityOpening {
        std::string_view code, name;
        int32_t type = 0;
        std::optional<SecurityOrigin> origin = std::nullopt;
    };
    // Makes it the current security (code, name and type) and the code last opened.
    void openSecurity(const SecurityOpening& opening);
    // A futures contract is to be shown: it becomes the code last opened.
    void openFuturesContract(std::string_view code);
    // The current security came from this list.
    void setSecurityOrigin(SecurityOrigin origin);
    // The walk through the list of origin reached this row of it.
    void moveToOriginRow(int32_t row);
    // No code is waiting to be shown any more (the chart screen was reset).
    void forgetOpenedCode();
    // What a screen shows of the current security, dropped so that the next one it shows does
    // not start from the last one's.
    enum class ShownRecord {
        SecurityStatic,    // security().securitystaticlist
        SecurityDynamic,   // security().securitydynamiclist
        Quote,             // security().stk_dynamic
        MinuteTrend,       // security().stk_minute
        OrderBook,         // orderBook().buyselldata
        MarketBreadth,     // orderBook().updowninfo
        ImportantIndexes,  // importantIndexes().importantIndexList
        UpDownCounts,      // importantIndexes().adjsItemList
        TickPagePosition,  // ticks().securitymindatalist
        TickPage,          // ticks().pricevolumeList and its count
        TickWindow,        // ticks().mintradelistex
        MinuteValues,      // ticks().securityminvallist
    };
    void forgetShown(std::initializer_list<ShownRecord> records);

    // ---- K-lines (DataEngine+KLine.cpp) ----
    // A full K-line request drops the held bars and names the security and cycle they will be
    // of. The incremental ones ask for the bars before the oldest held one (mode 0) or for the
    // newest (any other mode), only while bars of the current security are held; the futures
    // charts send the same request.
    void requestKline(std::string_view code, int8_t type, int32_t enddate, int32_t num);
    void requestMargKline(int32_t mode, int32_t num);
    void requestFuturesMargKLine(int32_t mode, int32_t num);
    // Whether bars of this security and cycle are held: only those can take the newest bars,
    // and a chart of anything else asks for the whole set.
    bool holdsKlineOf(std::string_view code, int32_t cycle) const;
    // Whether a minute bar at curDate starts a new bar of the cycle after the bar at prevDate.
    static bool generateNewKline(int32_t cycle, int32_t prevDate, int32_t curDate);

    // ---- Indicators over the bars (DataEngine+KLineReset.cpp) ----
    // Indicator calculators over stk_kline, and the reset before another security is shown.
    void _calcKTech(int32_t cycle);
    void clearKlineData();

    // The bars of the current security and the indicators computed over them.
    const KLineState& kline() const;
    // Drops the bars and the calculators only a chart reads; the others are replaced by the
    // next rebuild, and nothing reads them without bars.
    void forgetShownBars();

    // ---- Order book, market breadth and index bar (DataEngine+OrderBook.cpp) ----
    void requestBuySell(std::string_view code);
    void requestUpDown(std::string_view code);
    void requestIndex();
    const OrderBookState& orderBook() const;

    // ---- Code and security queries (DataEngine+Queries.cpp) ----
    void requestKeyQuery(std::string_view key);
    void requestSecurityQuery(std::string_view text);
    const QueryState& queries() const;
    // The user left the search: the securities found are forgotten.
    void forgetSecurityQuery();

    // ---- Quote lists and rankings: requests (DataEngine+QuoteLists.cpp) ----
    // One page of a market list, ranking or sector's members (list ids 0 to 200 but 106 and
    // 107, and a sector's id above 200) in one packet; the own-stock (107) and recently viewed
    // (106) lists carry the held codes themselves, 50 to a packet from Pos, and more than one
    // packet go out as one group (inside the caller's group when one is open). A code that does
    // not fit its packet is left out.
    void requestStockList(uint16_t list, uint16_t field, uint16_t typeId, uint8_t direction,
        uint16_t pos, uint16_t num);
    // Rows of the own-stock (107) or recently viewed (any other list) codes from pos, at most
    // num of them, without touching the list parameters.
    void requestSelfStockList(uint16_t list, uint16_t pos, uint16_t field, uint16_t num);

    // The market lists, a sector's members and the own-stock and recently viewed rows, read by
    // the list answers (QuoteListFamily, DataEngine+QuoteListAnswers.cpp).
    const QuoteListState& quoteLists() const;
    // The user left a list screen: its rows are forgotten. The own-list rows are those of the
    // own stocks (list 107) or of the recently viewed codes (any other list).
    void forgetMarketList();
    // The market list counts its rows afresh: no total is known until its next answer.
    void countMarketListAfresh();
    void forgetOwnListRows(uint16_t list);
    // The own-list rows put in the order the screen sorts them by.
    void orderOwnListRows(uint16_t list, RefList<StockList> rows);
    // The user opened the sector of a row of the market list: its member list starts empty and
    // leads with that row. The sector's name titles the member list.
    void openSectorOfRow(int32_t row);
    void nameShownSector(std::string name);
    void forgetSectorMembers();
    // Where the next own-stock name list goes: to the home page's own stocks or to the editor.
    void ownStockNamesForHomePage();
    void ownStockNamesForEditor();

    // ---- Important indexes and up/down counts (DataEngine+ImportantIndexes.cpp) ----
    // The important indexes from a position (importantIndexList, iptIndexlistCount), and the
    // up/down count series of an index (adjsItemList): wPos 0 asks for the whole series, any
    // other value (the number of minute points held) for the values from there on.
    void requestImportantIndex(uint16_t pos, uint16_t num);
    void requestZDJSData(std::string_view code, int16_t wPos);
    const ImportantIndexState& importantIndexes() const;

    // ---- Level-2 books, order queues and money flow (DataEngine+Level2Book.cpp) ----
    // The ten-level book (its outer levels go into the book the order-book answer built), the
    // order queues and the money-flow summary.
    void requestLevel2BuySellInfo(std::string_view code);
    void requestDelegateQueue(std::string_view code, int32_t tag);
    void requestCapitalInfo(std::string_view code);

    // ---- Level-2 minute series (DataEngine+Level2Minute.cpp) ----
    // Minute series of the day. The incremental requests ask from the last point held; the
    // incremental answer's first point rewrites that point and the others are appended.
    void requestLevel2MinDDX(std::string_view code);
    void requestMargLevel2MinDDX();
    void requestLevel2MinDiffer(std::string_view code);
    void requestMargLevel2MinDiffer();
    void requestLevel2BuySellVol(std::string_view code);
    void requestMargLevel2BuySellVol();

    // ---- Trade-size distribution (DataEngine+TradeSize.cpp) ----
    // Trade-size distribution with the large trades, and the shares alone.
    void requestLevel2Scatter(std::string_view code, int32_t pos, int32_t len);
    void requestStockScatter(std::string_view code);

    // The Level-2 records of the current stock.
    const Level2State& level2() const;
    // What the Level-2 panels showed, forgotten when they are cleared for another stock: the
    // minute series, the outer levels of the ten-level book, the money-flow summary and the
    // two trade-size distributions. The order queues only stop showing (their count of queues
    // goes to 0) until the next answer.
    void forgetLevel2MinuteSeries();
    void forgetTenLevelBook();
    void forgetOrderQueues();
    void forgetCapitalInfo();
    void forgetLevel2Scatter();
    void forgetStockScatter();

    // ---- Day series kept in the bars (DataEngine+Level2Day.cpp) ----
    // The series kept in the day bars by date.
    enum class BarSeries : uint8_t { DDX, DDY, DDZ, CapitalLine, BSPoints };
    // Day series: date is the last day wanted (0 the latest), len the number of days. The full
    // requests name the security; the incremental ones ask for that of the bars held.
    void requestLevel2DDX(std::string_view code, int32_t date, int32_t len);
    void requestLevel2DDY(std::string_view code, int32_t date, int32_t len);
    void requestLevel2DDZ(std::string_view code, int32_t date, int32_t len);
    void requestCapitalLine(std::string_view code, int32_t date, int32_t len);
    void requestMargLevel2DDX(int32_t date, int32_t len);
    void requestMargLevel2DDY(int32_t date, int32_t len);
    void requestMargLevel2DDZ(int32_t date, int32_t len);
    void requestMargCapitalLine(int32_t date, int32_t len);
    // Sets the ranges of the day series and the buy/sell points to nothing filled.
    void resetBarSeriesRanges();

    // ---- Buy/sell points (DataEngine+BuySellPoints.cpp) ----
    // Buy/sell points of the bars up to a date (0: the newest bars); the incremental request
    // asks around a held bar's date for older (type 0) or newer bars. The entries of an answer
    // end on the bar of the date asked for.
    void requestBSPoint(std::string_view code, int32_t date, int32_t len);
    void requestMargeBSPoint(int32_t date, int32_t len, int32_t type);

    // The date ranges of the bars each series has filled, and the code each was last asked for.
    const BarSeriesState& barSeries() const;
    // The advice of the buy/sell point the chart shows, kept until a bar with other advice is
    // shown or the chart is cleared.
    void rememberBuySellAdvice(std::string advice);
    // Forgets what the chart laid over its bars: the ex-rights records, the buy/sell advice
    // shown, the ranges of the day series and the date of the last buy/sell-point request.
    void forgetBarOverlays();

    // ---- Index contribution and large orders (DataEngine+IndexAnalysis.cpp) ----
    // Index contribution and index large orders of the market of an index code.
    void requestIndexGX(std::string_view code, char type, int16_t pos, int16_t len);
    void requestIndexBigInfo(std::string_view code, int32_t pos, int32_t len);
    const IndexAnalysisState& indexAnalysis() const;
    // The large-order list was left: its trades are forgotten.
    void forgetIndexLargeOrders();

    // ---- Information-mine marks and ex-rights data (DataEngine+InfoMineAndExRights.cpp) ----
    // time is the mark already held (infoMineTime), so the server learns which one the client
    // knows.
    void requestInfoMinTime(std::string_view code, int32_t time);
    // Records for forward (type 0) or backward (1) adjustment; with bChange the type becomes the
    // ex-rights mode stockERType at once, before the answer arrives.
    void requestStockEXRight(std::string_view code, int8_t type, bool bChange);

    // The information-mine time mark, and the ex-rights records with the mode they apply in.
    const MarkState& marks() const;
    // The chart shows raw prices until the user picks an adjustment again.
    void showUnadjustedPrices();
    // Writes the ex-rights prices of every held bar from its raw prices under the records and
    // mode held; the indicators read them all, those of bars scrolled out of sight too.
    void writeExRightsPrices();

    // ---- Attention trends (DataEngine+AttentionTrends.cpp) ----
    // The attention trends of a stock and of its sector over Num dates; the incremental form
    // (isMarge) asks for the newest date alone, with request kind 1.
    void requestAttentionTrendStock(std::string_view code, uint16_t Num, bool isMarge);
    void requestAttentionTrendPlate(std::string_view code, uint16_t Num, bool isMarge);
    const AttentionState& attention() const;
    // The attention charts were left: the trends of the stock, of its sector (with the sector's
    // name), or both lists, are forgotten.
    void forgetStockAttention();
    void forgetSectorAttention();
    void forgetAttentionTrends();

    // ---- Futures products (DataEngine+FuturesProducts.cpp) ----
    // The category tree (2937) and one page of a product class (2938), each answer replacing
    // what is held. A category answer is taken whole or not at all: a row cut short or a name
    // that is not UTF-8 drops it, so the five arrays of dicProductCategory stay parallel.
    void requestProductCategory();
    // Keeps the class, sort and page in pdt; the wire carries the class id's low 16 bits and the
    // sort id's low 8.
    void requestProductList(
        uint32_t classId, uint16_t typeId, int8_t direction, int16_t pos, int16_t num);
    const FuturesProductState& futuresProducts() const;
    // The futures markets the category tree names, as the home screen lists them.
    void setFuturesMarkets(std::vector<std::string> markets);
    // The user chose a futures market, then one of its categories (whose third level, when it
    // has one, the category picker offers), and named the category shown.
    void chooseFuturesMarket(std::string market);
    void chooseProductCategory(FuturesCategoryChoice choice);
    void nameProductCategory(std::string name);
    // The contract shown: opened from a row of the product list, which the chart's walk steps
    // from, or by its code alone.
    void openProductOfRow(int32_t row, std::string code);
    void chooseFuturesContract(std::string code);
    // The futures chart walked to another row of the product list.
    void stepToProductRow(int32_t row);
    // The product list was left: its rows are forgotten.
    void forgetProducts();

    // ---- Security ticks and minute values (DataEngine+SecurityTicks.cpp) ----
    // Ticks: kind 0 asks for a page that replaces pricevolumeList; kind 1 feeds the window of
    // at most 20 ticks, latest first, in mintradelistex (position -1 empties it at once).
    void requestSecurityMinTrade(std::string_view code, int32_t pos, int16_t num);
    void requestIncrementalMinTrade(std::string_view code, int32_t pos, int16_t num);
    // Minute values from a position (0: the whole day, request kind 0; else kind 1). They may
    // come compressed; the dispatch expands them before they are read.
    void requestSecurityMinValue(std::string_view code, int16_t pos);
    // The same for the held minute values (a leading price or average of 0 stays 0).
    void completeMinuteValues();
    // The ticks and minute values of the current security.
    const TickState& ticks() const;

    struct FuturesState {
        std::string securityMinuteTitle;
    };
    FuturesState futures;

    // ---- Open-fund and money-fund lists (DataEngine+OpenFundLists.cpp) ----
    // One page of the open-fund or money-fund list; its parameters are kept for the list's
    // paging (stockfund and moneyfund).
    void requestOpenFundList(int typeId, int direction, int pos, int num);
    void requestOpenFundMoneyList(int typeId, int direction, int pos, int num);
    // The fund lists were left: their rows are forgotten.
    void forgetOpenFunds();
    void forgetMoneyFunds();

    // ---- The pages of one fund (DataEngine+OpenFundPages.cpp) ----
    // Each asked for by the fund's code (at most 98 bytes).
    void requestOpenFundInfo(std::string_view code);
    void requestOpenFundTrend(std::string_view code);
    void requestOpenFundHolderStock(std::string_view code);
    void requestOpenFundShares(std::string_view code);
    void requestOpenFundStruct(std::string_view code);
    void requestOpenFundDetail(std::string_view code);
    void requestOpenNewsList(std::string_view code);
    void requestOpenNewsCentent(int32_t newsId);
    const FundState& funds() const;
    // The user opened the fund of a row of the open-fund list; the chart's walk steps from there.
    void openFundOfRow(int32_t row, std::string code, std::string name);
    // A fund's screen was left: its chart (the fund's record and value trend), its holdings,
    // shares, holder structure and overview, its overview alone, or its news list are forgotten.
    void forgetFundChart();
    void forgetFundPages();
    void forgetFundOverview();
    void forgetFundNews();

    // ---- Exchange rates (ExchangeRates/DataEngine+ExchangeRates.cpp) ----
    // The renminbi exchange rates, with their date.
    void requestRMBRate();
    const ExchangeRateState& rmbRates() const;

    // ---- Stock pools and SMS alerts (DataEngine+StockPools.cpp) ----
    // Texts are cut after a whole character to 99 bytes (255 in the newer-stock notice).
    // The pools and sub-pools into dicStockPoolList, as parallel lists of texts.
    void requestSPoolConfig();
    // One page of a pool (spl) and one page of the pools each security belongs to (splp), with
    // minute or K-line points when minuteorkline is 1. Pool id, position and count go as 16 bits.
    void requestSPoolStockList(int poolId, int pos, int num);
    void requestSPoolList(int poolId, int pos, int num, int minuteorkline, int kline);
    // The newest entry since the status id given; its own status id is kept (spNewerStatusId,
    // and spNewerId in user.plist) for the next request.
    void requestSPoolNewer(int32_t statusId);
    // Asks the server to apply an SMS alert mask. Its answer shows the user the result (see
    // StockPoolFamily::parseSPoolMessageNote).
    void requestSPoolMessageNote(int32_t choice);
    // Asks for the newest pool entry while the pool alert (nSuperSPool1) is switched on.
    void refreshStockPoolAlert();
    const StockPoolState& stockPools() const;
    // The SMS alert mask the settings screen starts editing from.
    void editSmsAlertMask(int32_t mask);

    // ---- Service texts (DataEngine+ServiceTexts.cpp) ----
    // Their parsers are the family's (ServiceTexts/ServiceTextFamily.h).
    // The commentary item of a code: type 0 or 1, sent as that request kind; any other type is
    // not sent.
    void requestStockRelInfo(std::string_view code, int16_t type, int32_t idd);
    // A page of commentary items from wPos. Type 0 or 1 is sent as that request kind, any
    // other with the kind the previous request left.
    void requestStockRelInfoList(std::string_view code, int16_t type, int16_t wPos, int16_t wNum);
    void requestPopMsg(int32_t id);
    void requestPopBulletin(int32_t id);
    void requestPromptText();
    void requestScrollText();
    void requestHomePage(int value);
    void requestScrollWml();
    void requestUITextInfo(int16_t first, int16_t crcText, int kind);
    // The texts held (ServiceTexts/ServiceTextState.h).
    const ServiceTextState& serviceTexts() const;
    // The commentary list held is kept while the market's state (trading or not) is the one it
    // was asked in; otherwise it is emptied, to be asked for from its start. True when emptied.
    bool renewCommentaryList(bool trading);
    // The newest commentary item was shown: it does not pop up again.
    void noteCommentaryShown();
    // The risk notice of the interface text, kept for the screens that show it again.
    void keepRiskNotice(std::string notice);

    // ---- The image advertisement (DataEngine+ImageAd.cpp) ----
    void requestImageAd();
    // Hands the advertisement's picture to the view that shows it; the engine keeps no copy.
    std::vector<uint8_t> takeAdvertisement();

    // ---- Login (DataEngine+Login.cpp) ----
    // The account families refuse a request whose fields do not fit its body: logged, nothing
    // sent. Phone numbers and passwords never reach the log. Their parsers are the family's
    // (Account/AccountFamily.h).
    // Login: user name and password given with the request are kept in reg_username and
    // reg_userpws.
    void requestUserL2Login(
        int32_t userId, std::string_view mobile, std::string_view username, std::string_view pws);
    void requestUserLevel();
    void requestLoginId(int first, std::string_view name);
    void requestPcUserLogiin(std::string_view username, std::string_view pws);
    // The account held (Account/AccountState.h).
    const AccountState& account() const;

    // ---- Broker information, server time and keep-alive (DataEngine+StartupMessages.cpp) ----
    void requestDelegageInfo(int first, int cid);
    void requestServerTime();
    // Keeps the login's session alive; sent only once a login answer is held.
    void requestHeartBeat();

    // ---- Registration and phone binding (DataEngine+Registration.cpp) ----
    // Registration (2903): the server texts a verification code to the number.
    void requestUserReg(std::string_view mobile);
    // Verification (2904) of the code texted to the number being bound; a number that cannot be
    // kept in reg_mobilephone is refused.
    void requestValidReg(std::string_view mobile, int32_t code);
    // Recommendation (2908) of the client to friends: the first len numbers (at most those
    // given). False, with nothing sent, when they do not fit one request.
    bool requestMobilePhone(
        std::span<const std::string> numbers, int len, std::string_view username);

    // ---- Own stocks on the server and CRM services (DataEngine+OwnStockSync.cpp) ----
    // Own stocks kept on the server under the account (2912) or the user id and bound number
    // (2911). Operation 0 downloads, 1 uploads the first 100 own stocks, 2 synchronises; it is
    // also the request kind, which the answer echoes as type.
    void requestSelStockByUserName(
        uint8_t operation, std::string_view username, std::string_view userpwd);
    void requestSelStockByMobilePhone(uint8_t operation, int32_t userid, std::string_view mobileno);
    // CRM services, sent with the tag byte as it is: the own-stock exchange (1902; cint is kept
    // in SEND1902COUNT), the communication password (1904; type is kept in commpwstype) and the
    // service contact (1903).
    void requestCrmSelfStock(std::string_view user, std::string_view pws, uint8_t type,
        std::span<const std::string> codes, int32_t cint);
    void requestComPws(std::string_view text, int32_t type);
    void requestComService(std::string_view first, std::string_view second);

    // ---- What the user does with the account (DataEngine+AccountCommands.cpp) ----
    // The state of the login awaited: a login the user typed (its answer is taken), one given up
    // after waiting too long (its late answer is dropped), or none, before a login the client
    // sends by itself.
    void awaitLogin();
    void giveUpLogin();
    void markLoggedOut();
    // Ends the session: requests no longer carry its id.
    void endSession();
    // Forgets the user name and password held (what user.plist keeps is the caller's).
    void forgetAccount();
    // Forgets the bound number, the number being bound, and the user id a binding gave.
    void forgetBoundNumber();
    void forgetNumberBeingBound();
    void forgetUserId();
    // The number the user asks to bind; its verification binds it.
    void noteNumberBeingBound(std::string number);
    // The number bound to the account; one that does not fit its field is refused (false).
    bool keepBoundNumber(std::string_view number);

    // ---- Settings kept in user.plist (DataEngine+Settings.cpp) ----
    void loadUserData();
    // The device id kept in user.plist, made and stored when there is none yet.
    std::string setDeviceID();
    // The settings held (StoredLists/SettingsState.h).
    const SettingsState& settings() const;

    // ---- The settings screens' choices (DataEngine+SettingsCommands.cpp) ----
    // Each choice is applied and stored in user.plist at once; when that file cannot be read
    // nothing changes (false), and a failed write is logged.
    // The pop-up switch of each stock pool (0 or 1).
    bool switchStockPoolPopUps(int32_t pool1, int32_t pool2, int32_t newcomers);
    // The SMS alert mask to ask the server for (bit i for pool i).
    bool chooseMessageNote(int32_t mask);
    // The page the application opens on (0 share list, 1 national indexes, 2 global indexes,
    // 3 home, 4 news).
    bool chooseHomePage(int32_t page);
    // The F10 pages shown: 0 traditional, 1 charts.
    bool chooseF10Style(int32_t style);
    bool switchCommentaryPopUp(bool on);
    // Whether the device's idle lock stays off while the application runs.
    bool keepScreenAwake(bool awake);
    // The F10 style chosen at its prompt, which then is not shown again: kept for the run even
    // when user.plist cannot be read or written.
    void chooseF10StyleAtPrompt(int32_t style);
    // The login screen's switches, stored when user.plist exists; with the user name not kept,
    // no password stays in it.
    struct LoginSwitches {
        bool saveUserName = true;
        bool autoLogin = true;
    };
    void keepLoginSwitches(LoginSwitches switches);
    // The interface notice was shown, and then answered (the bulletin alert waits for that).
    void noteInterfaceNoticeShown();
    void noteInterfaceNoticeAnswered();
    // The home buttons as the user arranged them; saveMainPageBtnList stores them.
    void chooseMainPageButtons(std::vector<std::string> names, std::vector<int32_t> tags);
    // The columns of one list ("rank", "sel" or "history") as the user set them up: the list's
    // column mask follows, and the column settings are stored.
    void keepListColumns(std::string_view list, const std::vector<ListColumnSetting>& columns);

    // ---- Lists and column settings kept in files (DataEngine+StoredLists.cpp) ----
    bool loadRankServerInfo();  // true when stored quote servers were found
    void saveRankServerInfo(const RefList<ServerInfo>& servers);
    void loadMainPageBtnList();
    void saveMainPageBtnList();
    void InitFieldSettings(bool reset);
    // The column masks the quote-list requests send, from the column settings of one list.
    void setRankField(const PlistValue::Dict& dic);
    void setSelfSelField(const PlistValue::Dict& dic);
    void setHistoryField(const PlistValue::Dict& dic);
    static int16_t getFieldPropertyVal(
        const PlistValue::Array& names, const PlistValue::Array& dspArray);
    // Own-stock list changes; receivers hear the outcome through responseSelfSelOperation.
    void addSelfSelStock(std::string_view code);
    void delSelfSelStock(std::string_view code);
    bool isExistSelStock(std::string_view code) const;
    // Merges the server's own stocks (selfselstocklisttmp) after the local ones.
    void syncSelfStock();
    void addHistoryStock(std::string_view code);
    void delHistoryStock(std::string_view code);
    // The own-stock editing screen's edits, which it shows itself, so receivers hear nothing:
    // a code taken out, and the code at one place moved to another (places past the end are
    // refused).
    void removeFromSelfSelList(std::string_view code);
    void moveInSelfSelList(std::size_t from, std::size_t to);
    // Empties the own-stock and the recently viewed list; their files follow at saveUserData.
    void clearSelfSelStocks();
    void clearHistoryStocks();
    void saveUserData();

    // ---- Refresh timers (DataEngine+Timers.cpp) ----
    // The seven refresh timers; their ticks reach every receiver through responseUpdate.
    void InitTimer();
    // Stops the seven refresh timers and the sweep of unanswered requests.
    void InvalidTimer();
    void changeTimertime(const TimerRef& timer, float time);

    // Screens tell the timers apart by identity; the intervals are in seconds.
    const TimerState& timers() const;

    // ---- Request sending (DataEngine+Sending.cpp) ----
    // Sends one built request (header and body, length bytes): stamps its tag byte, records it
    // as pending and appends it to the open group, or queues it alone and starts sending. A lone
    // index-bar request goes with the server-time packet and, when logged in, the session packet
    // in front.
    void sendRequest(uint8_t* packet, int length);
    // Standard requests that ride along with a screen's next batch (attachRequest).
    void addRequestPackage(int32_t packageId);
    void attachRequest();
    void requestPackageByID(int32_t packageId);
    void removeAllAttachPackage();

    // ---- Request queue, time-outs and start-up resends (DataEngine+Queue.cpp) ----
    // Pending requests: at most one per message type, with the time it was last sent. Adding
    // returns false (and renews the time) when its type was already pending.
    bool addRequestObserver(const Ref<RequestData>& request);
    // Whether a request of the type awaits its answer.
    bool isRequestPending(int32_t type) const;
    // How long a request awaits its answer before the sweep gives it up.
    static constexpr double kPendingLifetime = 17;
    // Removes the pending entries of a type; -1 sweeps out those that have waited too long.
    void clearRequestObserver(int32_t type);
    // Drops every packet not yet sent and forgets every pending request; the flag is not used.
    void clearRequestQueue(bool flag);
    // Sets the application's start-up step (the screens are built: 2).
    void setProgressBarValue(int32_t value);

    // ---- Network server list (DataEngine+Servers.cpp) ----
    // Network server list from the stored quote servers, skipping any that cannot be used; false
    // when none could, and the scheduling servers took over (fallBackToSchedulingServers).
    bool InitSockServerList();
    // Counts a connection failure of the server in use; when none is left, the list is rebuilt
    // from the scheduling servers and the engine returns to the scheduling phase.
    void countServerFailure();
    // A random index into the four scheduling servers (0 to 3), and into the stored quote
    // servers (-1 when none is stored).
    static int getServerInfoIndex();
    int getHangQingServerInfoIndex() const;

    // ---- The server-list message (DataEngine+ServerList.cpp) ----
    void requestServerlist(int kind);

    // ---- Network status and tips (DataEngine+NetworkTips.cpp) ----
    bool checkNetworkStatus(int* networkType);
    void showNetWorkTip();
    void showNetworkAlert(const std::string& message);

    // ---- The network family's state and commands (DataEngine+Network.cpp) ----
    // The server in use and the server lists, the failures counted against them, whether
    // requests are in flight, and the texts of the server-list answer.
    const NetworkState& network() const;
    // The network cannot be reached: the network tip names that.
    void noteNetworkUnreachable();
    // The application became active: connection failures and unanswered start-up rounds are
    // counted afresh, and the network tip comes after the first failure again.
    void countFailuresAfresh();
    // The connection failures counted so far are forgotten.
    void forgetRequestFailures();
    // The next request opens a new connection.
    void reconnectOnNextRequest();
    // The login screen the server-list answer asked to be offered first was offered.
    void loginFirstOffered();
    // The stored quote server at the index is replaced by the edited one, placed at the end of
    // the stored list, which is saved; the connection in use is not touched.
    void replaceQuoteServer(std::size_t index, Ref<ServerInfo> edited);

private:
    DataEngine();
    void init();
    void stopTimers();
    // Request sending, queue and dispatch: internal steps
    bool isStartingUp() const;
    void appendToGroup(uint8_t* packet, int length, const Ref<RequestData>& request);
    void queueAlone(uint8_t* packet, int length, const Ref<RequestData>& request);
    bool startNetworkThread();
    void networkFailure(int code);
    // The start-up data asked for again a moment after a failure, unless that is already due.
    void scheduleStartupRetry();
    void cancelStartupRetry();
    // Drops what waits in the request queue and the send ring.
    void dropUnsentRequests();

    // The engine's own steps; tests reach them through EngineInternals, the engine's file-local
    // helpers through EngineSteps.
    friend struct EngineSteps;
    // Start-up: the user's settings and stored lists, and the network server list.
    void InitUserInfo();
    void InitMainPageIconList();
    // The own-stock and recently viewed lists and the stored advertisement, read as the engine
    // starts (loadUserData reads them before the user settings).
    void loadStockLists();
    void InitSockMangeServerList();  // network server list from the scheduling servers
    // The scheduling servers replace the network server list and the scheduling phase begins.
    void fallBackToSchedulingServers();
    // A stored file could not be saved: the first time in the run the user is told that the
    // settings and own stocks are not being kept.
    void storedFileNotSaved();

    // Request builders the named requests share. Sends a request of kind 0 whose body is the
    // security code alone, in a body of `room` bytes; a code that does not fit is refused.
    void sendCodeRequest(uint16_t type, std::string_view code, std::size_t room);
    // Sends a request whose body is the security code and then the given fields (laid out
    // little-endian), in a body of 100 bytes; a code that does not fit is refused (false).
    bool sendLevel2Request(
        uint16_t type, std::string_view code, std::span<const uint8_t> fields, int kind);
    // The same with the fields of a span of bars: the last date wanted and the number of bars.
    bool sendSpanRequest(uint16_t type, std::string_view code, int32_t date, int32_t len, int kind);
    // Whether an answer of the tag generation belongs to the bars held: asked for the security
    // they are of, and not before the user opened another security.
    bool answerFitsHeldBars(BarSeries series, uint8_t generation) const;
    // Whether bars are held and the current static record names their security, as the
    // incremental requests about those bars need.
    bool holdsBarsOfCurrentSecurity() const;

    // The request queue, its time-outs and the network activity shown. Hands the queued blocks
    // to the network thread, oldest first, starting the thread when needed.
    void doSendRequest();
    // Asks again for the start-up data (the server list in the scheduling phase): after an
    // answer time-out, and a moment after a network failure.
    void initialRequest();
    void timerouttimer(Timer& timer);
    // The sweep timer's handler.
    void timerListeningFired(Timer& timer);
    // A refresh timer's tick, announced to every receiver.
    void updatehandleTimer(Timer& timer);
    void hideNetworkActivity();
    void requsetCallBack(const Notification& notification);
    void responseCallback(const Notification& notification);

    // Intake and dispatch. The network thread's callback (on the main run loop): received
    // bytes, (bytes, 0) when the connection ended, or (nullptr, code) for a failure.
    void recvDataFunc(const uint8_t* data, unsigned length);
    // Cuts the whole packets off the receive buffer and dispatches them.
    void parserData();
    // Drops what the receive buffer holds of an answer that its connection cut short, so that
    // the next connection's answers are cut where they begin; its request stays pending.
    void dropUnfinishedAnswer();
    // Walks a run of whole packets: drops stale answers, expands compressed bodies, parses each
    // answer and announces it to every receiver.
    void procResponse(const uint8_t* data, int length);
    // The Level-2 ten-level book built from the order book just read (five levels a side).
    void rebuildTenLevelBook();

    // Network tips. The user closed a tip (the network tip or the SMS alert verdict): tips become
    // rarer.
    void networkTipClosed();
    // The answer of an alert whose closing counts as closing a tip.
    std::function<void()> tipClosedAnswer();

    // The engine's own request machinery: the answer time-out, the retry after a failure, the
    // pending entries, the queued blocks, the receive buffer, the sweep timer, the open group, the
    // attached standard requests and the tag byte.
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
    // The network family's state as the engine's connection handling writes it.
    NetworkState& networkState();
    std::unique_ptr<StartupState> startup_;
    std::unique_ptr<TimerState> timers_;

    LifetimeToken lifetime_;
    friend struct EngineInternals;  // the tests' view of the machinery
    friend class RequestGroup;
    // Between these two every sendRequest appends to one group packet, sent as one block; a
    // RequestGroup calls them.
    void beginGroupPack();
    void endGroupPack();
    friend class ExchangeRateFamily;
    friend class KLineFamily;
    friend class Level2Family;
    friend class SecurityFamily;
    friend class OrderBookFamily;
    friend class ImportantIndexFamily;
    friend class TickFamily;
    friend class QueryFamily;
    friend class QuoteListFamily;
    friend class IndexAnalysisFamily;
    friend class AttentionFamily;
    friend class FuturesProductFamily;
    friend class StockPoolFamily;
    friend class FundFamily;
    friend class ServiceTextFamily;
    friend class AccountFamily;
    friend class SettingsFamily;
    friend class NetworkFamily;
};
