#include "Trade/View/WTScrollTableListView.h"

#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/OfflineEngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class TradeGrid : public OfflineEngineTest {};

}  // namespace

// The trade screens' grid is no receiver of the quote engine, unlike the market grids.
TEST_F(TradeGrid, HearsNothingFromTheQuoteEngine)
{
    const auto grid = std::make_shared<WTScrollTableListView>(Rect{0, 0, 320, 300});
    const DataEngineOberverInterface* receiver = grid.get();
    const auto receivers = e->observer->receivers();
    EXPECT_EQ(std::find(receivers.begin(), receivers.end(), receiver), receivers.end());
}
