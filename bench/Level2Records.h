/*
 * Fills the DataEngine singleton with fixed, invented records, so a benchmark draws the same
 * content on every run without requesting any data. Each function supplies its own part and needs
 * none of the others to have run. They go into whichever engine exists at the time of the call, so
 * call them after a run's engine folder is set up. holdQueues appends to the queue arrays, so a
 * second call on the same engine doubles them.
 */
#pragma once

// Level-2 records of a busy day for the frame benchmarks, held in the engine as its answers
// would leave them. Header-only, as FullFrame.h.

#include "Market/DataProvider/CapitalInfoItem.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/Level2Catter.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"

#include <memory>

namespace level2_records {

inline void holdStock()
{
    // Both records carry the same close of 1000, so the new price of 1032 is a rise of 32 against
    // either one.
    auto security = std::make_shared<SecurityStatic>();
    security->type = 1;
    security->median = 2;
    security->unit = 100;
    security->lastclose = 1000;
    DataEngine& engine = DataEngine::Instance();
    HeldSecurity::holdStatic(engine, security);
    auto quote = std::make_shared<Stkdynamic>();
    quote->newprice = 1032;
    quote->lastclose = 1000;
    HeldSecurity::holdQuote(engine, quote);
}

// Both queues full (more than the 33 shown) beside a ten-level book.
inline void holdQueues()
{
    auto book = std::make_shared<L2EXbuySellInfo>();
    book->L2Exbuyselllist.resize(20);
    for (std::size_t i = 0; i < 20; ++i) {
        // Prices fall by one a slot, from 1042 to 1023. Slots 9 and 10 hold 1033 and 1032, the
        // sell and buy queue prices set below; keep them in step.
        book->L2Exbuyselllist[i].price = 1042 - int32_t(i);
        book->L2Exbuyselllist[i].vol = 1200 + 700 * int32_t(i);
    }
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::level2(engine).l2exbuysellinfo = book;
    auto& level2 = EngineInternals::level2(engine);
    level2.wttype1_sell = 2;
    level2.wttype2_sell = 1;
    level2.wtprice_sell = 1033;
    level2.wtbuysells_sell = 48;
    level2.wttype1_buy = 0;
    level2.wtprice_buy = 1032;
    level2.wtbuysells_buy = 40;
    // The sell queue grows from 37 to 9954 and the buy queue shrinks from 5000 to 441, so 48 steps
    // keep each entry positive.
    for (int i = 0; i < 48; ++i) {
        level2.wtarray_sell.push_back(37 + 211 * i);
        level2.wtarray_buy.push_back(5000 - 97 * i);
    }
    level2.wtarray_sellcount = int32_t(level2.wtarray_sell.size());
    level2.wtarray_buycount = int32_t(level2.wtarray_buy.size());
}

// The money-flow summary.
inline void holdCapital()
{
    auto item = std::make_shared<CapitalInfoItem>();
    item->sellcount = 5230000;
    item->sellave = 1036;
    item->buycount = 4810000;
    item->buyave = 1028;
    // Negative beside the positive counts, in line with sellcount exceeding buycount.
    item->ddx = -1234;
    item->dc = -35;
    item->bigbig_buy = 12;
    item->bigbig_sell = 9;
    item->big_buy = 140;
    item->big_sell = 122;
    item->mid_buy = 1500;
    item->mid_sell = 1420;
    EngineInternals::level2(DataEngine::Instance()).capitalinfoitem = item;
}

// The trade-size blocks and 200 large orders.
inline void holdDistribution()
{
    auto scatter = std::make_shared<Level2Catter>();
    scatter->bigbigper = 1234;
    scatter->bigper = 2345;
    scatter->midper = 3456;
    scatter->bigbigper_sell = 1111;
    scatter->bigper_sell = 2222;
    scatter->midper_sell = 3333;
    scatter->jgbuyunit = 17;
    scatter->jgsellunit = 9;
    scatter->items.resize(200);
    for (int i = 0; i < 200; ++i) {
        scatter->items[std::size_t(i)].jytype = i % 4;
        // The remainder keeps this within 930 to 959, and i % 4 above spreads the 200 items
        // evenly, 50 to each type.
        scatter->items[std::size_t(i)].date = 930 + i % 30;
        scatter->items[std::size_t(i)].vol = 10000 + 37 * i;
    }
    EngineInternals::level2(DataEngine::Instance()).level2catter = scatter;
}

}  // namespace level2_records
