#include "Market/CustomClasses/GraphicViewBase.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "UIKit/UIAlertView.h"

namespace {

constexpr const char* kShanghaiIndex = "SH000001";
constexpr int32_t kCommentaryPackage = 2600;
constexpr int kMoreButton = 0;
constexpr int kCloseButton = 1;
constexpr int kMessageLabel = 1;
constexpr int16_t kCommentaryItems = 10;
constexpr int kShanghaiMarket = 1;

} // namespace

GraphicViewBase::GraphicViewBase(const Rect& frame, ViewBaseController* controller) : ViewBase(frame, controller) {}

// An alert still on screen outlives the view; its delegate then reads null, so a tap on it
// only closes it.
GraphicViewBase::~GraphicViewBase() = default;

bool GraphicViewBase::isShownWithCommentary() const
{
    const ViewBaseController* owner = ownerController();
    return DataEngine::Instance().isEnableRealInfo && owner != nullptr && owner->isviewupdate;
}

// Every tick sends, however recently the screen made its own requests: the screen's refresh
// stamp counts seconds within the month and is not a clock this wait could be measured on.
void GraphicViewBase::responseUpdate(const void* tick)
{
    DataEngine& engine = DataEngine::Instance();
    if (!engine.isBulletinAlert || !isShownWithCommentary() || tick == nullptr || tick != engine.updatetimer6.get())
        return;
    if (engine.isbusy)
        engine.addRequestPackage(kCommentaryPackage);
    else
        engine.requestStockRelInfo(kShanghaiIndex, 0, 0);
}

// The first chart to hear a new item marks it shown, so one item pops up once however many
// charts are alive.
void GraphicViewBase::responseStockRelInfo(const void*)
{
    DataEngine& engine = DataEngine::Instance();
    if (!isShownWithCommentary() || engine.curRealInfoId >= engine.stk_sid)
        return;
    engine.curRealInfoId = engine.stk_sid;
    if (popRealInfoAlert_ != nullptr && popRealInfoAlert_->numberOfButtons() > 0)
        popRealInfoAlert_->dismissWithClickedButtonIndex(kCloseButton, false);
    if (engine.stk_scontent.empty())
        return;
    popRealInfoAlert_ = std::make_shared<UIAlertView>("实时解盘提示", engine.stk_scontent, this, "更多",
                                                      std::vector<std::string>{"关闭"});
    setTextAlignment(TextAlignment::Left, popRealInfoAlert_.get(), kMessageLabel);
    popRealInfoAlert_->show();
}

void GraphicViewBase::alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex)
{
    if (&alertView != popRealInfoAlert_.get() || buttonIndex != kMoreButton)
        return;
    openCommentaryList();
}

// Back to the commentary list when it is on the stack (its items kept), else opened afresh
// with the items asked for again when the market's state changed or none are held.
void GraphicViewBase::openCommentaryList()
{
    DataEngine& engine = DataEngine::Instance();
    ScreenNavigator* navigator = ScreenNavigator::current();
    const bool onStack = navigator != nullptr && navigator->popViewEx(true, ScreenId::RealTimeCommentary);
    if (!onStack) {
        if (navigator != nullptr)
            navigator->switchCurView(int(ScreenId::RealTimeCommentary), std::nullopt);
        const bool trading = checkUpdateStatus(kShanghaiMarket);
        if (trading != engine.bCurRealInfoStatus || engine.realInfoList.empty()) {
            engine.realInfoList.clear();
            engine.curRealInfoPos = 0;
            engine.bCurRealInfoStatus = trading;
        }
    }
    engine.requestStockRelInfoList(kShanghaiIndex, 0, int16_t(engine.curRealInfoPos), kCommentaryItems);
}
