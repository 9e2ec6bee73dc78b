#include "Market/CustomClasses/CommentaryPopUp.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/CustomClasses/ViewBase.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Protocol/MessageType.h"
#include "UIKit/UIAlertView.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/TimerState.h"

namespace {

constexpr const char* kShanghaiIndex = "SH000001";
constexpr int kMoreButton = 0;
constexpr int kCloseButton = 1;
constexpr int kMessageLabel = 1;
constexpr int16_t kCommentaryItems = 10;
constexpr int kShanghaiMarket = 1;

}  // namespace

CommentaryPopUp::~CommentaryPopUp()
{
    closeQuietly();
}

bool CommentaryPopUp::isShown() const
{
    const ViewBaseController* owner = view_.ownerController();
    return DataEngine::Instance().settings().isEnableRealInfo && owner != nullptr &&
        owner->isviewupdate;
}

// Every tick sends, however recently the screen made its own requests: the screen's refresh
// stamp counts seconds within the month and is not a clock this wait could be measured on.
void CommentaryPopUp::requestOnTick(const void* tick)
{
    DataEngine& engine = DataEngine::Instance();
    if (!ScreenNavigator::active().memory().isBulletinAlert || !isShown() || tick == nullptr ||
        tick != engine.timers().updatetimer6.get())
        return;
    if (engine.network().isbusy)
        engine.addRequestPackage(MessageType::kStockRelInfo);
    else
        engine.requestStockRelInfo(kShanghaiIndex, 0, 0);
}

// The first view to hear a new item marks it shown, so one item pops up once however many
// views are alive; an empty item only closes the one shown before.
void CommentaryPopUp::showNewest()
{
    DataEngine& engine = DataEngine::Instance();
    if (!isShown() || engine.serviceTexts().curRealInfoId >= engine.serviceTexts().stk_sid)
        return;
    engine.noteCommentaryShown();
    closeQuietly();
    if (engine.serviceTexts().stk_scontent.empty())
        return;
    alert_ = std::make_shared<UIAlertView>("实时解盘提示", engine.serviceTexts().stk_scontent, this,
        "更多", std::vector<std::string>{"关闭"});
    ViewBase::setTextAlignment(TextAlignment::Left, alert_.get(), kMessageLabel);
    alert_->show();
}

void CommentaryPopUp::closeQuietly()
{
    if (alert_ != nullptr && alert_->isVisible() && alert_->numberOfButtons() > 0) {
        alert_->setDelegate(nullptr);
        alert_->dismissWithClickedButtonIndex(kCloseButton, false);
    }
    alert_.reset();
}

void CommentaryPopUp::alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex)
{
    if (&alertView != alert_.get() || buttonIndex != kMoreButton)
        return;
    openCommentaryList();
}

// Back to the commentary list when it is on the stack (its items kept), else opened afresh
// with the items asked for again when the market's state changed or none are held.
void CommentaryPopUp::openCommentaryList()
{
    DataEngine& engine = DataEngine::Instance();
    ScreenNavigator* navigator = ScreenNavigator::current();
    const bool onStack =
        navigator != nullptr && navigator->popViewEx(true, ScreenId::RealTimeCommentary);
    if (!onStack) {
        if (navigator != nullptr)
            navigator->switchCurView(int(ScreenId::RealTimeCommentary), std::nullopt);
        engine.renewCommentaryList(ViewBase::checkUpdateStatus(kShanghaiMarket));
    }
    engine.requestStockRelInfoList(
        kShanghaiIndex, 0, int16_t(engine.serviceTexts().curRealInfoPos), kCommentaryItems);
}
