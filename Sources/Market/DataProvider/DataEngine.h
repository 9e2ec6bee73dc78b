#pragma once

#include "Foundation/PlistValue.h"
#include "Foundation/RunLoop.h"
#include "Foundation/FixedText.h"
#include "Market/DataProvider/EngineAlert.h"
#include "Market/DataProvider/KLineItem.h"
#include "Market/DataProvider/KnownBars.h"
#include "Market/DataProvider/ListPaging.h"
#include "Util/PriceFormat.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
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
// Indicator calculators.
class CMA;
class CCCI;
class CBIAS;
class CRSI;
class CKDJ;
class CMACD;
class CVolume;
class CBOLL;
class CWR;
class CDMA;
class PriceColumns;
// Answer records.
class Stkdynamic;
class StkMinute;
class BuySellData;
class UpDownInfo;
class ZDJSItem;
class stockERListItem;
class StockID;
class QueryDataID;
class StockList;
class PlantList;
class IndexItem;
class IndexGXItem;
class IndexBigItem;
class ProductListItem;
class SecurityStatic;
class SecurityDynamic;
class SecurityMinData;
class SecurityMinDataItem;
class SecurityMinVal;
class ImportantaIndexListItem;
class UserPower;
class L2EXbuySellInfo;
class Level2Catter;
class Level2MinBuySellVolItem;
class StockScatterItem;
class CapitalInfoItem;
class OpenFundList_Stock;
class OpenFundList_Memory;
class OpenFundStatic;
class OpenFundTrendItem;
class OpenFundHoldItem;
class OpenFundSharesItem;
class OpenFundStructItem;
class OpenFundNewsItem;
class ScrollTextItem;
class PromptTextItem;
class DelegateInfoList;
class SPoolStockList;
class SPoolPoolInfo;
class SPoolNewerInfo;
class AttentionTrendListItem;
// Message families, held privately; readers get their state through const accessors.
class ExchangeRateFamily;
struct ExchangeRateState;
class NetworkFamily;
struct NetworkState;
// The engine's own state, held privately behind const readers.
struct StartupState;
struct TimerState;

