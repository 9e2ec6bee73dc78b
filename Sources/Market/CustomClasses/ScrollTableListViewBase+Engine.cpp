#include "Market/CustomClasses/ScrollTableListViewBase.h"

#include "Foundation/Log.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "UIKit/UIAlertView.h"

// What the grid reads and asks of the engine: the request queue, the sector picked last and
// the real-time commentary.

namespace {

// The commentary is asked for the Shanghai composite, item 0 of kind 0: the latest.
constexpr const char* kCommentaryCode = "SH000001";
// The package that carries the commentary request with the next grouped send.
constexpr int32_t kCommentaryPackage = 2600;
constexpr int kCloseButton = 1;

}  // namespace

void ScrollTableListViewBase::requestListData(int, int, int, int, int) {
    DataEngine::Instance().clearRequestQueue(true);
    m_rowidx = -1;
}

void ScrollTableListViewBase::rememberSectorName(const ITEM_ROW& row) {
    DataEngine& engine = DataEngine::Instance();
    const ITEM* name = row.cell(0);
    engine.planename = name != nullptr ? name->m_title : std::string();
    hylog("planename:%s", engine.planename.c_str());
}

void ScrollTableListViewBase::responseUpdate(const void* tick) {
    refreshStockRelInfo(tick);
}

// On the sixth timer, while the screen is in view and the user takes commentary pop-ups.
void ScrollTableListViewBase::refreshStockRelInfo(const void* tick) {
    DataEngine& engine = DataEngine::Instance();
    const ViewBaseController* owner = ownerController();
    if (!engine.isBulletinAlert || !engine.isEnableRealInfo || owner == nullptr || !owner->isviewupdate ||
        tick == nullptr || tick != engine.updatetimer6.get()) {
        return;
    }
    if (engine.isbusy) {
        engine.addRequestPackage(kCommentaryPackage);
    } else {
        engine.requestStockRelInfo(kCommentaryCode, 0, 0);
    }
}

// Each newer item pops up once, over the one shown before; an empty one only closes that.
void ScrollTableListViewBase::responseStockRelInfo(const void*) {
    DataEngine& engine = DataEngine::Instance();
    const ViewBaseController* owner = ownerController();
    if (!engine.isEnableRealInfo || owner == nullptr || !owner->isviewupdate || engine.curRealInfoId >= engine.stk_sid) {
        return;
    }
    engine.curRealInfoId = engine.stk_sid;
    if (popRealInfoAlert != nullptr && popRealInfoAlert->isVisible() && popRealInfoAlert->numberOfButtons() > 0) {
        popRealInfoAlert->setDelegate(nullptr);
        popRealInfoAlert->dismissWithClickedButtonIndex(kCloseButton, false);
    }
    popRealInfoAlert.reset();
    if (engine.stk_scontent.empty()) {
        return;
    }
    popRealInfoAlert = std::make_shared<UIAlertView>("实时解盘提示", engine.stk_scontent,
                                                     static_cast<UIAlertViewDelegate*>(this), "更多",
                                                     std::vector<std::string>{"关闭"});
    setTextAlignment(TextAlignment::Left, popRealInfoAlert.get(), 1);
    popRealInfoAlert->show();
}
