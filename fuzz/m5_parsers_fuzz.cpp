// Any bytes handed to the readers of the futures categories and product lists, the ticks and the
// minute values: the first byte picks the reader (and for the ticks and minute values the
// request kind, and which security the latest request named), the rest is the body. No
// reader may read outside the body, the category columns must stay parallel, the tick window's
// header must count the ticks it holds, and an accepted record must format without fault.
#include "FuzzEngine.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Minute/TickFamily.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Lists/FuturesProductFamily.h"
#include "Market/DataProvider/ProductListItem.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityMinVal.h"

#include <cstdlib>

namespace {

DataEngine& engine()
{
    return fuzzEngine("m5-parsers-fuzz");
}

void checkCategories(const DataEngine& e)
{
    if (e.futuresProducts().dicProductCategory.empty())
        return;
    const std::size_t rows = e.futuresProducts().dicProductCategory.at("Name").array()->size();
    for (const char* key : {"DspType", "KindID", "NodeType", "ClassID"}) {
        if (e.futuresProducts().dicProductCategory.at(key).array()->size() != rows)
            std::abort();
    }
}

void formatProducts(DataEngine& e)
{
    for (const auto& row : e.futuresProducts().productlist) {
        row->getNewPriceString();
        row->getZFString();
        row->getZDString();
        row->getDayDiffString();
        row->getVolumeString();
        row->getNewPriceColor();
    }
}

void formatTicks(DataEngine& e, bool window)
{
    if (window &&
        std::size_t(e.ticks().securitymindatalistex->num) != e.ticks().mintradelistex.size())
        std::abort();
    for (const auto* list : {&e.ticks().pricevolumeList, &e.ticks().mintradelistex}) {
        for (const auto& tick : *list) {
            tick->getTimeExString();
            tick->getPriceString();
            tick->getIncStockString();
            tick->getVolumeExColor();
        }
    }
}

void formatMinuteValues(DataEngine& e)
{
    if (!e.ticks().securityminvallist)
        return;
    for (SecurityMinValItem& point : e.ticks().securityminvallist->minvallist) {
        point.getTimeString();
        point.getZFString();
        point.getNewPriceString();
    }
}

// A day of three minute values, so that an incremental answer has something to extend.
void holdMinuteValues(DataEngine& e)
{
    static const uint8_t kHeld[] = {1, 0, 0, 2, 0, 3, 0, 0xA2, 3, 0, 0, 0x10, 0x0E, 0, 0, 5, 0, 0,
        0, 0x10, 0x0E, 0, 0, 9, 0, 0, 0, 0xA3, 3, 0, 0, 0x12, 0x0E, 0, 0, 6, 0, 0, 0, 0x11, 0x0E, 0,
        0, 9, 0, 0, 0, 0xA4, 3, 0, 0, 0x0F, 0x0E, 0, 0, 7, 0, 0, 0, 0x10, 0x0E, 0, 0, 8, 0, 0, 0};
    TickFamily::of(e).noteMinuteValueRequest("SCRB2410");
    TickFamily::of(e).parseSecurityMinValue(kHeld, int(sizeof kHeld), 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    DataEngine& e = engine();
    const uint8_t selector = data[0];
    const uint8_t* body = data + 1;
    const int length = int(size - 1);
    const int kind = selector >> 2 & 3;
    switch (selector & 3) {
    case 0:
        FuturesProductFamily::of(e).parseProductCategory(body, length);
        checkCategories(e);
        return 0;
    case 1:
        if (FuturesProductFamily::of(e).parseProductList(body, length))
            formatProducts(e);
        return 0;
    case 2:
        TickFamily::of(e).noteWindowRequest(selector & 16 ? "SCRB2410" : "DCM2501");
        if (TickFamily::of(e).parseSecurityMinTrade(body, length, kind))
            formatTicks(e, kind != 0);
        return 0;
    default:
        holdMinuteValues(e);
        if (selector & 16)
            TickFamily::of(e).noteMinuteValueRequest("DCM2501");
        if (TickFamily::of(e).parseSecurityMinValue(body, length, kind & 1))
            formatMinuteValues(e);
        return 0;
    }
}
