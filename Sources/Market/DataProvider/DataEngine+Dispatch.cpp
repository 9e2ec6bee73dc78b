#include "Market/DataProvider/DataEngine.h"

#include "Decompression/ExpandCompressedAnswer.h"
#include "Foundation/Log.h"
#include "Foundation/NotificationCenter.h"
#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/PacketCutter.h"
#include "Market/DataProvider/StkMinute.h"
#include "Protocol/WireFormat.h"
#include "Socket/NetThread.h"

#include <algorithm>
#include <optional>
#include <span>

// Answer intake and dispatch. Received bytes reach the engine on the main run loop, one call per
// receive; whole packets are cut off the receive buffer and walked one by one. Each answer type
// has one route in the table below: how an empty body is treated, whether stale answers are
// dropped by their tag, whether its pending entry waits for the answer to be accepted, how it is
// read and how every receiver hears of it.

using namespace WireFormat;

namespace {

constexpr uint8_t kTagIdMask = 0x3F;
constexpr int kTagTypeShift = 6;

// One answer as its route sees it.
struct Answer {
    uint8_t tagType = 0;  // the request kind, bits 6-7 of the tag byte
    uint8_t tagId = 0;    // the generation, bits 0-5
    uint16_t type = 0;
    uint16_t attributes = 0;
    std::span<const uint8_t> packet;  // the whole packet from its tag byte
    std::span<const uint8_t> body;    // expanded when it came compressed