// The one object that holds the application's market-data state: the request machinery, the
// refresh timers, the user's settings and lists, and every record an answer delivers. Screens
// and views read its state while they draw; the request builders and answer parsers are its
// methods and write the same state. Everything but what the network thread's callback touches is
// used on the main thread only.
//
// The header reads family by family, in the order of the implementation files
// (DataEngine+<Family>.cpp): each section declares the family's requests and parsers, then its
// state as one struct held in a member named after the family, so a screen reads
// `engine.quoteLists.list.wPos` or `engine.security.stk_minute`. The fields keep their names.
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
    // Replaces stk_minute.
    bool parseMinute(const uint8_t* data, int length);
    // Merges into the held trend: the first point overwrites the last one held, the rest are
    // appended. False without a held point.
    bool parseMargMinute(const uint8_t* data, int length);

    // ---- Dynamic quote (DataEngine+DynamicQuote.cpp) ----
    void requestDynamic(std::string_view code);
    bool parseDynamic(const uint8_t* data, int length);

    // ---- Security data (DataEngine+SecurityData.cpp) ----
    // The static request also starts a new tag generation (see builderSpecTag).
    void requestSecuritySData(std::string_view code);
    // Replaces securitystaticlist and puts the code at the front of the recently viewed list.
    bool parseSecuritySData(const uint8_t* data, int length);
    void requestSecurityDData(std::string_view code);
    bool parseSecurityDData(const uint8_t* data, int length);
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
    struct SecurityState {
        std::string stk_code, stk_name;
        std::string stk_tmpCode;
        int32_t stk_type = 0;
        // The list the current security was opened from, and its row there: stk_curIndex in
        // the market and sector lists, stk_indexGXIndex in the index contribution list,
        // stk_selfSelIndex in the own-stock and recently viewed lists, stk_homePageSelfSelIndex
        // in the home page's own stocks.
        int32_t stk_curType = 0;
        int32_t stk_curIndex = 0, stk_indexGXIndex = 0, stk_selfSelIndex = 0,
                stk_homePageSelfSelIndex = 0;
        Ref<SecurityStatic> securitystaticlist;
        Ref<SecurityDynamic> securitydynamiclist;
        Ref<Stkdynamic> stk_dynamic;
        Ref<StkMinute> stk_minute;
        uint16_t minLineDspNum = 0;
    };
    SecurityState security;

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
    // Picks the reader of one K-line answer by the request it answers: the answer of the latest
    // full request replaces the bars, an incremental one is merged, and an answer to a request
    // since superseded, or of another cycle than the one shown, is dropped. kind is the request
    // kind the answer's tag carries. An empty answer settles its request and reads nothing.
    bool readKlineAnswer(const uint8_t* data, int length, int kind);
    // tag: '0' day, '1' week or month, '2' minute bars (any other: bars of no known class).
    // Both refuse bars that are not in ascending date order.
    bool parseKline(const uint8_t* data, int length, char tag);
    // Older bars go in front of the held ones (those not older than the first held bar are left
    // out); newer bars replace the last held bar of the same period or are appended. Bars of
    // another class than the held ones are refused.
    bool parseMargKline(const uint8_t* data, int length, char tag);
    // Whether a minute bar at curDate starts a new bar of the cycle after the bar at prevDate.
    static bool generateNewKline(int32_t cycle, int32_t prevDate, int32_t curDate);

    // ---- Indicators over the bars (DataEngine+KLineReset.cpp) ----
    // Indicator calculators over stk_kline, and the reset before another security is shown.
    void _calcKTech(int32_t cycle);
    void clearKlineData();

    // The bars of the current security, the indicators computed over them, and the K-line
    // answers still due.
    struct KLineState {
        // The most bars held at once: paging back stops asking there, and a merge beyond it
        // lets the oldest go, so memory and the indicators' rebuild stay bounded.
        static constexpr std::size_t kMaxHeldBars = 5000;
        Ref<KLineArray> stk_kline;  // shared with the indicator calculators
        int32_t kline_type = 0, margKLineType = 0;
        // The security the held or awaited bars belong to, and the K-line answers still due in
        // the current tag generation: klineFullAnswerAt counts down to the answer of the latest
        // full request (0: none awaited).
        std::string klineCode;
        int32_t klineAnswersDue = 0, klineFullAnswerAt = 0;
        uint8_t klineGeneration = 0;
        Ref<CCCI> m_cci;
        Ref<CBIAS> m_bias;
        Ref<CKDJ> m_kdj;
        Ref<CMA> m_ma;
        Ref<CMACD> m_macd;
        Ref<CRSI> m_rsi;
        Ref<CVolume> m_vol;
        Ref<CBOLL> m_boll;
        Ref<CWR> m_wr;
        Ref<CDMA> m_dma;
        Ref<PriceColumns> klinePrices;  // the columns the ten calculators were last computed over
        KnownBars klinePricesKnown;     // which bars those columns are known to match
    };
    KLineState kline;

    // ---- Order book, market breadth and index bar (DataEngine+OrderBook.cpp) ----
    void requestBuySell(std::string_view code);
    bool parseBuySell(const uint8_t* data, int length);
    void requestUpDown(std::string_view code);
    bool parseUpDown(const uint8_t* data, int length);
    void requestIndex();
    bool parseIndex(const uint8_t* data, int length);

    struct OrderBookState {
        Ref<BuySellData> buyselldata;
        Ref<UpDownInfo> updowninfo;
        RefList<IndexItem> indexlist;
    };
    OrderBookState orderBook;

    // ---- Code and security queries (DataEngine+Queries.cpp) ----
    void requestKeyQuery(std::string_view key);
    bool parseKeyQuery(const uint8_t* data, int length);
    void requestSecurityQuery(std::string_view text);
    bool parseSecurityQuery(const uint8_t* data, int length);

    struct QueryState {
        RefList<StockID> keyquery;
        RefList<QueryDataID> securityQueryData;
    };
    QueryState queries;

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

    // ---- Quote lists and rankings: answers (DataEngine+QuoteListAnswers.cpp) ----
    // type 0 replaces the list the answer names, 1 appends to it.
    bool parseStockList(const uint8_t* data, int length, int type);
    bool parseSelfStockList(const uint8_t* data, int length);
    // One list answer by the request kind its tag carries: 0 a whole list, 1 and 3 the first and
    // a later packet of a grouped own-stock or recently viewed list, 2 a name list.
    bool readStockListAnswer(const uint8_t* data, int length, int kind);

    // The grouped list on its way back: the packets of its last request and the answers still
    // due. It is announced once its last answer is in, however many rows came. Once an answer of
    // the group is unreadable, or its first brought nothing, the rest of the group is dropped and
    // the list is not announced, so no rows are appended to an older list.
    struct GroupedListAnswers {
        int32_t packets = 0, due = 0;
        bool intact = false;
    };
    // The market lists (list) and a sector's members (pk), with the parameters of their last
    // request; the own-stock and recently viewed rows.
    struct QuoteListState {
        ListPaging list;
        RefList<StockList> stocklistlist;
        RefList<StockList> responseselfsellist, responsehistorylist;
        int32_t STK_LISTTYPE = 0;
        RefList<StockID> selstockeditlist;
        RefList<StockList> mainpageselfselstocklist;
        bool isMainPageSelfSel = false;
        ListPaging pk;
        RefList<PlantList> planklist;
        int32_t parentPlantItemIndex = 0;
        std::string planename;
        GroupedListAnswers groupedList;
    };
    QuoteListState quoteLists;

    // ---- Important indexes and up/down counts (DataEngine+ImportantIndexes.cpp) ----
    // The important indexes from a position (importantIndexList, iptIndexlistCount), and the
    // up/down count series of an index (adjsItemList): wPos 0 asks for the whole series, any
    // other value (the number of minute points held) for the values from there on.
    void requestImportantIndex(uint16_t pos, uint16_t num);
    bool parseImportantIndex(const uint8_t* data, int length);
    void requestZDJSData(std::string_view code, int16_t wPos);
    // With isMarge and a series held, the first value rewrites the last one held and the rest
    // are appended; otherwise the answer starts a new series.
    bool parseZDJSData(const uint8_t* data, int length, bool isMarge);

    struct ImportantIndexState {
        RefList<ImportantaIndexListItem> importantIndexList;
        int32_t iptIndexlistCount = 0;
        Ref<ZDJSItem> adjsItemList;
    };
    ImportantIndexState importantIndexes;

    // ---- Level-2 books, order queues and money flow (DataEngine+Level2Book.cpp) ----
    // The parse methods of the Level-2 families read the whole answer before they change
    // anything, and also refuse an answer that cannot be placed.
    // The ten-level book (its outer levels go into the book the order-book answer built), the
    // order queues and the money-flow summary.
    void requestLevel2BuySellInfo(std::string_view code);
    void requestDelegateQueue(std::string_view code, int32_t tag);
    void requestCapitalInfo(std::string_view code);
    bool parseLevel2BuySellInfo(const uint8_t* data, int length);
    bool parseDelegateQueue(const uint8_t* data, int length);
    bool parseCapitalInfo(const uint8_t* data, int length);

    // ---- Level-2 minute series (DataEngine+Level2Minute.cpp) ----
    // Minute series of the day. The incremental requests ask from the last point held; the
    // incremental answer's first point rewrites that point and the others are appended.
    void requestLevel2MinDDX(std::string_view code);
    void requestMargLevel2MinDDX();
    void requestLevel2MinDiffer(std::string_view code);
    void requestMargLevel2MinDiffer();
    void requestLevel2BuySellVol(std::string_view code);
    void requestMargLevel2BuySellVol();
    bool parseLevel2MinDDX(const uint8_t* data, int length);
    bool parseMargLevel2MinDDX(const uint8_t* data, int length);
    bool parseLevel2MinDiffer(const uint8_t* data, int length);
    bool parseMargLevel2MinDiffer(const uint8_t* data, int length);
    bool parseLevel2BuySellVol(const uint8_t* data, int length);
    bool parseMargLevel2BuySellVol(const uint8_t* data, int length);

    // ---- Trade-size distribution (DataEngine+TradeSize.cpp) ----
    // Trade-size distribution with the large trades, and the shares alone.
    void requestLevel2Scatter(std::string_view code, int32_t pos, int32_t len);
    void requestStockScatter(std::string_view code);
    bool parseLevel2Scatter(const uint8_t* data, int length);
    bool parseStockScatter(const uint8_t* data, int length);

    struct Level2State {
        int32_t wtqueryid = 0, wttype1_sell = 0, wttype2_sell = 0, wtprice_sell = 0,
                wtbuysells_sell = 0;
        std::vector<int32_t> wtarray_sell;
        int32_t wtarray_sellcount = 0;
        int32_t wttype1_buy = 0, wtprice_buy = 0, wtbuysells_buy = 0;
        std::vector<int32_t> wtarray_buy;
        int32_t wtarray_buycount = 0;
        Ref<L2EXbuySellInfo> l2exbuysellinfo;
        Ref<CapitalInfoItem> capitalinfoitem;
        int32_t minddx_count = 0;
        std::vector<float> minddx_ddx;
        int32_t mindiffer_count = 0;
        std::vector<int32_t> mindiffer_value;
        RefList<Level2MinBuySellVolItem> level2minbuysellvollist;
        Ref<Level2Catter> level2catter;
        Ref<StockScatterItem> stockscatteritem;
    };
    Level2State level2;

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
    // Each value goes into the day bar of its date; one without such a bar is dropped. The
    // replacing readers set the series' date range to the dates matched, the merging ones
    // widen it.
    bool parseLevel2DDX(const uint8_t* data, int length);
    bool parseLevel2DDY(const uint8_t* data, int length);
    bool parseLevel2DDZ(const uint8_t* data, int length);
    bool parseCapitalLine(const uint8_t* data, int length);
    bool parseMargLevel2DDX(const uint8_t* data, int length);
    bool parseMargLevel2DDY(const uint8_t* data, int length);
    bool parseMargLevel2DDZ(const uint8_t* data, int length);
    bool parseMargCapitalLine(const uint8_t* data, int length);
    // One day-series answer as the dispatch hands it over: merged over held bars, read by the
    // replacing reader over an empty array; false (not announced) when it is not of the bars
    // held. Without a bar array only the capital line is announced, unread.
    bool readLevel2DayAnswer(BarSeries series, const uint8_t* data, int length, uint8_t generation);
    // Sets the ranges of the day series and the buy/sell points to nothing filled.
    void resetBarSeriesRanges();

    // ---- Buy/sell points (DataEngine+BuySellPoints.cpp) ----
    // Buy/sell points of the bars up to a date (0: the newest bars); the incremental request
    // asks around a held bar's date for older (type 0) or newer bars. The entries of an answer
    // end on the bar of the date asked for.
    void requestBSPoint(std::string_view code, int32_t date, int32_t len);
    void requestMargeBSPoint(int32_t date, int32_t len, int32_t type);
    bool parseBSPoint(const uint8_t* data, int length);
    bool parseMargeBSPoint(const uint8_t* data, int length, int type);
    // One buy/sell-point answer by its request kind: 0 full, 1 older, 2 newer, 3 not read.
    bool readBSPointAnswer(const uint8_t* data, int length, int kind, uint8_t generation);

    // The date ranges of the bars each series has filled, and the code each was last asked for.
    struct BarSeriesState {
        std::array<std::string, 5> barSeriesCode;
        int32_t ddxBeginDate = 0, ddxEndDate = 0, ddyBeginDate = 0, ddyEndDate = 0,
                ddzBeginDate = 0, ddzEndDate = 0;
        int32_t capLineBeginDate = 0, capLineEndDate = 0;
        std::string strBSInfo;
        int32_t bsInfoBeginDate = 0, bsInfoEndDate = 0, requestDate = 0;
        // The date of the latest buy/sell-point request of each kind, which its answer is laid
        // against.
        std::array<int32_t, 3> bsRequestDates{};
    };
    BarSeriesState barSeries;

    // ---- Index contribution and large orders (DataEngine+IndexAnalysis.cpp) ----
    // Index contribution and index large orders of the market of an index code.
    void requestIndexGX(std::string_view code, char type, int16_t pos, int16_t len);
    bool parseIndexGX(const uint8_t* data, int length);
    void requestIndexBigInfo(std::string_view code, int32_t pos, int32_t len);
    bool parseIndexBigInfo(const uint8_t* data, int length);

    struct IndexAnalysisState {
        RefList<IndexGXItem> indexgxlist;
        FixedText<10> indexmarkettypel{};
        RefList<IndexBigItem> indexbiglist;
    };
    IndexAnalysisState indexAnalysis;

    // ---- Information-mine marks and ex-rights data (DataEngine+InfoMineAndExRights.cpp) ----
    // time is the mark already held (infoMineTime), so the server learns which one the client
    // knows. The answer sets infoMineTime from its first four bytes.
    void requestInfoMinTime(std::string_view code, int32_t time);
    bool parseInfoMinTime(const uint8_t* data, int length);
    // Records for forward (type 0) or backward (1) adjustment; with bChange the type becomes the
    // ex-rights mode stockERType at once, before the answer arrives.
    void requestStockEXRight(std::string_view code, int8_t type, bool bChange);
    // Replaces stockERList; a count below one gives an empty list.
    bool parseStockEXRight(const uint8_t* data, int length);

    struct MarkState {
        int32_t infoMineTime = 0;
        int32_t stockERType = 2;
        RefList<stockERListItem> stockERList;
    };
    MarkState marks;

    // ---- Attention trends (DataEngine+AttentionTrends.cpp) ----
    // The attention trends of a stock and of its sector over Num dates; the incremental form
    // (isMarge) asks for the newest date alone, with request kind 1.
    void requestAttentionTrendStock(std::string_view code, uint16_t Num, bool isMarge);
    void requestAttentionTrendPlate(std::string_view code, uint16_t Num, bool isMarge);
    // A full answer replaces the list. A merged one rewrites the held point of each date it
    // carries and appends the points of later dates than the newest held.
    bool parseAttentionTrendStock(const uint8_t* data, int length, bool isMarge);
    bool parseAttentionTrendPlate(const uint8_t* data, int length, bool isMarge);

    struct AttentionState {
        RefList<AttentionTrendListItem> stockAttentionTrendList;
        int32_t attenBitStock = 0;
        int16_t attenSortId = 0;
        std::string attentionPlantCode, attentionPlantName;
        int32_t attentionBit = 0;
        RefList<AttentionTrendListItem> plantAttentionTrendList;
    };
    AttentionState attention;

    // ---- Futures products (DataEngine+FuturesProducts.cpp) ----
    // The category tree (2937) and one page of a product class (2938), each answer replacing
    // what is held. A category answer is taken whole or not at all: a row cut short or a name
    // that is not UTF-8 drops it, so the five arrays of dicProductCategory stay parallel.
    void requestProductCategory();
    bool parseProductCategory(const uint8_t* data, int length);
    // Keeps the class, sort and page in pdt; the wire carries the class id's low 16 bits and the
    // sort id's low 8.
    void requestProductList(
        uint32_t classId, uint16_t typeId, int8_t direction, int16_t pos, int16_t num);
    bool parseProductList(const uint8_t* data, int length);

    // ---- Security ticks and minute values (DataEngine+SecurityTicks.cpp) ----
    // Ticks: kind 0 asks for a page that replaces pricevolumeList; kind 1 feeds the window of
    // at most 20 ticks, latest first, in mintradelistex (position -1 empties it at once).
    void requestSecurityMinTrade(std::string_view code, int32_t pos, int16_t num);
    void requestIncrementalMinTrade(std::string_view code, int32_t pos, int16_t num);
    // type: the answer's request kind; 0 the page, any other the window. The window merges an
    // answer only into ticks of the security its latest request named, else it starts afresh.
    bool parseSecurityMinTrade(const uint8_t* data, int length, int type);
    // Minute values from a position (0: the whole day, request kind 0; else kind 1). They may
    // come compressed; the dispatch expands them before they are read.
    void requestSecurityMinValue(std::string_view code, int16_t pos);
    // type 0 replaces securityminvallist; 1 rewrites its last point and appends the rest. An
    // incremental answer with no record held reads nothing and is still accepted; one for a
    // record of another security than the latest request named is dropped.
    bool parseSecurityMinValue(const uint8_t* data, int length, int type);

    struct FuturesState {
        PlistValue::Dict dicProductCategory;
        PlistValue::Dict dicThirdCategory;
        std::vector<std::string> pdtMarketArray;
        std::string prodcutListTile, curCategoryName, securityMinuteTitle, productCode;
        int32_t nKindid = 0, nDisplayType = 0, parentClassId = 0;
        RefList<ProductListItem> productlist;
        // The row of productlist the current contract was opened from; the futures chart
        // screen's walk moves it.
        int32_t curIndex = 0;
        ListPaging pdt;
        RefList<SecurityMinDataItem> pricevolumeList;
        ListPaging pvl;
        Ref<SecurityMinData> securitymindatalist;
        Ref<SecurityMinData> securitymindatalistex;
        RefList<SecurityMinDataItem> mintradelistex;
        Ref<SecurityMinVal> securityminvallist;
        uint16_t futureMinLineDspNum = 0;
        // The security the tick window and the held minute values belong to, and the one the
        // latest request of each named (the answers carry no code).
        std::string mintradelistexCode, minTradeRequestCode;
        std::string securityminvalCode, minValRequestCode;
    };
    FuturesState futures;

    // ---- Open-fund and money-fund lists (DataEngine+OpenFundLists.cpp) ----
    // Codes, names and titles of the fund families are cut to 99 bytes, the overview to 5127,
    // after a whole character; the reading goes on after the whole string.
    // One page of the open-fund or money-fund list; its parameters are kept for the list's
    // paging (stockfund and moneyfund).
    void requestOpenFundList(int typeId, int direction, int pos, int num);
    void requestOpenFundMoneyList(int typeId, int direction, int pos, int num);
    // Replace the page held and its list's total; a negative row count reads no rows.
    bool parseOpenFundList(const uint8_t* data, int length);
    bool parseOpenFundMoneyList(const uint8_t* data, int length);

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
    bool parseOpenFundInfo(const uint8_t* data, int length);
    bool parseOpenFundTrend(const uint8_t* data, int length);
    bool parseOpenFundHolderStock(const uint8_t* data, int length);
    bool parseOpenFundShares(const uint8_t* data, int length);
    bool parseOpenFundStruct(const uint8_t* data, int length);
    bool parseOpenFundDetail(const uint8_t* data, int length);
    bool parseOpenNewsList(const uint8_t* data, int length);
    // Sets news_title and news_content; the text is kept whole, however long.
    bool parseOpenNewsCentent(const uint8_t* data, int length);

    // ---- Exchange rates (ExchangeRates/DataEngine+ExchangeRates.cpp) ----
    // The renminbi exchange rates, with their date.
    void requestRMBRate();
    const ExchangeRateState& rmbRates() const;

    struct FundState {
        RefList<OpenFundList_Stock> openfundstocklist;
        // The row of openfundstocklist the fund chart shows; its walk steps from there.
        int32_t stockfunc_curIndex = 0;
        ListPaging stockfund;
        RefList<OpenFundList_Memory> openfundmoneylist;
        ListPaging moneyfund;
        Ref<OpenFundStatic> openfund_static;
        std::string openfund_code, openfund_name;
        RefList<OpenFundTrendItem> openfundtrendlist;
        RefList<OpenFundHoldItem> openfundholdlist;
        RefList<OpenFundSharesItem> openfundshareslist;
        RefList<OpenFundStructItem> openfundstructlist;
        std::string openfunddetail;
        RefList<OpenFundNewsItem> openfundnewslist;
        std::string news_title, news_content;
    };
    FundState funds;

    // ---- Stock pools and SMS alerts (DataEngine+StockPools.cpp) ----
    // Texts are cut after a whole character to 99 bytes (255 in the newer-stock notice).
    // The pools and sub-pools into dicStockPoolList, as parallel lists of texts.
    void requestSPoolConfig();
    bool parseSPoolConfig(const uint8_t* data, int length);
    // One page of a pool (spl) and one page of the pools each security belongs to (splp), with
    // minute or K-line points when minuteorkline is 1. Pool id, position and count go as 16 bits.
    void requestSPoolStockList(int poolId, int pos, int num);
    bool parseSPoolStockList(const uint8_t* data, int length);
    void requestSPoolList(int poolId, int pos, int num, int minuteorkline, int kline);
    bool parseSPoolList(const uint8_t* data, int length);
    // The newest entry since the status id given; its own status id is kept (spNewerStatusId,
    // and spNewerId in user.plist) for the next request.
    void requestSPoolNewer(int32_t statusId);
    bool parseSPoolNewer(const uint8_t* data, int length);
    // Asks the server to apply an SMS alert mask. Its answer shows the user the result; an
    // accepted mask (tmpMsg) is kept in nMsgSuperSPool and user.plist, a refused one gives way
    // to the mask accepted before.
    void requestSPoolMessageNote(int32_t choice);
    bool parseSPoolMessageNote(const uint8_t* data, int length);
    // Asks for the newest pool entry while the pool alert (nSuperSPool1) is switched on.
    void refreshStockPoolAlert();

    struct StockPoolState {
        PlistValue::Dict dicStockPoolList;
        Ref<SPoolStockList> spStockList;
        ListPaging spl;  // wRow is the pool id
        Ref<SPoolPoolInfo> spPoolList;
        ListPaging splp;
        bool splp_minOrKline = false;
        Ref<SPoolNewerInfo> spNewerInfo;
        int32_t tmpMsg = 0;
        int32_t sp_MsgNoteStatus = 0;
        // The SMS alert mask in force on the server's side as last known: the stored one, then
        // the last accepted.
        int32_t msgSuperSPoolAccepted = 0;
    };
    StockPoolState stockPools;

    // ---- Service texts (DataEngine+ServiceTexts.cpp) ----
    // A text longer than its field is cut after the last whole UTF-8 character that fits (the
    // reading goes on after the whole string); a text that is not UTF-8 is kept as empty.
    // The commentary item of a code: type 0 or 1, sent as that request kind; any other type is
    // not sent. The answer's text is kept in up to 24639 bytes; a body of 4 bytes or less
    // leaves the item held as it is.
    void requestStockRelInfo(std::string_view code, int16_t type, int32_t idd);
    bool parseStockRelInfo(const uint8_t* data, int length);
    // A page of commentary items from wPos. Type 0 or 1 is sent as that request kind, any
    // other with the kind the previous request left. Only a page that starts at curRealInfoPos
    // is appended to realInfoList (at most 1023 bytes an item), as far as the body goes.
    void requestStockRelInfoList(std::string_view code, int16_t type, int16_t wPos, int16_t wNum);
    bool parseStockRelInfoList(const uint8_t* data, int length);
    // The pop-up message, the pop-up bulletin and the prompt texts, each text at most 2047 bytes.
    void requestPopMsg(int32_t id);
    bool parsePopMsg(const uint8_t* data, int length);
    void requestPopBulletin(int32_t id);
    bool parsePopBulletin(const uint8_t* data, int length);
    void requestPromptText();
    bool parsePromptText(const uint8_t* data, int length);
    // Scrolling texts (at most 999 bytes each) are appended to scrolltext.
    void requestScrollText();
    bool parseScrollText(const uint8_t* data, int length);
    // The home-page text: the body up to its first zero byte, cut to fit homepagetext.
    void requestHomePage(int value);
    bool parseHomePage(const uint8_t* data, int length);
    // The scrolling-message document, kept as received in scrolldata.
    void requestScrollWml();
    bool parseScrollWml(const uint8_t* data, int length);
    // The interface text (at most 2047 bytes) with its checksum, which is also stored as UI_CRC
    // in user.plist when that file can be read; a failed write is logged and the texts are kept.
    void requestUITextInfo(int16_t first, int16_t crcText, int kind);
    bool parseUITextInfo(const uint8_t* data, int length);

    // ---- The image advertisement (DataEngine+ImageAd.cpp) ----
    // The image advertisement of a new id: the answer's image count is 32 bits wide when it came
    // with the long header (longHeader 1). A whole PNG becomes login_image and is stored with
    // its id in "ad.ad"; anything else is dropped with its id, so it is asked for again, and the
    // advertisement held stays.
    void requestImageAd();
    bool parseImageAd(const uint8_t* data, int length, int longHeader);

    struct ServiceTextState {
        std::string stk_scontent;
        int32_t stk_sid = 0;
        std::vector<std::string> realInfoList;
        int32_t realInfoTotalNum = 0, curRealInfoPos = 0, curRealInfoId = -1;
        bool bCurRealInfoStatus = false;
        int32_t popnewsid = 0;
        std::string popnews_content;
        int32_t bultn_newid = 0;
        std::string bultn_data;
        int32_t prmpt_infonum = 0;
        RefList<PromptTextItem> prompttextlist;
        RefList<ScrollTextItem> scrolltext;
        FixedText<10240> homepagetext{};
        std::vector<uint8_t> scrolldata;
        std::string uiTextString, alertTipContents;
        // The advertisement's PNG bytes, empty when none is held; the advertisement view decodes
        // them. login_image_data holds the bytes received until they are stored.
        std::vector<uint8_t> login_image;
        std::vector<uint8_t> login_image_data;
    };
    ServiceTextState serviceTexts;

    // ---- Login (DataEngine+Login.cpp) ----
    // The account families refuse a request whose fields do not fit its body: logged, nothing
    // sent. Phone numbers, passwords and the texts of these answers never reach the log.
    // Login: the answer replaces userpower, keeps the session id and, for a login that keeps
    // the account, stores the user name and the enciphered password in user.plist. User name
    // and password given with the request are kept in reg_username and reg_userpws.
    void requestUserL2Login(
        int32_t userId, std::string_view mobile, std::string_view username, std::string_view pws);
    bool parseNewMobileLogin(const uint8_t* data, int length);
    void requestUserLevel();
    bool parseUserLevel(const uint8_t* data, int length);
    void requestLoginId(int first, std::string_view name);
    bool parseLoginId(const uint8_t* data, int length);
    // The desktop-account login; its answer is read and discarded.
    void requestPcUserLogiin(std::string_view username, std::string_view pws);
    bool parsePcUserLogiin(const uint8_t* data, int length);

    // ---- Broker information, server time and keep-alive (DataEngine+StartupMessages.cpp) ----
    // Broker information: the broker names, or one broker's order and quote servers.
    void requestDelegageInfo(int first, int cid);
    bool parseDelegateInfo(const uint8_t* data, int length);
    void requestServerTime();
    bool parseServerTime(const uint8_t* data, int length);
    // Keeps the login's session alive; sent only once a login answer is held.
    void requestHeartBeat();

    // ---- Registration and phone binding (DataEngine+Registration.cpp) ----
    // Registration (2903): the server texts a verification code to the number. Its result and
    // that of the recommendation go to regresult.
    void requestUserReg(std::string_view mobile);
    bool parseUserReg(const uint8_t* data, int length);
    // Verification (2904) of the code texted to the number being bound; a number that cannot be
    // kept in reg_mobilephone is refused. A bound number (result 0) sets vaild_userid and
    // reg_mobilephone from bindMobileNoTmp and stores userid, Phone and the device id marked with
    // "A" in user.plist; any other result sets vaild_userid to 0.
    void requestValidReg(std::string_view mobile, int32_t code);
    bool parseValidReg(const uint8_t* data, int length);
    // Recommendation (2908) of the client to friends: the first len numbers (at most those
    // given). False, with nothing sent, when they do not fit one request.
    bool requestMobilePhone(
        std::span<const std::string> numbers, int len, std::string_view username);
    bool parseMobilePhone(const uint8_t* data, int length);

    // ---- Own stocks on the server and CRM services (DataEngine+OwnStockSync.cpp) ----
    // Own stocks kept on the server under the account (2912) or the user id and bound number
    // (2911). Operation 0 downloads, 1 uploads the first 100 own stocks, 2 synchronises; it is
    // also the request kind, which the answer echoes as type.
    void requestSelStockByUserName(
        uint8_t operation, std::string_view username, std::string_view userpwd);
    void requestSelStockByMobilePhone(uint8_t operation, int32_t userid, std::string_view mobileno);
    // Result in selStk_Result. A successful download replaces selfselstocklist with every code it
    // carries (none: the list stays); a successful synchronise fills selfselstocklisttmp.
    bool parseSelStock(const uint8_t* data, int length, int type);
    // CRM services, sent with the tag byte as it is: the own-stock exchange (1902; cint is kept
    // in SEND1902COUNT), the communication password (1904; type is kept in commpwstype) and the
    // service contact (1903).
    void requestCrmSelfStock(std::string_view user, std::string_view pws, uint8_t type,
        std::span<const std::string> codes, int32_t cint);
    bool parseCrmSelfStock(const uint8_t* data, int length);
    void requestComPws(std::string_view text, int32_t type);
    bool parseComPws(const uint8_t* data, int length);
    void requestComService(std::string_view first, std::string_view second);
    bool parseComService(const uint8_t* data, int length);

    // The user's account and session, the broker information and the server's time.
    struct AccountState {
        std::array<int32_t, 64> power_datavalue{};
        Ref<UserPower> userpower;
        uint64_t cur_sessionid = 0;
        int32_t userscores = 0, userlevel = 0;
        int8_t nLoginStatus = 2;
        int32_t login_userid = 0;
        std::string mobileno;
        FixedText<64> reg_mobilephone{}, reg_username{}, reg_userpws{};
        int32_t selStk_Result = 0, regresult = 0;
        std::string bindMobileNoTmp;
        int32_t vaild_uservaild = 0, vaild_userid = 0;
        int32_t synchResult = 0;
        std::vector<std::string> stkarray;
        FixedText<124> commpws{};
        int32_t commpwstype = 0;
        FixedText<2000> commser{};
        std::string ServiceInfo;
        int32_t tradeLoginResult = 0;
        std::string tLoginStr;
        int32_t SEND1902COUNT = 0;
        std::vector<std::string> securitiesTrader;
        RefList<DelegateInfoList> delegateInfo, hangqingInfo;
        bool delegateDic = false;
        int32_t securitiysend = 0;
        int16_t nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
    };
    AccountState account;

    // ---- Settings kept in user.plist (DataEngine+Settings.cpp) ----
    void loadUserData();
    // The device id kept in user.plist, made and stored when there is none yet.
    std::string setDeviceID();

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
    void saveUserData();

    struct SettingsState {
        bool isDisAutoLockScreen = true;
        int32_t nHomePageIndex = 3;
        int32_t nF10InfoIndex = 1;
        bool isShowF10Alert = true;
        int32_t imageid = -1;
        bool isEnableRealInfo = true;
        bool bSaveUserName = true, bAutoLogin = true;
        int32_t bUserStatus = 1;
        int32_t nSuperSPool1 = 1, nSuperSPool2 = 1, nSuperSPoolNewer = 1;
        int32_t nMsgSuperSPool = 0;
        int32_t spNewerStatusId = 0;
        bool isEntureAlert = false;
        int16_t nCrcText = 0;
        std::vector<std::string> mainPageBtnNameArray;
        std::vector<int32_t> mainPageBtnTagArray;
        int16_t nRankField = 509, nSelfSelField = 509, nHistoryField = 509;
        std::vector<std::string> selfselstocklist;
        std::vector<std::string> selfselstocklisttmp;
        std::vector<std::string> historystocklist;
        PlistValue::Dict fieldSettingsDic;
        bool notSavedTold = false;
    };
    SettingsState settings;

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
    friend class NetworkFamily;
};
