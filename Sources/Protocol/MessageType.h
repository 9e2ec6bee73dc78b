#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// The message types of the quote protocol, the u16 at bytes 1-2 of every packet. A request and
// its answer share one type. The client, the local quote server and the tests all name a message
// by these constants, so a number is written once.
namespace MessageType {

// An empty answer of this type tells the client that there is nothing to show.
inline constexpr uint16_t kNoData = 0;

// Start-up, accounts and the server list
inline constexpr uint16_t kServerList = 1000;
inline constexpr uint16_t kDelegateInfo = 1001;
inline constexpr uint16_t kUserReg = 2903;
inline constexpr uint16_t kValidReg = 2904;
inline constexpr uint16_t kPcLogin = 2906;
inline constexpr uint16_t kAccountError = 2907;
inline constexpr uint16_t kMobilePhone = 2908;
inline constexpr uint16_t kUserLevel = 2910;
inline constexpr uint16_t kKeepAlive = 2925;
inline constexpr uint16_t kLogin = 2936;
inline constexpr uint16_t kLoginId = 2948;
inline constexpr uint16_t kServerTime = 2963;

// Own stocks kept on the server
inline constexpr uint16_t kCrmSelfStock = 1902;
inline constexpr uint16_t kComService = 1903;
inline constexpr uint16_t kComPws = 1904;
inline constexpr uint16_t kSelStockByPhone = 2911;
inline constexpr uint16_t kSelStockByName = 2912;

// One security: quotes, trends, bars and lookups
inline constexpr uint16_t kKeyQuery = 2000;
inline constexpr uint16_t kMinute = 2201;
inline constexpr uint16_t kDynamic = 2203;
inline constexpr uint16_t kOrderBook = 2204;
inline constexpr uint16_t kUpDown = 2206;
inline constexpr uint16_t kIndexBar = 2207;
inline constexpr uint16_t kStockScatter = 2927;
inline constexpr uint16_t kCapitalInfo = 2930;
inline constexpr uint16_t kBSPoint = 2933;
inline constexpr uint16_t kSecurityStatic = 2939;
inline constexpr uint16_t kSecurityDynamic = 2940;
inline constexpr uint16_t kSecurityTicks = 2941;
inline constexpr uint16_t kSecurityMinValue = 2942;
inline constexpr uint16_t kSecurityQuery = 2943;
inline constexpr uint16_t kKLine = 2944;
inline constexpr uint16_t kInfoMineTime = 2957;
inline constexpr uint16_t kExRights = 2958;
inline constexpr uint16_t kAttentionTrendStock = 2960;
inline constexpr uint16_t kAttentionTrendPlate = 2962;

// Level-2
inline constexpr uint16_t kLevel2BuySellInfo = 2915;
inline constexpr uint16_t kDelegateQueue = 2917;
inline constexpr uint16_t kLevel2DDX = 2918;
inline constexpr uint16_t kLevel2DDY = 2919;
inline constexpr uint16_t kLevel2DDZ = 2920;
inline constexpr uint16_t kLevel2MinDDX = 2922;
inline constexpr uint16_t kLevel2MinDiffer = 2923;
inline constexpr uint16_t kLevel2BuySellVol = 2924;
inline constexpr uint16_t kCapitalLine = 2928;
inline constexpr uint16_t kLevel2Scatter = 2931;

// Lists, indexes and futures products
inline constexpr uint16_t kIndexContribution = 2929;
inline constexpr uint16_t kIndexBigInfo = 2932;
inline constexpr uint16_t kProductCategory = 2937;
inline constexpr uint16_t kProductList = 2938;
inline constexpr uint16_t kQuoteList = 2955;
inline constexpr uint16_t kImportantIndex = 2964;
inline constexpr uint16_t kUpDownCounts = 2965;
inline constexpr uint16_t kRMBRate = 2500;

// Funds
inline constexpr uint16_t kOpenFundList = 2300;
inline constexpr uint16_t kMoneyFundList = 2301;
inline constexpr uint16_t kOpenFundInfo = 2310;
inline constexpr uint16_t kOpenFundTrend = 2311;
inline constexpr uint16_t kOpenFundHolding = 2312;
inline constexpr uint16_t kOpenFundShares = 2313;
inline constexpr uint16_t kOpenFundStruct = 2314;
inline constexpr uint16_t kOpenFundDetail = 2315;
inline constexpr uint16_t kOpenFundNewsList = 2320;
inline constexpr uint16_t kOpenFundNewsText = 2321;

// Stock pools
inline constexpr uint16_t kSPoolConfig = 2949;
inline constexpr uint16_t kSPoolStockList = 2950;
inline constexpr uint16_t kSPoolList = 2951;
inline constexpr uint16_t kSPoolNewer = 2952;
inline constexpr uint16_t kSPoolMessageNote = 2953;

// Service texts and pictures
inline constexpr uint16_t kStockRelInfo = 2600;
inline constexpr uint16_t kStockRelInfoList = 2602;
inline constexpr uint16_t kPopMessage = 2900;
inline constexpr uint16_t kImageAd = 2902;
inline constexpr uint16_t kScrollText = 2913;
inline constexpr uint16_t kHomePage = 2914;
inline constexpr uint16_t kScrollWml = 2945;
inline constexpr uint16_t kBulletin = 2946;
inline constexpr uint16_t kPromptText = 2947;
inline constexpr uint16_t kUITextInfo = 2954;

// Every type above, in ascending order: the types an answer may carry, whether the client reads
// it or not. A type added above goes here too, or its answers end the connection as out of step.
inline constexpr auto kKnownTypes = [] {
    std::array types{
        kNoData,
        kServerList,
        kDelegateInfo,
        kUserReg,
        kValidReg,
        kPcLogin,
        kAccountError,
        kMobilePhone,
        kUserLevel,
        kKeepAlive,
        kLogin,
        kLoginId,
        kServerTime,
        kCrmSelfStock,
        kComService,
        kComPws,
        kSelStockByPhone,
        kSelStockByName,
        kKeyQuery,
        kMinute,
        kDynamic,
        kOrderBook,
        kUpDown,
        kIndexBar,
        kStockScatter,
        kCapitalInfo,
        kBSPoint,
        kSecurityStatic,
        kSecurityDynamic,
        kSecurityTicks,
        kSecurityMinValue,
        kSecurityQuery,
        kKLine,
        kInfoMineTime,
        kExRights,
        kAttentionTrendStock,
        kAttentionTrendPlate,
        kLevel2BuySellInfo,
        kDelegateQueue,
        kLevel2DDX,
        kLevel2DDY,
        kLevel2DDZ,
        kLevel2MinDDX,
        kLevel2MinDiffer,
        kLevel2BuySellVol,
        kCapitalLine,
        kLevel2Scatter,
        kIndexContribution,
        kIndexBigInfo,
        kProductCategory,
        kProductList,
        kQuoteList,
        kImportantIndex,
        kUpDownCounts,
        kRMBRate,
        kOpenFundList,
        kMoneyFundList,
        kOpenFundInfo,
        kOpenFundTrend,
        kOpenFundHolding,
        kOpenFundShares,
        kOpenFundStruct,
        kOpenFundDetail,
        kOpenFundNewsList,
        kOpenFundNewsText,
        kSPoolConfig,
        kSPoolStockList,
        kSPoolList,
        kSPoolNewer,
        kSPoolMessageNote,
        kStockRelInfo,
        kStockRelInfoList,
        kPopMessage,
        kImageAd,
        kScrollText,
        kHomePage,
        kScrollWml,
        kBulletin,
        kPromptText,
        kUITextInfo,
    };
    std::ranges::sort(types);
    return types;
}();

// Whether a packet of the type can belong to the protocol at all: at the start of a packet, a
// type outside it means the stream lost its packet boundaries.
constexpr bool isKnown(uint16_t type)
{
    return std::ranges::binary_search(kKnownTypes, type);
}

}  // namespace MessageType
