/*
 * Builds one invented stock by assigning the engine's state records directly. holdTradedStock
 * supplies the static record, quote, two books and ticks; holdCurrentWithMinutes runs it first,
 * then adds the code, name, type, market and a minute series. Values come from constants and loop
 * indexes, so runs are alike. The tick lists are appended to while the other records are replaced,
 * so a second call on the same engine leaves 120 ticks beside a total of 60.
 */
#pragma once

// A traded stock the panel and screen benchmarks draw: its static and dynamic records, a
// ten-level book with its Level-2 twin, and 60 ticks.

#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "support/EngineInternals.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/Stkdynamic.h"

#include <cstdint>
#include <memory>

// `kind` is the security kind of the static record.
inline void holdTradedStock(int32_t kind)
{
    DataEngine& e = DataEngine::Instance();
    auto security = std::make_shared<SecurityStatic>();
    security->type = kind;
    security->median = 2;
    security->unit = 100;
    security->lastclose = 1000;
    // The two stops lie 10% either side of the close of 1000, and the quote's high of 1050 and low
    // of 990 stay between them.
    security->stopprice = 1100;
    security->stopfall = 900;
    security->totalequity = 2000000;
    security->yposition = 1000000;
    EngineInternals::security(e).securitystaticlist = security;
    auto quote = std::make_shared<Stkdynamic>();
    quote->newprice = 1032;
    quote->lastclose = 1000;
    quote->open = 1005;
    quote->high = 1050;
    quote->low = 990;
    quote->vol = 123456;
    quote->amount = 12800;
    quote->xs = 35;
    quote->innervol = 60000;
    quote->gb = 1;
    quote->lb = 13400;
    EngineInternals::security(e).stk_dynamic = quote;

    auto book = std::make_shared<BuySellData>();
    book->lastclose = 1000;
    auto twin = std::make_shared<L2EXbuySellInfo>();
    twin->L2Exbuyselllist.resize(20);
    for (int i = 0; i < 10; ++i) {
        BuySellItem level;
        // The first five levels run from 1037 to 1033 and the last five from 1031 to 1027, leaving
        // out 1032, the quote's new price.
        level.price = i < 5 ? 1037 - i : 1036 - i;
        level.vol = 1200 + 700 * i;
        book->buysellitem.push_back(level);
        // The ten levels fill slots 5 to 14 of 20, and the outer slots stay as resize made them.
        // The cast assigns just the BookSlot part of the element.
        static_cast<BookSlot&>(twin->L2Exbuyselllist[std::size_t(5 + i)]) = level;
    }
    book->count = 10;
    EngineInternals::orderBook(e).buyselldata = book;
    EngineInternals::level2(e).l2exbuysellinfo = twin;

    TickState& ticks = EngineInternals::ticks(e);
    ticks.securitymindatalist = std::make_shared<SecurityMinData>();
    for (int i = 0; i < 60; ++i) {
        auto tick = std::make_shared<SecurityMinDataItem>();
        tick->dtime = 1400 + i % 60;
        // The direction flag shares the word with the price, so a reader must mask it off. Ticks
        // whose index is a multiple of 3 go without it: i = 3 stores plain 1023, i = 4 stores 1024
        // with the bit.
        tick->price = uint32_t(1020 + i % 15) | (i % 3 ? SecurityMinDataItem::kDirectionBit : 0);
        tick->volume = 10 + 17 * i;
        // Both lists share the same tick object, so a change made through one shows in the other.
        ticks.pricevolumeList.push_back(tick);
        ticks.mintradelistex.push_back(tick);
    }
    ticks.pvl.total = 60;
}

// The traded security made the current one, on the Shanghai market, with a morning of its own
// minutes.
inline void holdCurrentWithMinutes(const char* code, const char* name, int32_t kind)
{
    holdTradedStock(kind);
    DataEngine& e = DataEngine::Instance();
    EngineInternals::security(e).stk_code = code;
    EngineInternals::security(e).stk_name = name;
    EngineInternals::security(e).stk_type = kind;
    // Relies on holdTradedStock having just created the static record; without it this would go
    // through a null pointer.
    EngineInternals::security(e).securitystaticlist->market = 1;
    EngineInternals::security(e).stk_minute = std::make_shared<StkMinute>();
    EngineInternals::security(e).minuteTrendCode = code;
    EngineInternals::security(e).stk_minute->closeprice = 1000;
    int32_t volume = 0;
    for (int i = 0; i < 120; ++i) {
        StkMinuteItem point;
        point.time = 930 + i;
        // Scatters prices between 970 and 1030 without a random source: i = 2 gives 74 % 61 = 13,
        // hence 983.
        point.price = 1000 + (i * 37 % 61) - 30;
        point.ave = 1000 + (i % 20) - 10;
        // Volume is a running total that never falls: the first point holds 100, the second adds
        // 137 and holds 237.
        volume += 100 + (i * 37) % 900;
        point.vol = volume;
        EngineInternals::security(e).stk_minute->mins.push_back(point);
    }
}
