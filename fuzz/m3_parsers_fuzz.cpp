// Any bytes handed to the quote-list readers: the first byte picks the reader (a list answer that
// starts or extends its list, a name list in either form, or the dispatch step of one request
// kind), the rest is the body. No reader may read outside the body, and every row accepted must
// format without fault.
#include "FuzzEngine.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QuoteListFamily.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/PlantList.h"
#include "Market/DataProvider/StockList.h"
#include "support/EngineInternals.h"

namespace {

constexpr std::size_t kMostRowsKept = 2000;

DataEngine& engine()
{
    return fuzzEngine("m3-parsers-fuzz");
}

void formatRow(StockList& row)
{
    row.getNewPriceString();
    row.getZFString();
    row.getZFFString();
    row.getZDString();
    row.getBuyVolString();
    row.getSYRatioString();
    row.getDDXString();
    row.getDDXRedNum();
    row.getZFColor();
    StockList::compareSortKey(row, row, 1);
}

void formatRow(PlantList& row)
{
    row.getNewPriceString();
    row.getZFString();
    row.getZFFString();
    row.getZDString();
    row.getZFColor();
}

template <typename Row> void formatAll(DataEngine::RefList<Row>& rows)
{
    for (const auto& row : rows)
        formatRow(*row);
    if (rows.size() > kMostRowsKept)
        rows.clear();
}

void formatEverything(DataEngine& e)
{
    formatAll(EngineInternals::quoteLists(e).stocklistlist);
    formatAll(EngineInternals::quoteLists(e).responseselfsellist);
    formatAll(EngineInternals::quoteLists(e).responsehistorylist);
    formatAll(EngineInternals::quoteLists(e).mainpageselfselstocklist);
    formatAll(EngineInternals::quoteLists(e).planklist);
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
    // Bits 4-5: which row of the market list a sector answer copies (3: none).
    EngineInternals::quoteLists(e).parentPlantItemIndex =
        (selector >> 4 & 3) == 3 ? -1 : selector >> 4 & 3;
    EngineInternals::quoteLists(e).isMainPageSelfSel = selector & 0x40;
    EngineInternals::quoteLists(e).groupedList.packets = 2;
    switch (selector & 7) {
    case 0:
    case 1: QuoteListFamily::of(e).parseStockList(body, length, selector & 1); break;
    case 2: QuoteListFamily::of(e).parseSelfStockList(body, length); break;
    default:
        QuoteListFamily::of(e).readStockListAnswer(body, length, ((selector & 7) - 3) & 3);
        break;
    }
    formatEverything(e);
    return 0;
}
