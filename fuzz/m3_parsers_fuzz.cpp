// Any bytes handed to the quote-list readers: the first byte picks the reader (a list answer that
// starts or extends its list, a name list in either form, or the dispatch step of one request
// kind), the rest is the body. No reader may read outside the body, and every row accepted must
// format without fault.
#include "FuzzEngine.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/PlantList.h"
#include "Market/DataProvider/StockList.h"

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
    formatAll(e.quoteLists.stocklistlist);
    formatAll(e.quoteLists.responseselfsellist);
    formatAll(e.quoteLists.responsehistorylist);
    formatAll(e.quoteLists.mainpageselfselstocklist);
    formatAll(e.quoteLists.planklist);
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
    e.quoteLists.parentPlantItemIndex = (selector >> 4 & 3) == 3 ? -1 : selector >> 4 & 3;
    e.quoteLists.isMainPageSelfSel = selector & 0x40;
    e.quoteLists.groupedList.packets = 2;
    switch (selector & 7) {
    case 0:
    case 1: e.parseStockList(body, length, selector & 1); break;
    case 2: e.parseSelfStockList(body, length); break;
    default: e.readStockListAnswer(body, length, ((selector & 7) - 3) & 3); break;
    }
    formatEverything(e);
    return 0;
}
