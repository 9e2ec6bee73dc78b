/*
 * Drives the own-stock list and the three operations on the account's copy of it. Starting an
 * operation sets syncType, shows the wait alert with its timer and sends the request; the answer
 * finds its operation again through syncType, closes the alert and shows a result. Closing that
 * result asks for the rows again. The time-out also ends in alertSyncClose, which puts syncType
 * back to -1, so an answer after that matches no operation.
 */
#include "Market/ViewController/SelfSelListViewController.h"

#include "Foundation/Log.h"
#include "Foundation/RunLoop.h"
#include "Market/CustomClasses/GridRecords.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/WaitingAlertSpinner.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Protocol/QuoteList.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertView.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kTitle = "我的自选";
constexpr int kRowsAsked = StockListView::kOwnStockWindow;
constexpr std::size_t kLongestCode = 127;

// The three operations on the server's copy: the menu item, the operation under way, the mode
// the request sends, the wait alert's title, and the verb and place of the result message.
struct Operation {
    int menuIndex;
    int syncType;
    uint8_t mode;
    const char* title;
    const char* verb;
    const char* place;
};
// Menu item, operation number and mode are separate numberings that do not run in step: download
// is item 1, operation 2 and mode 0.
constexpr Operation kOperations[] = {
    {SelfSelListViewController::kUpload, 1, 1, "自选股上传", "上传", "服务器"},
    {SelfSelListViewController::kDownload, 2, 0, "自选股下载", "下载", "本地"},
    {SelfSelListViewController::kSynchronise, 3, 2, "自选股同步", "同步", "服务器"},
};
// Null means that no entry matches, as for a syncType of -1. The match is a plain function
// pointer, so the lambdas passed in cannot capture and get the value as a parameter.
const Operation* operationWhere(bool (*match)(const Operation&, int), int value)
{
    for (const Operation& operation : kOperations) {
        if (match(operation, value))
            return &operation;
    }
    return nullptr;
}

// The answer's request kind of a synchronisation: the server's list, to be merged and uploaded.
constexpr int32_t kSynchroniseAnswer = 2;

// The result texts by the answer's result code (other codes show nothing).
const char* resultFormat(int32_t result)
{
    // The message is built with verb and place in that order, so a text added here needs exactly
    // two %s. Code 0 after an upload reads "自选股已成功上传至服务器！".
    switch (result) {
    case 0: return "自选股已成功%s至%s！";
    case 1: return "自选股%s至%s失败! \n错误信息:不存在该用户";
    case 2: return "自选股%s至%s失败! \n错误信息:密码错误";
    case 3: return "自选股%s至%s失败! \n错误信息:未知错误";
    default: return nullptr;
    }
}

// These strings are both the captions of the menu cells and the argument of jumpToFutures.
constexpr const char* kFuturesMarkets[] = {
    "上海期货", "郑州商品", "大连商品", "股指期货", "商品期指", "上海黄金", "贵金属现货"};
// The fixed cells of menuItems take indices 0 to 4, so the first market is 5. A cell added before
// the markets has to move this number too.
constexpr int kFirstFuturesMarket = 5;

}  // namespace

SelfSelListViewController::SelfSelListViewController()
    : OwnCodesScreen(OwnCodesListView::Kind::OwnStocks, kTitle)
{
}

FunctionMenuItems SelfSelListViewController::menuItems() const
{
    FunctionMenuItems menu{3, 4,
        {
            {"上传自选", "menu_UploadSelfSel.png"},
            {"下载自选", "menu_DownLoadSelfSel.png"},
            {"同步自选", "menu_SynthizeSelfSel.png"},
            {"编辑自选", "menu_EditSelfSel.png"},
            {"最新浏览", "menu_history.png"},
        }};
    for (const char* market : kFuturesMarkets)
        menu.cells.push_back({market, "menu_JCXT.png"});
    return menu;
}

// Besides the shared appearance: the own stocks asked for when the keypad added one, and the
// rows shown asked for again when another screen covered this one.
void SelfSelListViewController::viewWillAppear(bool animated)
{
    OwnCodesScreen::viewWillAppear(animated);
    DataEngine& e = DataEngine::Instance();
    // Lowered before the request goes out, so one raising gives one request. If isNeedRequest is
    // set as well, the request for the rows shown follows this one.
    if (isRequestData) {
        isRequestData = false;
        e.requestStockList(
            QuoteList::kOwnStocks, uint16_t(e.settings().nSelfSelField), 0, 0, 0, kRowsAsked);
    }
    if (isNeedRequest) {
        requestShownRows();
        saveCurDistance();
    }
    isNeedRequest = false;
}