    const uint8_t* data() const { return body.data(); }
    int length() const { return int(body.size()); }
    bool longHeader() const { return attributes & kAttrLongLength; }
    bool compressed() const { return attributes & kAttrCompressed; }
};

enum class Shape : uint8_t {
    Plain,            // an empty body announces nothing; else read, then announce
    AlwaysAnnounce,   // announced also for an empty body, read only when there is one
    NoDataWhenEmpty,  // an empty body announces "no data"; else read, then announce
    Own,              // the read step does everything, its announcing and clearing included
};

enum RouteFlag : uint8_t {
    Stale = 1,                  // dropped unless its generation is the engine's current one
    KeepsPending = 2,           // its pending entry goes only once the answer is accepted
    Compressible = 4,           // a body with the compressed attribute is expanded before reading
    LogsGeneration = 8,         // a body logs the current generation and its own
    LogsMinuteGeneration = 16,  // the same for a minute trend, with its request kind
};

// False when the answer was not accepted: it was garbled, or its rule skips it.
using Read = bool (*)(DataEngine&, const Answer&);
using Announce = void (*)(DataEngine&, const Answer&);

struct AnswerRoute {
    uint16_t type;
    Shape shape;
    uint8_t flags;
    Read read;          // null until the message family that reads this answer is in place
    Announce announce;  // null: nothing is announced
    const char* accepted = nullptr;            // logged once the answer is announced
    const char* ignored = nullptr;             // logged for a stale answer
    const char* ignoredIncremental = nullptr;  // the same for request kind 1, when it differs
};

// Reads the body with a method of the engine that takes (data, length).
template <bool (DataEngine::*Method)(const uint8_t*, int)> bool body(DataEngine& e, const Answer& a)
{
    return (e.*Method)(a.data(), a.length());
}

// Announces with 0 (or null), as most answers are announced.
template <auto Fire> void with0(DataEngine& e, const Answer&)
{
    (e.observer.get()->*Fire)({});
}

// Announces with the answer's request kind.
template <auto Fire> void withKind(DataEngine& e, const Answer& a)
{
    (e.observer.get()->*Fire)(a.tagType);
}

// The related-information answers tell their receivers which request they answer.
const char* relatedInfoMarker(const Answer& a)
{
    static const char kFirst = '#';
    static const char kOther = '$';
    return a.tagType == 0 ? &kFirst : &kOther;
}

bool readServerList(DataEngine& e, const Answer& a)
{
    return e.parseServerlistData(a.data(), a.length(), a.tagType);
}

// Own stocks on the server: the request kind is the operation the answer belongs to.
bool readSelStock(DataEngine& e, const Answer& a)
{
    return e.parseSelStock(a.data(), a.length(), a.tagType);
}

// The server noticed the account in use elsewhere; it is announced once.
bool accountError(DataEngine& e, const Answer&)
{
    if (e.settings.bUserStatus == 2)
        return true;
    e.settings.bUserStatus = 2;
    e.observer->fireACCOUNTERR(nullptr);
    return true;
}

// Minute trend: an incremental answer is merged into the points held and ignored while none are
// held; a compressed answer replaces the trend whichever request it answers. Kinds 2 and 3 are
// not read.
bool readMinute(DataEngine& e, const Answer& a)
{
    if (a.tagType > 1)
        return false;
    if (a.tagType == 0)
        return e.parseMinute(a.data(), a.length());
    if (!e.security.stk_minute || e.security.stk_minute->mins.empty())
        return false;
    return a.compressed() ? e.parseMinute(a.data(), a.length())
                          : e.parseMargMinute(a.data(), a.length());
}

// A Level-2 day series, written into the bars held when they are of the security it was asked for.
template <DataEngine::BarSeries Series> bool daySeries(DataEngine& e, const Answer& a)
{
    return e.readLevel2DayAnswer(Series, a.data(), a.length(), a.tagId);
}

using O = DataEngineObserver;
using enum Shape;

// Every answer type the engine reads, by type. A null read marks a message whose reader arrives
// with its message family (named in the comment); until then a body of it is dropped unread,
// while the rules for an empty body already apply.
// clang-format off
const AnswerRoute kRoutes[] = {
    {1000, Plain, 0, readServerList, withKind<&O::fireServerList>, "--服务器列表--"},
    {1001, Plain, 0, body<&DataEngine::parseDelegateInfo>, with0<&O::fireDelegateInfo>, "--委托地址或电话信息--"},
    {1902, Plain, 0, body<&DataEngine::parseCrmSelfStock>, with0<&O::fireCrmSelfStock>, "--同步自选股--"},
    {1903, Plain, 0, body<&DataEngine::parseComService>, with0<&O::fireComService>, "--解析客服专员数据--"},
    {1904, Plain, 0, body<&DataEngine::parseComPws>, with0<&O::fireComPws>, "--解析通讯密码--"},
    {2000, Plain, 0, body<&DataEngine::parseKeyQuery>, with0<&O::fireKeyQuery>, "--解析键盘宝--"},
    // Minute trend: kind 1 only over held points; compressed parseMinute, else parseMargMinute.
    {2201, Plain, Stale | KeepsPending | Compressible | LogsMinuteGeneration, readMinute,
     [](DataEngine& e, const Answer& a) {
         e.observer->fireMinute(a.tagType == 1 ? 1 : 0);
         hylog("%s", a.tagType == 1 ? "--解析增量分钟线--" : "--解析全量分钟线--");
     },
     nullptr, "--忽略全量分钟线--", "--忽略增量分钟线--"},
    {2203, Plain, Stale | KeepsPending, body<&DataEngine::parseDynamic>, with0<&O::fireDynamic>, "--解析动态数据--", "--忽略动态数据--"},
    // Order book: parseBuySell, then rebuildTenLevelBook.
    {2204, Plain, Stale | KeepsPending,
     [](DataEngine& e, const Answer& a) {
         if (!e.parseBuySell(a.data(), a.length()))
             return false;
         EngineSteps::rebuildTenLevelBook(e);
         return true;
     },
     with0<&O::fireBuySell>, "--解析买卖盘数据--", "--忽略买卖盘数据--"},
    {2206, Plain, Stale | KeepsPending, body<&DataEngine::parseUpDown>, with0<&O::fireUpDown>, "--解析涨跌家数--", "--忽略涨跌家数--"},
    {2207, AlwaysAnnounce, 0, body<&DataEngine::parseIndex>, with0<&O::fireIndex>, "--解析指数--"},
    {2300, Plain, 0, body<&DataEngine::parseOpenFundList>, with0<&O::fireOpenFundStockList>, "--解析开放式基金列表(股票型)--"},
    {2301, Plain, 0, body<&DataEngine::parseOpenFundMoneyList>, with0<&O::fireOpenFundMemList>, "--解析开放式基金列表(货币基金)--"},
    {2310, AlwaysAnnounce, 0, body<&DataEngine::parseOpenFundInfo>, with0<&O::fireOpenFundInfo>, "--解析开放式基金基本信息--"},
    {2311, AlwaysAnnounce, 0, body<&DataEngine::parseOpenFundTrend>, with0<&O::fireOpenFundTrend>, "--解析开放式基金净值走势--"},
    {2312, AlwaysAnnounce, 0, body<&DataEngine::parseOpenFundHolderStock>, with0<&O::fireOpenFundHolderStock>, "--解析开放式基金持股列表--"},
    {2313, Plain, 0, body<&DataEngine::parseOpenFundShares>, with0<&O::fireOpenFundShares>, "--解析开放式基金份额变动--"},
    {2314, Plain, 0, body<&DataEngine::parseOpenFundStruct>, with0<&O::fireOpenFundStruct>, "--解析开放式基金持有人结构--"},
    {2315, Plain, 0, body<&DataEngine::parseOpenFundDetail>, with0<&O::fireOpenFundDetail>, "--解析开放式基金概述--"},
    {2320, Plain, 0, body<&DataEngine::parseOpenNewsList>, with0<&O::fireOpenNewsList>, "--解析开放式基金新闻列表--"},
    {2321, Plain, 0, body<&DataEngine::parseOpenNewsCentent>, with0<&O::fireOpenNewsCentent>, "--解析开放式基金新闻--"},
    {2500, Plain, 0, body<&DataEngine::parseRMBRate>, with0<&O::fireRMBRate>, "--解析人民币汇率--"},
    {2600, Plain, 0, body<&DataEngine::parseStockRelInfo>,
     [](DataEngine& e, const Answer& a) { e.observer->fireStockRelInfo(relatedInfoMarker(a)); }, "--解析个股相关信息--"},
    {2602, NoDataWhenEmpty, 0, body<&DataEngine::parseStockRelInfoList>,
     [](DataEngine& e, const Answer& a) { e.observer->fireStockRelInfoList(relatedInfoMarker(a)); }, "--解析个股相关信息集合--"},
    // Image advertisement: parseImageAd with 1 for a long header, else 0.
    {2902, Plain, 0,
     [](DataEngine& e, const Answer& a) { return e.parseImageAd(a.data(), a.length(), a.longHeader() ? 1 : 0); },
     with0<&O::fireImageAd>, "--解析图片广告--"},
    {2903, Plain, 0, body<&DataEngine::parseUserReg>,
     [](DataEngine& e, const Answer&) { e.observer->fireUserReg(&e.account.regresult); }, "--用户注册--"},
    {2904, Plain, 0, body<&DataEngine::parseValidReg>,
     [](DataEngine& e, const Answer&) { e.observer->fireValidReg(&e.account.vaild_uservaild); }, "--验证注册--"},
    {2906, Plain, 0, body<&DataEngine::parsePcUserLogiin>, nullptr, "--PC版用户名登录--"},
    {2907, Own, 0, accountError, nullptr},
    {2908, Plain, 0, body<&DataEngine::parseMobilePhone>, with0<&O::fireMobilePhone>, "--上传推荐手机号码--"},
    {2910, Plain, 0, body<&DataEngine::parseUserLevel>, with0<&O::fireUserLevel>, "--取用户等级信息--"},
    {2911, Plain, 0, readSelStock, withKind<&O::fireMobileSelfSel>, "--手机号码存取自选股--"},
    {2912, Plain, 0, readSelStock, withKind<&O::fireNameSelfSel>, "--用户名字存取自选股--"},
    {2913, Plain, 0, body<&DataEngine::parseScrollText>, with0<&O::fireScrollText>, "--取滚动文本--"},
    {2914, Plain, 0, body<&DataEngine::parseHomePage>, with0<&O::fireHomePage>, "--请求首页资讯--"},
    {2915, Plain, 0, body<&DataEngine::parseLevel2BuySellInfo>, with0<&O::fireLevel2BuySellInfo>},
    {2917, Plain, 0, body<&DataEngine::parseDelegateQueue>, with0<&O::fireDelegateQueue>},
    // Level-2 day series: nothing without stk_kline; merged over held bars, else full.
    {2918, Plain, 0, daySeries<DataEngine::BarSeries::DDX>, with0<&O::fireLevel2DDX>},
    {2919, Plain, 0, daySeries<DataEngine::BarSeries::DDY>, with0<&O::fireLevel2DDY>},
    {2920, Plain, 0, daySeries<DataEngine::BarSeries::DDZ>, with0<&O::fireLevel2DDZ>},
    // Level-2 minute series: 2922 merged for request kind 1, the others while points are held.
    {2922, AlwaysAnnounce, 0,
     [](DataEngine& e, const Answer& a) {
         return a.tagType == 1 ? e.parseMargLevel2MinDDX(a.data(), a.length()) : e.parseLevel2MinDDX(a.data(), a.length());
     },
     with0<&O::fireLevel2MinDDX>},
    {2923, AlwaysAnnounce, 0,
     [](DataEngine& e, const Answer& a) {
         return e.level2.mindiffer_count >= 1 ? e.parseMargLevel2MinDiffer(a.data(), a.length())
                                       : e.parseLevel2MinDiffer(a.data(), a.length());
     },
     with0<&O::fireLevel2MinDiffer>},
    {2924, AlwaysAnnounce, 0,
     [](DataEngine& e, const Answer& a) {
         return e.level2.level2minbuysellvollist.empty() ? e.parseLevel2BuySellVol(a.data(), a.length())
                                                  : e.parseMargLevel2BuySellVol(a.data(), a.length());
     },
     with0<&O::fireLevel2BuySellVol>},
    {2927, Plain, 0, body<&DataEngine::parseStockScatter>, with0<&O::fireStockScatter>},
    // Capital line: read only while stk_kline exists, announced either way.
    {2928, Plain, 0, daySeries<DataEngine::BarSeries::CapitalLine>, with0<&O::fireCapitalLine>},
    {2929, NoDataWhenEmpty, 0, body<&DataEngine::parseIndexGX>, with0<&O::fireIndexGX>, "--请求指数贡献--"},
    {2930, Plain, 0, body<&DataEngine::parseCapitalInfo>, with0<&O::fireCapitalInfo>},
    {2931, AlwaysAnnounce, 0, body<&DataEngine::parseLevel2Scatter>, with0<&O::fireLevel2Scatter>},
    {2932, Plain, 0, body<&DataEngine::parseIndexBigInfo>, with0<&O::fireIndexBigInfo>, "--请求大盘指数的大单交易信息--"},
    // Buy/sell points: by request kind, onto the bars of the security they were asked for.
    {2933, Plain, 0,
     [](DataEngine& e, const Answer& a) { return e.readBSPointAnswer(a.data(), a.length(), a.tagType, a.tagId); },
     with0<&O::fireBSPoint>},
    // Login: dropped while nLoginStatus is 1.
    {2936, Plain, 0,
     [](DataEngine& e, const Answer& a) { return e.account.nLoginStatus != 1 && e.parseNewMobileLogin(a.data(), a.length()); },
     with0<&O::fireNewMobileLogin>, "--L2用户登录--"},
    {2937, Plain, 0, body<&DataEngine::parseProductCategory>, with0<&O::fireProductCategroy>, "--解析商品分类--"},
    {2938, Plain, 0, body<&DataEngine::parseProductList>, with0<&O::fireProductList>, "--解析商品列表--"},
    {2939, NoDataWhenEmpty, Stale | KeepsPending | LogsGeneration, body<&DataEngine::parseSecuritySData>,
     [](DataEngine& e, const Answer&) {
         e.observer->fireSecurityStatic(nullptr);
         e.observer->fireSwitchMin(nullptr);
     },
     "--解析证券静态数据--", "--忽略证券静态数据--"},
    {2940, Plain, Stale | KeepsPending, body<&DataEngine::parseSecurityDData>, with0<&O::fireSecurityDynamic>,
     "--解析证券动态数据--", "--忽略证券动态数据--"},
    // Ticks: kind 0 the page, any other the window.
    {2941, NoDataWhenEmpty, Stale | KeepsPending | LogsGeneration,
     [](DataEngine& e, const Answer& a) { return e.parseSecurityMinTrade(a.data(), a.length(), a.tagType); },
     with0<&O::fireSecurityMin>,
     "--解析证券分时成交数据--", "--忽略证券分时成交数据--"},
    // Minute values: kind 1 incremental, any other full.
    {2942, Plain, Stale | KeepsPending | Compressible | LogsMinuteGeneration,
     [](DataEngine& e, const Answer& a) {
         return e.parseSecurityMinValue(a.data(), a.length(), a.tagType == 1 ? 1 : 0);
     },
     [](DataEngine& e, const Answer& a) {
         e.observer->fireSecurityMinVal(nullptr);
         hylog("%s", a.tagType == 1 ? "--解析证券增量分钟走势数据--" : "--解析证券分钟走势数据--");
     },
     nullptr, "--忽略分钟走势数据--", "--忽略证券增量分钟线--"},
    // Security query: also settles a pending 2939 before it is read.
    {2943, Plain, 0,
     [](DataEngine& e, const Answer& a) {
         e.clearRequestObserver(2939);
         return e.parseSecurityQuery(a.data(), a.length());
     },
     with0<&O::fireSecurityQuery>, "--证券查询--"},
    // K-lines: replaced by the answer of the latest full request, else merged (parseMargKline).
    // An empty answer is read too, as it settles its request, but announces nothing.
    {2944, Own, Stale | Compressible,
     [](DataEngine& e, const Answer& a) {
         if (!e.readKlineAnswer(a.data(), a.length(), a.tagType))
             return false;
         e.observer->fireKline(nullptr);
         return true;
     },
     nullptr, nullptr, "--忽略K线数据--"},
    {2945, Plain, 0, body<&DataEngine::parseScrollWml>, with0<&O::fireScrollWML>, "--解析滚动wml数据--"},
    {2946, Plain, 0, body<&DataEngine::parsePopBulletin>, with0<&O::fireBulletin>, "--解析弹出公告数据--"},
    {2947, Plain, 0, body<&DataEngine::parsePromptText>, with0<&O::firePrompt>, "--解析提示文字信息--"},
    {2948, Plain, 0, body<&DataEngine::parseLoginId>, with0<&O::fireLoginId>, "--解析取用户登录id--"},
    {2949, Plain, 0, body<&DataEngine::parseSPoolConfig>, with0<&O::fireSPoolConfig>, "--解析股票池配置信息--"},
    {2950, NoDataWhenEmpty, 0, body<&DataEngine::parseSPoolStockList>, with0<&O::fireSPoolStockList>, "--解析股票池股票列表--"},
    {2951, NoDataWhenEmpty, 0, body<&DataEngine::parseSPoolList>, with0<&O::fireSPoolList>, "--解析股票池股票多少池信息--"},
    {2952, Plain, 0, body<&DataEngine::parseSPoolNewer>, with0<&O::fireSPoolNewer>, "--解析股票池新进入股票--"},
    {2953, Plain, 0, body<&DataEngine::parseSPoolMessageNote>, with0<&O::fireSPoolMessageNote>, "--解析设置新股票进入池短信提醒--"},
    {2954, Plain, 0, body<&DataEngine::parseUITextInfo>, withKind<&O::fireUITextInfo>, "--请求UI界面文字信息--"},
    // Quote lists: by request kind, clearing its own pending entry.
    {2955, Own, KeepsPending,
     [](DataEngine& e, const Answer& a) { return e.readStockListAnswer(a.data(), a.length(), a.tagType); }, nullptr},
    {2957, Plain, 0, body<&DataEngine::parseInfoMinTime>, with0<&O::fireInfoMineTime>, "--个股走势地雷最新时间--"},
    {2958, Plain, 0, body<&DataEngine::parseStockEXRight>, with0<&O::fireStockEXRight>, "--个股除权数据--"},
    // Attention trends: merged for any request kind but 0.
    {2960, NoDataWhenEmpty, 0,
     [](DataEngine& e, const Answer& a) { return e.parseAttentionTrendStock(a.data(), a.length(), a.tagType != 0); },
     with0<&O::fireAttentionTrendStock>, "--个股关注度趋势--"},
    {2962, NoDataWhenEmpty, 0,
     [](DataEngine& e, const Answer& a) { return e.parseAttentionTrendPlate(a.data(), a.length(), a.tagType != 0); },
     with0<&O::fireAttentionTrendPlate>, "--个股所属板块关注度趋势--"},
    {2963, Plain, 0, body<&DataEngine::parseServerTime>, with0<&O::fireServerTime>, "--服务器当前时间--"},
    {2964, Plain, 0, body<&DataEngine::parseImportantIndex>, with0<&O::fireImportantIndex>, "--请求重点指数--"},
    // Up/down counts: kind 0 replaces the series, kind 1 is merged; kinds 2 and 3 are not read.
    {2965, Plain, 0,
     [](DataEngine& e, const Answer& a) {
         if (a.tagType > 1)
             return true;
         if (!e.parseZDJSData(a.data(), a.length(), a.tagType == 1))
             return false;
         hylog("%s", a.tagType == 1 ? "--请求增量上证指数/深证指数涨跌家数目--" : "--请求全量上证指数/深证指数涨跌家数目--");
         return true;
     },
     with0<&O::fireZDJS>},
};
// clang-format on

const AnswerRoute* findRoute(uint16_t type)
{
    const auto found = std::lower_bound(std::begin(kRoutes), std::end(kRoutes), type,
        [](const AnswerRoute& route, uint16_t t) { return route.type < t; });
    return found != std::end(kRoutes) && found->type == type ? found : nullptr;
}

// Where the expansion of a compressed answer leaves the number of minute points of the day: a
// full minute answer sets the engine's count, anything else a scratch value.
uint16_t* pointCountOf(DataEngine& e, const Answer& a, uint16_t& scratch)
{
    if (a.type == 2201 && a.tagType == 0)
        return &(e.security.minLineDspNum = 0);
    if (a.type == 2942 && a.tagType != 1)
        return &(e.futures.futureMinLineDspNum = 0);
    return a.type == 2944 ? nullptr : &scratch;
}

// The expanded answer is a packet again; its body replaces the received one. False, with
// nothing to read, when the body cannot be expanded.
bool expand(DataEngine& e, Answer& a, std::vector<uint8_t>& expanded)
{
    uint16_t scratch = 0;
    const int32_t status = ExpandCompressedAnswer(
        a.packet.data(), a.packet.size(), expanded, pointCountOf(e, a, scratch));
    if (status != 0 || expanded.size() < kHeaderSize) {
        hylog("compressed answer %d dropped: expansion status %d", a.type, status);
        return false;
    }
    a.body = std::span<const uint8_t>(expanded).subspan(kHeaderSize);
    return true;
}

void announce(DataEngine& e, const AnswerRoute& route, const Answer& a)
{
    if (route.announce)
        route.announce(e, a);
    if (route.accepted)
        hylog("%s", route.accepted);
}

// Reads an accepted answer and tells every receiver; an answer its reader refuses is dropped.
void readAndAnnounce(DataEngine& e, const AnswerRoute& route, const Answer& a)
{
    if (!a.body.empty() && !route.read(e, a))
        return;
    if (route.flags & KeepsPending)
        e.clearRequestObserver(a.type);
    announce(e, route, a);
}

void logGeneration(const AnswerRoute& route, const Answer& a, uint8_t currentTagId)
{
    if (a.body.empty())
        return;
    if (route.flags & LogsMinuteGeneration)
        hylog("分钟线 %c reqid:%d tagid:%d", '0' + a.tagType, currentTagId, a.tagId);
    else if (route.flags & LogsGeneration)
        hylog("reqid:%d tagid:%d", currentTagId, a.tagId);
}

void dispatchAnswer(DataEngine& e, const AnswerRoute& route, Answer& a, uint8_t currentTagId)
{
    logGeneration(route, a, currentTagId);
    if (route.flags & Stale) {
        if (a.tagId != currentTagId) {
            hylog("%s",
                a.tagType == 1 && route.ignoredIncremental ? route.ignoredIncremental
                                                           : route.ignored);
            return;
        }
    }
    std::vector<uint8_t> expanded;
    if ((route.flags & Compressible) && a.compressed() && !a.body.empty() &&
        !expand(e, a, expanded))
        return;
    if (!route.read && (route.shape == Own || !a.body.empty())) {
        hylog("answer %d dropped: it has no reader yet", a.type);
        return;
    }

    switch (route.shape) {
    case Plain:
        if (!a.body.empty())
            readAndAnnounce(e, route, a);
        return;
    case AlwaysAnnounce: readAndAnnounce(e, route, a); return;
    case NoDataWhenEmpty:
        if (a.body.empty())
            e.observer->fireNoData();
        else
            readAndAnnounce(e, route, a);
        return;
    case Own: route.read(e, a); return;
    }
}

// The packet at the front of the run, or nothing when its header or body runs past the run.
std::optional<Answer> frontAnswer(std::span<const uint8_t> run)
{
    if (run.size() < kHeaderSize)
        return std::nullopt;
    Answer a;
    a.tagType = run[0] >> kTagTypeShift;
    a.tagId = run[0] & kTagIdMask;
    a.type = loadLE<uint16_t>(&run[kTypeOffset]);
    a.attributes = loadLE<uint16_t>(&run[kAttributesOffset]);
    const std::size_t header = a.longHeader() ? kLongHeaderSize : kHeaderSize;
    if (run.size() < header)
        return std::nullopt;
    const std::size_t length = a.longHeader() ? loadLE<uint32_t>(&run[kLengthOffset])
                                              : loadLE<uint16_t>(&run[kLengthOffset]);
    if (run.size() - header < length)
        return std::nullopt;
    a.packet = run.first(header + length);
    a.body = a.packet.subspan(header);
    return a;
}

void postResponseNotification()
{
    NotificationCenter::defaultCenter().post("kResponseNotification");
}

}  // namespace

