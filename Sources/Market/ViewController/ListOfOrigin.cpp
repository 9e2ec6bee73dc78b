#include "Market/ViewController/ListOfOrigin.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/IndexGXItem.h"
#include "Market/DataProvider/PlantList.h"
#include "Market/DataProvider/ProductListItem.h"
#include "Market/DataProvider/StockList.h"

namespace ListOfOrigin {

namespace {

template <typename Record> List stockRows(const DataEngine::RefList<Record>& rows, int32_t& rowField)
{
    return {rows.size(), &rowField, [&rows](std::size_t at) {
                const Record* record = rows[at].get();
                if (record == nullptr)
                    return Row{};
                return Row{record->getStockCodeString(), record->getStockNameString(), record->nType, record->bulletinNum > 0};
            }};
}

// The own-stock, recently viewed and home own-stock lists, walked alike by every chart screen.
std::optional<List> ownLists(DataEngine& e)
{
    DataEngine::SecurityState& s = e.security;
    switch (s.stk_curType) {
    case 4: return stockRows(e.quoteLists.responseselfsellist, s.stk_selfSelIndex);
    case 5: return stockRows(e.quoteLists.responsehistorylist, s.stk_selfSelIndex);
    case 9: return stockRows(e.quoteLists.mainpageselfselstocklist, s.stk_homePageSelfSelIndex);
    default: return std::nullopt;
    }
}

} // namespace

std::optional<List> stockList(DataEngine& e)
{
    DataEngine::SecurityState& s = e.security;
    switch (s.stk_curType) {
    case 0: return stockRows(e.quoteLists.stocklistlist, s.stk_curIndex);
    case 1: {
        const auto& rows = e.indexAnalysis.indexgxlist;
        // Contribution rows carry no kind and no mark.
        return List{rows.size(), &s.stk_indexGXIndex, [&rows](std::size_t at) {
                        const IndexGXItem* record = rows[at].get();
                        return record ? Row{record->getCodeString(), record->getNameString()} : Row{};
                    }};
    }
    case 2: return stockRows(e.quoteLists.planklist, s.stk_curIndex);
    default: return ownLists(e);
    }
}

std::optional<List> futuresList(DataEngine& e)
{
    if (std::optional<List> own = ownLists(e))
        return own;
    const auto& rows = e.futures.productlist;
    // Product rows carry no kind and no mark.
    return List{rows.size(), &e.futures.curIndex, [&rows](std::size_t at) {
                    const ProductListItem* record = rows[at].get();
                    return record ? Row{record->getProductCodeString(), record->getProductNameString()} : Row{};
                }};
}

bool isMixedList(int32_t listKind)
{
    return listKind == 2 || listKind == 4 || listKind == 5 || listKind == 9;
}

std::optional<Row> walk(const List& list, Step step)
{
    if (list.count == 0)
        return std::nullopt;
    const int32_t count = int32_t(list.count);
    const int32_t current = *list.rowField;
    if (current < 0 || current >= count)
        return std::nullopt;
    const int32_t next = step == Step::Previous ? (current + count - 1) % count : (current + 1) % count;
    if (next == current)
        return std::nullopt;
    *list.rowField = next;
    return list.row(std::size_t(next));
}

} // namespace ListOfOrigin