int SelfSelListViewController::getSelfSelListOffset() const
{
    return listRowView ? listRowView->offsetpos : -1;
}

void SelfSelListViewController::setSelfSelListOffset(int offset)
{
    if (listRowView)
        listRowView->offsetpos = offset;
}

void SelfSelListViewController::requestRowsAfterChange()
{
    int position = getSelfSelListOffset();
    // -1 is also the answer when there is no list view, which is why listRowView can be used
    // unchecked below.
    if (position == -1)
        return;
    DataEngine& e = DataEngine::Instance();
    const int held = int(e.settings().selfselstocklist.size());
    // The page start lies past the end, so it goes back by one page but not below 0: start 20 with
    // 18 stocks held and 12 rows to a page becomes 8.
    if (position >= held) {
        position = std::max(position - listRowView->getCanShowRowCount(), 0);
        setSelfSelListOffset(position);
    }
    // While the page starts within the first kRowsAsked rows, the request begins at row 0; from
    // there on it begins at the page's own first row.
    const bool pastWindow = position >= kRowsAsked;
    e.requestStockList(QuoteList::kOwnStocks, uint16_t(e.settings().nSelfSelField), 0, 0,
        uint16_t(pastWindow ? position : 0), kRowsAsked);
}

// --- Removing the row tapped last ---------------------------------------------------------------

void SelfSelListViewController::onClicked(ViewBase* view, const void* userdata)
{
    // Only the list's own taps are read as an ITEM_ROW; userdata from another view goes to the
    // base untouched. The code is kept as a string of its own, because deleteStk runs later, when
    // the row may be gone.
    if (view == listRowView.get() && userdata != nullptr)
        stkForDelete = static_cast<const ITEM_ROW*>(userdata)->code;
    OwnCodesScreen::onClicked(view, userdata);
}

// The code goes as the engine takes a C string: at most 127 bytes of it.
void SelfSelListViewController::deleteStk()
{
    if (stkForDelete.empty())
        return;
    // The joined codes go only into the log line; the removal works from stkForDelete alone.
    std::string held;
    DataEngine& engine = DataEngine::Instance();
    for (const std::string& code : engine.settings().selfselstocklist)
        held += (held.empty() ? "" : ",") + code;
    hylog("own stocks: %s", held.c_str());
    engine.delSelfSelStock(std::string_view(stkForDelete).substr(0, kLongestCode));
}

// --- The menu -----------------------------------------------------------------------------------

void SelfSelListViewController::menuItemClick(CustomMenuView* menu, int index)
{
    if (menu != customMenuV.get())
        return;
    ScreenNavigator* navigator = ScreenNavigator::current();
    DataEngine& engine = DataEngine::Instance();
    if (index >= kUpload && index <= kSynchronise) {
        startOperation(index);
    } else if (index == kEdit) {
        engine.ownStockNamesForEditor();
        if (navigator != nullptr)
            navigator->switchCurView(int(ScreenId::OwnStockEditor), std::nullopt);
        engine.requestSelfStockList(QuoteList::kOwnStocks, 0, 0, 50);
    } else if (index == kRecentlyViewed) {
        // Popped to the root first, so that the jump starts there and not on top of this screen.
        // The markets below do the same.
        if (navigator != nullptr)
            navigator->popToRootView();
        ScreenNavigator::active().jumpToHistory();
    } else if (index >= kFirstFuturesMarket &&
        index < kFirstFuturesMarket + int(std::size(kFuturesMarkets))) {
        if (navigator != nullptr)
            navigator->popToRootView();
        ScreenNavigator::active().jumpToFutures(kFuturesMarkets[index - kFirstFuturesMarket]);
    }
    // Reached for every index, even one that no branch takes, so a click in this menu removes it
    // in each case.
    removeMenuViewAnimate();
}

// The server's copy is the account's: without a login the user is sent to log in first.
void SelfSelListViewController::startOperation(int menuIndex)
{
    DataEngine& e = DataEngine::Instance();
    const std::string_view name = fixedTextView(e.account().reg_username);
    if (name.empty()) {
        alertLogin =
            std::make_shared<UIAlertView>("提示", "登录用户才可使用该功能, 请登录", this, "确定");
        alertLogin->setTag(kLoginAlert);
        alertLogin->show();
        return;
    }
    const Operation* operation = operationWhere(
        [](const Operation& o, int index) { return o.menuIndex == index; }, menuIndex);
    // The lookup cannot give null here: menuItemClick passes only kUpload to kSynchronise, and
    // each has its entry. syncType is set before the request goes out, so that the answer can find
    // it.
    syncType = operation->syncType;
    setAlertSyncSelf(operation->title, "正在处理,请稍后...");
    e.requestSelStockByUserName(operation->mode, name, fixedTextView(e.account().reg_userpws));
}

