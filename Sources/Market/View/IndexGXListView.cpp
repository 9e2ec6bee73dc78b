/*
 * Lists the engine's index contribution records and lets one column re-sort them by asking the
 * engine again, not by reordering rows locally. An answer stores the code it was for along with
 * its direction and position, then rebuilds header, rows and contents. A later header tap sends
 * that stored code, so sorting stays on the index being shown.
 */
#include "Market/View/IndexGXListView.h"

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/IndexAnalysisState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"

namespace {

using G = IndexGXItem;
constexpr int kNotSortable = FIELD::kNotSortable;
// Zero-based place of the code column in contributionColumns; the two must change together, since
// the row filler edits the cell at this index.
constexpr int kCodeColumn = 3;
// The market letters ("SH", "SZ") the code column leaves out.
constexpr std::size_t kMarketPrefixLength = 2;

const RecordListView<G>::Columns& contributionColumns()
{
    static const RecordListView<G>::Columns columns = {
        recordColumn<G, &G::getNameString, &G::getNameColor>("指数贡献", 6, kNotSortable),
        recordColumn<G, &G::getValueString, &G::getValueColor>("涨幅%", 5, kNotSortable),
        recordColumn<G, &G::getBitString, &G::getBitColor>(
            "贡献点数", 7, IndexGXListView::kContributionSortId),
        recordColumn<G, &G::getCodeString, &G::getCodeColor>("股票代码", 7, kNotSortable),
    };
    return columns;
}

}  // namespace

IndexGXListView::IndexGXListView(const Rect& frame, ViewBaseController* controller)
    : RecordListView<G>(frame, controller, contributionColumns())
{
    setEnableDetailInfo(false);
}

void IndexGXListView::buildListHeader()
{
    buildColumns(std::nullopt, fontsize);
}

void IndexGXListView::FillRows()
{
    fillRecordRows(DataEngine::Instance().indexAnalysis().indexgxlist, [](const G&, ITEM_ROW& row) {
        row.stk_type = 1;
        std::string& code = row.m_items[kCodeColumn]->m_title;
        // The code "SH600000" is shown as "600000"; a text of two characters or fewer is left
        // whole. Only the cell's title is changed here, not the record.
        if (code.size() > kMarketPrefixLength)
            code.erase(0, kMarketPrefixLength);
    });
}

void IndexGXListView::requestListData(int listId, int typeId, int direction, int pos, int num)
{
    ScrollTableListViewBase::requestListData(listId, typeId, direction, pos, num);
    // The header's direction is turned into the request's type: 0 asks for type 1, anything else
    // for type 0. Position and count are narrowed to 16 bits, so they must fit.
    DataEngine::Instance().requestIndexGX(
        fixedTextView(markettype), direction == 0 ? 1 : 0, int16_t(pos), int16_t(num));
    if (ViewBaseController* owner = ownerController())
        owner->saveCurDistance();
}

// The list's type 1 is marked as direction 1, so the next tap asks for type 0.
void IndexGXListView::responseIndexGX(const void*)
{
    DataEngine& e = DataEngine::Instance();
    markettype = e.indexAnalysis().indexmarkettypel;
    m_direct = e.quoteLists().list.bDirect;
    m_pos = e.quoteLists().list.wPos;
    m_num = e.quoteLists().list.wNum;
    m_typeid = kContributionSortId;
    buildListHeader();
    // The header gets the inverse of the answered flag while m_direct keeps it as received: a flag
    // of 0 marks the column with 1.
    setListHeaderState(kContributionSortId, e.quoteLists().list.bDirect == 0 ? 1 : 0);
    reloadTitle();
    FillRows();
    reloadContents();
}