// Every receive is one call on the main run loop; the bytes are parsed at once, so what stays in
// the buffer between receives is never more than one unfinished answer.
void DataEngine::recvDataFunc(const uint8_t* data, unsigned length)
{
    if (!data) {
        networkFailure(int(length));
        return;
    }
    if (length == 0) {
        dropUnfinishedAnswer();
        return;
    }
    _rcvdBytes.insert(_rcvdBytes.end(), data, data + length);
    network.requestFailureCount = 0;
    network.requestMaxFailCount = 1;
    parserData();
}

void DataEngine::dropUnfinishedAnswer()
{
    if (!_rcvdBytes.empty())
        hylog("connection ended: %zu bytes of an unfinished answer dropped", _rcvdBytes.size());
    _rcvdBytes.clear();
}

// The whole packets leave the buffer before they are dispatched, so nothing a receiver does can
// pull the bytes from under the walk. A header that declares an impossible body means the
// stream is out of step: the connection is reset rather than waited on.
void DataEngine::parserData()
{
    const PacketCut cut = getTheEndPackage(_rcvdBytes);
    hylog("packageLen:%zu buffer len:%zu", cut.complete, _rcvdBytes.size());
    if (cut.complete == 0 && !cut.oversized) {
        hylog("no parser Data packageLen <= 0");
        return;
    }
    std::vector<uint8_t> run;
    run.swap(_rcvdBytes);
    if (cut.oversized) {
        hylog("answer declares an oversized body: connection reset, %zu bytes dropped",
            run.size() - cut.complete);
        EndInstance();
        network.isCreatNewSockCtx = true;
    } else {
        _rcvdBytes.assign(run.begin() + std::ptrdiff_t(cut.complete), run.end());
    }
    run.resize(cut.complete);
    if (run.empty())
        return;

    hylog("parser Data");
    const std::weak_ptr<const void> alive = lifetime();
    procResponse(run.data(), int(run.size()));
    if (alive.expired())
        return;
    postResponseNotification();
    network.nNetWorkStatus = 0;
    cancelStartupRetry();
    if (alertPresenter)
        alertPresenter->withdraw(EngineAlert::Kind::NetworkTip);
}

