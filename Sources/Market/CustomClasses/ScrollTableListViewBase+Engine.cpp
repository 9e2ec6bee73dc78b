#include "Market/CustomClasses/ScrollTableListViewBase.h"

#include "Foundation/Log.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QuoteListState.h"

// What the grid reads and asks of the engine: the request queue, the sector picked last and
// the real-time commentary (`CommentaryPopUp`).

void ScrollTableListViewBase::requestListData(int, int, int, int, int)
{
    DataEngine::Instance().clearRequestQueue(true);
    m_rowidx = -1;
}

void ScrollTableListViewBase::rememberSectorName(const ITEM_ROW& row)
{
    DataEngine& engine = DataEngine::Instance();
    const ITEM* name = row.cell(0);
    engine.nameShownSector(name != nullptr ? name->m_title : std::string());
    hylog("planename:%s", engine.quoteLists().planename.c_str());
}

void ScrollTableListViewBase::responseUpdate(const void* tick)
{
    commentary.requestOnTick(tick);
}

void ScrollTableListViewBase::responseStockRelInfo(const void*)
{
    commentary.showNewest();
}
