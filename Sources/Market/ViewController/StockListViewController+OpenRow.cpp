#include "Market/ViewController/StockListViewController.h"

#include "Market/CustomClasses/GridRecords.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/View/StockListView.h"
#include "Market/ViewController/SecurityRowOpening.h"

// A row tapped: the security (or sector) and its place in the list go to the engine, where the
// chart screens read them, the screen for it opens, and its first requests go out.

namespace {

// A sector's own row comes in front of this many members.
constexpr uint16_t kSectorMembers = 19;
constexpr uint16_t kSectorMask = 129;
constexpr uint16_t kSectorSort = 1;

}  // namespace

void StockListViewController::onClicked(ViewBase* view, const void* userdata)
{
    ViewBaseController::onClicked(view, userdata);
    if (view == listRowView.get() && userdata != nullptr)
        openRow(*static_cast<const ITEM_ROW*>(userdata));
}

void StockListViewController::openRow(const ITEM_ROW& row)
{
    DataEngine& engine = DataEngine::Instance();
    ScreenNavigator* navigator = ScreenNavigator::current();
    engine.clearKlineData();
    engine.setSecurityOrigin({.list = DataEngine::SecurityOriginList::Market, .row = row.rowId});
    ScreenNavigator::active().memory().list_infoMine = row.bInfoMine;

    if (row.pid > 0) {
        engine.openSectorOfRow(listRowView->selectedRow());
        if (navigator != nullptr)
            navigator->switchCurView(int(ScreenId::SectorList), std::nullopt);
        engine.clearRequestQueue(true);
        engine.requestStockList(uint16_t(row.pid), kSectorMask, kSectorSort, 0, 0, kSectorMembers);
        return;
    }

    openSecurityChart(row, InfoMarksAt::AfterStatic);
}
