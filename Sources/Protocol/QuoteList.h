#pragma once

#include <cstdint>

// The quote-list message: a request names a list id and a column mask; every row of the answer
// carries the code, name and prices, then the groups of columns the mask selects, in the order of
// their bits.
namespace QuoteList {

// List ids. Ids above kLastMarketList are sectors, whose rows carry only the volume and bulletin
// groups.
inline constexpr uint16_t kShares = 0;
inline constexpr uint16_t kNationalIndexes = 101;
inline constexpr uint16_t kGlobalIndexes = 102;
inline constexpr uint16_t kSectorIndexes =
    105;                                     // each row carries its sector's id after the prices
inline constexpr uint16_t kHistory = 106;    // the recently viewed codes, sent by the client
inline constexpr uint16_t kOwnStocks = 107;  // the own stocks, sent by the client
inline constexpr uint16_t kLastMarketList = 200;

// Column groups of the mask.
enum Column : uint16_t {
    kVolume = 0x0001,       // i16 unit, i32 volume
    kSellVolume = 0x0002,   // i32
    kLastTrade = 0x0004,    // i32
    kVolumeRatio = 0x0008,  // i16
    kTurnover = 0x0010,     // i16
    kRiseSpeed = 0x0020,    // i16
    kOrderRatio = 0x0040,   // i16
    kBulletins = 0x0080,    // i8
    kValuation = 0x0100,    // i32 price/earnings, i32 price/book
    kBestOrders = 0x0200,   // i32 sell one, i32 buy one
    kStage = 0x0400,        // i32 change and turnover over 7 days, the same over 30
    kDDE =
        0x0800,  // i16 DDX, i16 DDY, i32 DDZ, i32 DDX and DDY over 60 days, i8 red days, i8 red run
};

}  // namespace QuoteList
