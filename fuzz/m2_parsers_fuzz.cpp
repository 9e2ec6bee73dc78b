// Any bytes handed to the readers of the K-lines, the order book, market breadth, the index bar
// and the two lookups: the first byte picks the reader (and for the K-lines the bar class and
// the merge mode), the rest is the body. No reader may read outside the body, the bars held
// must stay in ascending order and linked, and an accepted record must format without fault.
#include "FuzzEngine.h"
#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/OrderBookFamily.h"
#include "Market/DataProvider/Dispatch/AnswerRoute.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/Dispatch/AnswerRoute.h"
#include "Market/DataProvider/IndexItem.h"
#include "Market/DataProvider/Lists/QueryFamily.h"
#include "Market/DataProvider/UpDownInfo.h"
#include "support/EngineInternals.h"

#include <cstdlib>

namespace {

using namespace AnswerRouting;

constexpr Read kParsers[] = {
    body<&OrderBookFamily::parseBuySell>,
    body<&OrderBookFamily::parseUpDown>,
    body<&OrderBookFamily::parseIndex>,
    body<&QueryFamily::parseKeyQuery>,
    body<&QueryFamily::parseSecurityQuery>,
};
constexpr char kTags[] = {'0', '1', '2', '\0'};

DataEngine& engine()
{
    return fuzzEngine("m2-parsers-fuzz");
}

// A few bars of every class, so that a merge has something to merge into whatever its tag.
void holdBars(DataEngine& e, char tag)
{
    static const uint8_t kHeld[] = {0, 3, 0, 0x10, 0, 0, 0, 10, 0, 0, 0, 12, 0, 0, 0, 9, 0, 0, 0,
        11, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0x20, 0, 0, 0, 11, 0, 0, 0, 13, 0, 0, 0, 9, 0, 0, 0,
        12, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 0x30, 0, 0, 0, 12, 0, 0, 0, 14, 0, 0, 0, 10, 0, 0, 0,
        13, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0};
    KLineFamily::of(e).parseKline(kHeld, int(sizeof kHeld), tag);
}

// Day, week and month dates rise. A minute bar holds only its day, hour and minute: its order is
// the order the answers gave, which carries no month to check it against.
bool inTimeOrder(const KLineItem& older, const KLineItem& newer)
{
    return older.ktype == 1 || older.date <= newer.date;
}

void checkBars(const DataEngine& e)
{
    if (!e.kline().stk_kline)
        return;
    const KLineArray& bars = *e.kline().stk_kline;
    for (size_t i = 0; i < bars.size(); ++i) {
        if (bars[i].preKItem != (i == 0 ? nullptr : &bars[i - 1]))
            std::abort();
        if (i > 0 && !inTimeOrder(bars[i - 1], bars[i]))
            std::abort();
    }
}

void formatAll(DataEngine& e)
{
    if (e.orderBook().buyselldata) {
        for (BuySellItem& level : e.orderBook().buyselldata->buysellitem) {
            level.getPriceString();
            level.getVolString();
            level.getPriceColor();
        }
    }
    if (e.orderBook().updowninfo) {
        e.orderBook().updowninfo->getAveString();
        e.orderBook().updowninfo->getQMarketAmountString();
        e.orderBook().updowninfo->getUpRiseString();
    }
    for (const auto& entry : e.orderBook().indexlist) {
        entry->getPriceString();
        entry->getZFString();
        entry->getZDString();
        entry->getAmountString();
    }
}

// K-lines: bits 0-1 of the selector pick the bar class, bit 2 full or merge, bit 3 the merge
// mode; the rest of the selector values go to the other readers.
void fuzzKline(DataEngine& e, uint8_t selector, const uint8_t* body, int length)
{
    const char tag = kTags[selector & 3];
    if (selector & 4) {
        holdBars(e, tag);
        EngineInternals::kline(e).kline_type = selector & 16 ? 2 : 7;
        EngineInternals::kline(e).margKLineType = selector >> 3 & 1;
        KLineFamily::of(e).parseMargKline(body, length, tag);
    } else {
        KLineFamily::of(e).parseKline(body, length, tag);
    }
    checkBars(e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    DataEngine& e = engine();
    const uint8_t selector = data[0];
    if (selector < 128) {
        fuzzKline(e, selector, data + 1, int(size - 1));
        return 0;
    }
    const Read parse = kParsers[selector % std::size(kParsers)];
    if (parse(e, Answer{.body = {data + 1, size - 1}}))
        formatAll(e);
    return 0;
}
