/*
 * Formats six order-size shares through one common formatter, Level2Catter::shareText, with each
 * accessor overwriting its own cached string and no other.
 */
#include "Market/DataProvider/StockScatterItem.h"

const std::string& StockScatterItem::getMidPerBuyString()
{
    // The reference returned is to the member itself, so it must not outlive the item.
    return strmidper_buy = Level2Catter::shareText(midper_buy);
}

const std::string& StockScatterItem::getBigPerBuyString()
{
    return strbigper_buy = Level2Catter::shareText(bigper_buy);
}

const std::string& StockScatterItem::getBigBigPerBuyString()
{
    return strbigbigper_buy = Level2Catter::shareText(bigbigper_buy);
}

const std::string& StockScatterItem::getMidPerSellString()
{
    return strmidper_sell = Level2Catter::shareText(midper_sell);
}

const std::string& StockScatterItem::getBigPerSellString()
{
    return strbigper_sell = Level2Catter::shareText(bigper_sell);
}

const std::string& StockScatterItem::getBigBigPerSellString()
{
    return strbigbigper_sell = Level2Catter::shareText(bigbigper_sell);
}
