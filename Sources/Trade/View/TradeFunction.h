#pragma once

#include <cstdint>

// The trade functions: the tags of the trade grid's buttons; 2001, 2003, 2005 and 2006 are also
// the kinds of the trade lists.
enum TradeFunction : int32_t {
    TradeAssets = 2001,
    TradeOrderEntry = 2002,
    TradeCancelOrders = 2003,
    TradeDealReport = 2004,
    TradeTodayOrders = 2005,
    TradeTodayDeals = 2006,
    TradeTransfer = 2007,
    TradePasswordChange = 2008,
    TradeExit = 2009,
};
