/*
 * Shows the engine's large-order records in a fixed four-column table. An answer rebuilds the
 * header first, then the rows from the engine's list, and reloads the contents last. Clearing
 * drops the engine's records as well as the view's own data, so a later fill cannot bring the old
 * ones back.
 */
#include "Market/View/IndexBigView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/IndexAnalysisState.h"

namespace {

using B = IndexBigItem;
constexpr int kNotSortable = FIELD::kNotSortable;

const RecordListView<B>::Columns& largeOrderColumns()
{
    // Built on first use and shared by every view of this class. Only the first column has a
    // title, which serves as the table's heading.
    static const RecordListView<B>::Columns columns = {
        recordColumn<B, &B::getNameString, &B::getNameColor>("大单监控", 6, kNotSortable),
        recordColumn<B, &B::getTypeString, &B::getTypeColor>("", 5, kNotSortable),
        recordColumn<B, &B::getVolString, &B::getVolColor>("", 7, kNotSortable),
        recordColumn<B, &B::getTimeString, &B::getTimeColor>("", 7, kNotSortable),
    };
    return columns;
}

}  // namespace

IndexBigView::IndexBigView(const Rect& frame, ViewBaseController* controller)
    : RecordListView<B>(frame, controller, largeOrderColumns())
{
    setEnableDetailInfo(false);
    setSelEnable(false);
}

void IndexBigView::buildListHeader()
{
    buildColumns(std::nullopt, fontsize);
}

void IndexBigView::FillRows()
{
    // Emptying the rows first makes a repeated answer replace them instead of adding to them.
    m_rows.clear();
    const auto& records = DataEngine::Instance().indexAnalysis().indexbiglist;
    for (std::size_t i = 0; i < records.size(); ++i)
        m_rows.push_back(makeRecordRow(*records[i], {}, {}, int(i)));
}

void IndexBigView::clearViewData()
{
    DataEngine::Instance().forgetIndexLargeOrders();
    ScrollTableListViewBase::clearViewData();
}

void IndexBigView::responseIndexBigInfo(const void*)
{
    buildListHeader();
    setListHeaderState(-1, -1);
    reloadTitle();
    FillRows();
    reloadContents();
}
