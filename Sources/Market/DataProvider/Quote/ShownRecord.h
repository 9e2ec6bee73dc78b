#pragma once

#include "Market/DataProvider/Quote/SecurityFacet.h"

// What a screen shows of the current security, dropped (DataEngine::forgetShown) so that the
// next one it shows does not start from the last one's.
enum class SecurityFacet::ShownRecord {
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
