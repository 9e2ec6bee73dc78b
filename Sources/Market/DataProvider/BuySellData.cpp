#include "Market/DataProvider/BuySellData.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Util/Util.h"

#include <algorithm>

// A level kept from an older book still takes the previous close of the book held now.
UIColor BuySellItem::getPriceColor() const
{
    const DataEngine& engine = DataEngine::Instance();
    const int32_t lastclose =
        engine.orderBook().buyselldata ? engine.orderBook().buyselldata->lastclose : 0;
    return Util::getColorFromPrice(price, lastclose);
}

int32_t BuySellData::getMaxVolValue() const
{
    int32_t most = 0;
    for (const BuySellItem& item : buysellitem)
        most = std::max(most, item.vol);
    return most;
}
