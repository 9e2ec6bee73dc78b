/*
 * Checks that an order book level works out its colour anew on each call, against the lastclose of
 * the book the engine holds at that moment. The same item therefore turns from rise to fall to
 * level as the book changes.
 */
#include "Market/DataProvider/BuySellData.h"

#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

namespace {

using BuySellLevels = EngineTest;

TEST_F(BuySellLevels, ColoursFollowThePreviousCloseOfTheBookHeldNow)
{
    DataEngine& e = DataEngine::Instance();
    BuySellItem kept;
    kept.price = 1010;
    kept.vol = 25000;
    EXPECT_EQ(kept.getPriceColor(), RecordFormat::namedColor("clrRise"));  // no book: against 0
    EngineInternals::orderBook(e).buyselldata = std::make_shared<BuySellData>();
    EngineInternals::orderBook(e).buyselldata->lastclose = 1020;
    EXPECT_EQ(kept.getPriceColor(), RecordFormat::namedColor("clrFall"));
    EngineInternals::orderBook(e).buyselldata->lastclose = 1010;
    EXPECT_EQ(kept.getPriceColor(), RecordFormat::namedColor("clrPlane"));
    // An item with nothing set stays level, although the held close is 1010.
    EXPECT_EQ(BuySellItem().getPriceColor(), RecordFormat::namedColor("clrPlane"));
    EXPECT_EQ(kept.getPriceString(), "10.10");
    // 25000 is shown in units of 万 (10000), which gives 2.50.
    EXPECT_EQ(kept.getVolString(), "2.50万");
    EXPECT_EQ(BuySellItem().getPriceString(), "--");
    EXPECT_EQ(BuySellItem().getVolString(), "--");
    EXPECT_EQ(kept.getVolColor(), RecordFormat::namedColor("clrVol"));
}

}  // namespace