// A run that starts with a zero byte is not a run of answers at all and is dropped whole. The
// walk stops at a packet that runs past the run, and when a receiver has ended the engine.
void DataEngine::procResponse(const uint8_t* data, int length)
{
    if (!data || length <= 0)
        return;
    if (data[0] == 0) {
        hylog("procResponse Data is \\0");
        return;
    }
    const uint8_t current = ctag__ & kTagIdMask;
    hylog("tag:%d reqid:%d tagtype:%d tagid:%d", data[0], current, data[0] >> kTagTypeShift,
        data[0] & kTagIdMask);
    const std::weak_ptr<const void> alive = lifetime();
    std::span<const uint8_t> rest(data, std::size_t(length));
    while (!rest.empty()) {
        std::optional<Answer> answer = frontAnswer(rest);
        if (!answer) {
            hylog("answer cut short: %zu bytes dropped", rest.size());
            return;
        }
        rest = rest.subspan(answer->packet.size());
        const bool emptyBody = answer->body.empty();
        const AnswerRoute* route = findRoute(answer->type);
        if (!route || !(route->flags & KeepsPending))
            clearRequestObserver(answer->type);
        if (route)
            dispatchAnswer(*this, *route, *answer, current);
        if (alive.expired())
            return;
        if (!emptyBody)
            continue;
        if (answer->type == 0)
            observer->fireNoData();
        clearRequestObserver(answer->type);
    }
}

void DataEngine::rebuildTenLevelBook()
{
    level2.l2exbuysellinfo = std::make_shared<L2EXbuySellInfo>();
    constexpr std::size_t kBookRows = 10;
    constexpr std::size_t kTenLevelRows = 20;
    constexpr std::size_t kFirstFilledRow = 5;
    if (!orderBook.buyselldata || orderBook.buyselldata->buysellitem.size() != kBookRows)
        return;
    std::vector<L2ExBuySellItem>& rows = level2.l2exbuysellinfo->L2Exbuyselllist;
    rows.resize(kTenLevelRows);
    for (std::size_t i = 0; i < kBookRows; ++i) {
        rows[kFirstFilledRow + i].price = orderBook.buyselldata->buysellitem[i].price;
        rows[kFirstFilledRow + i].vol = orderBook.buyselldata->buysellitem[i].vol;
    }
}
