// Any bytes handed to the readers of the Level-2 day and minute series, the ten-level book, the
// order queues, the money flow, the trade-size distribution, the buy/sell points and the index
// analysis: the first byte picks the reader, the rest is the body. No reader may read or write
// outside the body, the series and the book, counts must match what is held, and an accepted
// record must format without fault.
#include "FuzzEngine.h"
#include "Market/DataProvider/BSItem.h"
#include "Market/DataProvider/CapitalInfoItem.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Dispatch/AnswerRoute.h"
#include "Market/DataProvider/IndexBigItem.h"
#include "Market/DataProvider/IndexGXItem.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/Level2/Level2Family.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Level2Catter.h"
#include "Market/DataProvider/Level2MinBuySellVolItem.h"
#include "Market/DataProvider/Lists/IndexAnalysisFamily.h"
#include "Market/DataProvider/Lists/IndexAnalysisState.h"
#include "Market/DataProvider/StockScatterItem.h"
#include "support/EngineInternals.h"

#include <cstdlib>

namespace {

using namespace AnswerRouting;

// Runs one reader for each input against an engine that has first been given something to work on.
// The entry point calls hold to fill in what is missing, sets the request dates, lets the first
// byte pick a reader from this table or the buy/sell point merge, and passes on the remaining
// bytes. An accepted answer has its records formatted, and check then runs whether the answer was
// accepted or not. hold must come first, because check and formatAll go through the book, and
// check through the bars, without a null test.
constexpr Read kParsers[] = {
    body<&KLineFamily::parseLevel2DDX>,
    body<&KLineFamily::parseMargLevel2DDY>,
    body<&KLineFamily::parseLevel2DDZ>,
    body<&KLineFamily::parseMargLevel2DDZ>,
    body<&KLineFamily::parseMargCapitalLine>,
    body<&Level2Family::parseLevel2MinDDX>,
    body<&Level2Family::parseMargLevel2MinDDX>,
    body<&Level2Family::parseLevel2MinDiffer>,
    body<&Level2Family::parseMargLevel2MinDiffer>,
    body<&Level2Family::parseLevel2BuySellVol>,
    body<&Level2Family::parseMargLevel2BuySellVol>,
    body<&Level2Family::parseLevel2BuySellInfo>,
    body<&Level2Family::parseDelegateQueue>,
    body<&Level2Family::parseCapitalInfo>,
    body<&Level2Family::parseLevel2Scatter>,
    body<&Level2Family::parseStockScatter>,
    body<&KLineFamily::parseBSPoint>,
    body<&IndexAnalysisFamily::parseIndexGX>,
    body<&IndexAnalysisFamily::parseIndexBigInfo>,
};

DataEngine& engine()
{
    return fuzzEngine("m6-parsers-fuzz");
}

// Three day bars, a ten-level book and a few minutes of each series, so that every reader has
// something to write into or merge with.
void hold(DataEngine& e)
{
    static const uint8_t kBars[] = {0, 3, 0, 0x10, 0, 0, 0, 10, 0, 0, 0, 12, 0, 0, 0, 9, 0, 0, 0,
        11, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0x20, 0, 0, 0, 11, 0, 0, 0, 13, 0, 0, 0, 9, 0, 0, 0,
        12, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 0x30, 0, 0, 0, 12, 0, 0, 0, 14, 0, 0, 0, 10, 0, 0, 0,
        13, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0};
    // Bars already held are kept, so a reader can meet what earlier answers left on them.
    if (!e.kline().stk_kline)
        KLineFamily::of(e).parseKline(kBars, int(sizeof kBars), '0');
    Level2State& level2 = EngineInternals::level2(e);
    // The book is rebuilt when it is absent or does not have 20 slots, the size that check insists
    // on.
    if (!level2.l2exbuysellinfo || level2.l2exbuysellinfo->L2Exbuyselllist.size() != 20) {
        level2.l2exbuysellinfo = std::make_shared<L2EXbuySellInfo>();
        level2.l2exbuysellinfo->L2Exbuyselllist.resize(20);
    }
    // Values and count are set together: two values with a count of 0 would abort in check even if
    // the reader refused the body.
    if (level2.minddx_ddx.empty()) {
        level2.minddx_ddx = {0.1f, 0.2f};
        level2.minddx_count = 2;
    }
    if (level2.mindiffer_value.empty()) {
        level2.mindiffer_value = {1, 2};
        level2.mindiffer_count = 2;
    }
    if (level2.level2minbuysellvollist.empty())
        level2.level2minbuysellvollist.push_back(std::make_shared<Level2MinBuySellVolItem>());
}

// Also runs after a refused answer, so a reader that gives up halfway must still leave counts and
// lists in agreement.
void check(DataEngine& e)
{
    if (e.level2().minddx_count != int32_t(e.level2().minddx_ddx.size()) ||
        e.level2().mindiffer_count != int32_t(e.level2().mindiffer_value.size()))
        std::abort();
    if (e.level2().wtarray_sellcount != int32_t(e.level2().wtarray_sell.size()) ||
        e.level2().wtarray_buycount != int32_t(e.level2().wtarray_buy.size()))
        std::abort();
    // A reader may fill the slots but must not resize the book. A count of 10 passes and 11
    // aborts.
    if (e.level2().l2exbuysellinfo->L2Exbuyselllist.size() != 20 ||
        e.level2().l2exbuysellinfo->count > 10)
        std::abort();
    for (KLineItem& bar : *e.kline().stk_kline) {
        if (bar.bsitem)
            bar.bsitem->getBSString();
    }
}

// Formats the records held whichever reader ran, and drops the strings, since the calls are made
// only to bring out a fault. The records tested for null here are those hold does not create.
void formatAll(DataEngine& e)
{
    for (L2ExBuySellItem& slot : e.level2().l2exbuysellinfo->L2Exbuyselllist) {
        slot.getPriceString();
        slot.getVolString();
    }
    if (e.level2().capitalinfoitem) {
        e.level2().capitalinfoitem->getDDXString();
        e.level2().capitalinfoitem->getSellAveString();
        e.level2().capitalinfoitem->getBigBigBuyString();
    }
    if (e.level2().level2catter) {
        e.level2().level2catter->getMidPerString();
        e.level2().level2catter->getBuyUnitString();
        for (Level2CatterItem& trade : e.level2().level2catter->items) {
            trade.getTypeString();
            trade.getDateString();
        }
    }
    if (e.level2().stockscatteritem)
        e.level2().stockscatteritem->getBigBigPerSellString();
    for (const auto& item : e.level2().level2minbuysellvollist)
        item->getNumBuyString();
    for (const auto& row : e.indexAnalysis().indexgxlist) {
        row->getBitString();
        row->getValueString();
    }
    for (const auto& row : e.indexAnalysis().indexbiglist) {
        row->getTypeString();
        row->getTimeString();
        row->getVolString();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    DataEngine& e = engine();
    hold(e);
    const uint8_t selector = data[0];
    // Set anew for each input, so the dates do not depend on an earlier run. For the merge reader
    // the same low bit is also the last argument.
    EngineInternals::barSeries(e).bsRequestDates = {selector & 1 ? 0x20 : 0, 0x10, 0x30};
    const int length = int(size - 1);
    bool accepted = false;
    // The 19 table readers share selectors 0 to 37, two for each, and 38 upwards go to the merge.
    // As 19 is odd, the two selectors differ in their low bit: 16 and 35 both pick parseBSPoint,
    // with a first date of 0 and 0x20. With an even number of entries each reader would see only
    // one of the two.
    if (selector >= 2 * std::size(kParsers))
        accepted = KLineFamily::of(e).parseMargeBSPoint(data + 1, length, selector & 1);
    else
        accepted =
            kParsers[selector % std::size(kParsers)](e, Answer{.body = {data + 1, size - 1}});
    if (accepted)
        formatAll(e);
    check(e);
    return 0;
}
