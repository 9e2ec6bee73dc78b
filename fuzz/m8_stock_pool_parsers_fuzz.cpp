// Any bytes handed to the readers of the stock-pool answers: the first byte picks the reader, the
// rest is the body. No reader may read outside the body, and a record it accepts must format
// without fault.
#include "FuzzEngine.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/StockPoolFamily.h"
#include "Market/DataProvider/SPoolNewerInfo.h"
#include "Market/DataProvider/SPoolPoolInfo.h"
#include "Market/DataProvider/SPoolStockList.h"
#include "UIKit/UIAlertView.h"

namespace {

using Parse = bool (StockPoolFamily::*)(const uint8_t*, int);

constexpr Parse kParsers[] = {
    &StockPoolFamily::parseSPoolConfig,
    &StockPoolFamily::parseSPoolStockList,
    &StockPoolFamily::parseSPoolList,
    &StockPoolFamily::parseSPoolNewer,
    &StockPoolFamily::parseSPoolMessageNote,
};

void formatQuote(SPoolQuoteItem& item)
{
    item.getLastCloseString();
    item.getStopPriceString();
    item.getStopFallString();
    item.getYPositionString();
    item.getTotalEquityString();
    item.getNewPriceString();
    item.getNewPriceColor();
}

void formatEntry(SPoolEntry& entry)
{
    entry.getDateString();
    entry.getTimeString();
    entry.getInPoolTimeString();
}

void formatRecords(DataEngine& e)
{
    if (e.stockPools().spStockList) {
        for (SPoolStockListItem& item : e.stockPools().spStockList->listItems) {
            formatQuote(item);
            formatEntry(item);
            item.getZFString();
            item.getSYString();
            item.getSYColor();
            item.getInPoolPriceString();
        }
    }
    if (e.stockPools().spPoolList) {
        for (SPoolPoolInfoItem& item : e.stockPools().spPoolList->listItems) {
            formatQuote(item);
            item.getHighPriceString();
            for (SPoolPoolInfoSubItem& sub : item.subItems)
                formatEntry(sub);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    DataEngine& e = fuzzEngine("m8-stock-pool-parsers-fuzz");
    const Parse parse = kParsers[data[0] % std::size(kParsers)];
    if ((StockPoolFamily::of(e).*parse)(data + 1, int(size - 1)))
        formatRecords(e);
    // The SMS alert result is shown on every accepted answer; none may pile up.
    UIAlertView::dismissAllVisibleAlerts();
    return 0;
}