// --- The wait alert -----------------------------------------------------------------------------

void SelfSelListViewController::setAlertSyncSelf(
    const std::string& title, const std::string& message)
{
    // An alert still up from an earlier operation is taken down first. Its timer is not cancelled;
    // it stops counting once timerOut holds the new one, because alertSyncTimeOut compares the
    // two.
    if (alertSync && alertSync->isVisible())
        alertSync->dismissWithClickedButtonIndex(0, false);
    alertSync = std::make_shared<UIAlertView>(title, message, this, "");
    alertSync->show();
    timerOut = RunLoop::main().scheduleTimer(
        kOperationTimeOut, false, [this](Timer& timer) { alertSyncTimeOut(timer); }, lifetime());
}

void SelfSelListViewController::willPresentAlertView(UIAlertView& alert)
{
    // The login and result alerts also have this screen as their delegate, but only the wait alert
    // gets the spinner.
    if (&alert != alertSync.get())
        return;
    activityView = addWaitingAlertSpinner(alert);
}

// Only the timer of the operation still waiting counts.
void SelfSelListViewController::alertSyncTimeOut(const Timer& timer)
{
    if (!alertSync || !alertSync->isVisible() || &timer != timerOut.get())
        return;
    if (activityView)
        activityView->stopAnimating();
    alertSync->setMessage("操作已超时,请检查网络状态");
    // syncType stays set while the notice is up, so an answer in these two seconds still shows its
    // result. Without one, the alert stands for 22 s in all.
    RunLoop::main().postDelayed(kTimeOutNoticeSeconds, lifetime(), [this] { alertSyncClose(); });
}

void SelfSelListViewController::alertSyncClose()
{
    syncType = -1;
    if (alertSync && alertSync->isVisible())
        alertSync->dismissWithClickedButtonIndex(0, true);
}

// --- Answers ------------------------------------------------------------------------------------

// A synchronisation answers twice: first with the server's list, which is merged and uploaded,
// then with that upload's result.
void SelfSelListViewController::responseNameSelfSel(int32_t kind)
{
    if (!isviewupdate)
        return;
    DataEngine& e = DataEngine::Instance();
    // The wait alert and syncType stay as they are, because the operation is only half done: the
    // upload's answer comes with another kind and is matched through syncType 3.
    if (kind == kSynchroniseAnswer) {
        e.syncSelfStock();
        return;
    }
    // Looked up before alertSyncClose resets syncType. The pointer stays good afterwards, since it
    // points into the constant table.
    const Operation* operation =
        operationWhere([](const Operation& o, int type) { return o.syncType == type; }, syncType);
    if (operation == nullptr)
        return;
    const char* format = resultFormat(e.account().selStk_Result);
    alertSyncClose();
    if (ScreenNavigator* navigator = ScreenNavigator::current()) {
        // Raised whatever the result code was, so for a failed operation too. A code without a
        // text has by then closed the wait alert and differs only in showing no message.
        if (auto* home = dynamic_cast<ViewBaseController*>(navigator->screenIn(ScreenId::Home)))
            home->isNeedRequest = true;
    }
    if (format == nullptr)
        return;
    // In UTF-8 the longest text, an upload refused for a missing user, takes 67 bytes, so the
    // buffer leaves ample room; snprintf would cut a longer one.
    char message[256];
    std::snprintf(message, sizeof message, format, operation->verb, operation->place);
    alertResult = std::make_shared<UIAlertView>("提示", message, this, "确定");
    alertResult->setTag(kResultAlert);
    alertResult->show();
}

void SelfSelListViewController::alertViewClickedButtonAtIndex(UIAlertView& alert, int buttonIndex)
{
    // Tested before the alerts are told apart, so the base class does not hear of other buttons
    // either.
    if (buttonIndex != 0)
        return;
    if (&alert == alertResult.get()) {
        // Asked for when the user closes the message, after a failure as well as after a success.
        requestRowsAfterChange();
    } else if (&alert == alertLogin.get()) {
        ScreenNavigator* navigator = ScreenNavigator::current();
        if (navigator != nullptr && !navigator->popViewEx(true, ScreenId::Login))
            navigator->switchCurView(int(ScreenId::Login), std::nullopt);
    } else {
        OwnCodesScreen::alertViewClickedButtonAtIndex(alert, buttonIndex);
    }
}
