// Any bytes handed to the readers of the important indexes and the up/down counts: the first
// byte picks the reader, the rest is the body. No reader may read outside the body, and a row it
// accepts must format without fault.
#include "FuzzEngine.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Minute/ImportantIndexFamily.h"
#include "Market/DataProvider/Minute/ImportantIndexState.h"
#include "Market/DataProvider/ImportantaIndexListItem.h"
#include "Market/DataProvider/ZDJSItem.h"
#include "support/EngineInternals.h"

#include <cstdlib>

namespace {

// A series of a few values, so that a merge has something to rewrite.
void holdSeries(DataEngine& e)
{
    EngineInternals::importantIndexes(e).adjsItemList = std::make_shared<ZDJSItem>();
    EngineInternals::importantIndexes(e).adjsItemList->zdjsData = {3, -2, 0};
    EngineInternals::importantIndexes(e).adjsItemList->curPos = 3;
}

void formatAll(DataEngine& e)
{
    for (const auto& row : e.importantIndexes().importantIndexList) {
        row->getSampleStkNumString();
        row->getClosePriceString(2);
        row->getSamplePriceString(3);
        row->getAmountString();
        row->getAverageString(2);
        row->getTotalAmountString();
        row->getPercentString();
        row->getPERadioString();
        row->getSortString();
    }
}

bool parse(DataEngine& e, uint8_t pick, const uint8_t* body, int length)
{
    ImportantIndexFamily& indexes = ImportantIndexFamily::of(e);
    switch (pick % 3) {
    case 0: return indexes.parseImportantIndex(body, length);
    case 1: return indexes.parseZDJSData(body, length, false);
    default: holdSeries(e); return indexes.parseZDJSData(body, length, true);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    DataEngine& e = fuzzEngine("m9-index-counts-parsers-fuzz");
    if (!parse(e, data[0], data + 1, int(size - 1)))
        return 0;
    formatAll(e);
    if (e.importantIndexes().adjsItemList &&
        e.importantIndexes().adjsItemList->curPos !=
            int32_t(e.importantIndexes().adjsItemList->zdjsData.size()))
        std::abort();
    return 0;
}
