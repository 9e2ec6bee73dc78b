/*
 * Fills the settings lists, follows the taps in them and stores the outcome, telling the lists
 * apart by their view type. datainit loads the stored values into working copies and marks the
 * rows, onClicked changes only those copies, and saveData hands them to the engine, so an unsaved
 * tap leaves the stored setting alone. The message list keeps its working mask in the engine
 * instead. The clearing list needs no save: a tap opens a question, and confirming it clears the
 * data at once.
 */
#include "Market/ViewController/SettingsListData.h"

#include "Foundation/Log.h"
#include "Market/CustomClasses/SimpleListTableViewC.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/StockPoolState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationItem.h"

namespace {

constexpr const char* kSaveAccountFailed = "--保存手机号码到plist文件失败--";
// The confirming button "确定" comes first; "取消" follows it as button 1 and clears nothing.
constexpr int kConfirmButton = 0;
constexpr int kStockPoolRows = 3;

// The rows of the clearing list; the alert of a row carries the row as its tag.
enum ClearingRow : int {
    kClearLists = 0,
    kClearAccount = 1,
    kClearTradeAccount = 2,
    kClearAll = 3
};

// Indexed by the tapped row, so the order has to follow both ClearingRow and the DataClearing
// titles in rowTable.
constexpr const char* kClearingMessages[] = {
    "该操作将清除 “ 自选列表 ”“ 最新浏览 ” ，是否清除？",
    "该操作将清除 “ 账户信息 ”“ 绑定的手机号 ” 是否清除？",
    "该操作将清除 “ 委托账户信息 ”“ 通讯密码 ” 以及其他与委托相关的个人信息。是否清除？",
    // One message on two lines: the parentheses say the joining is meant.
    ("该操作将清除 “ 自选列表 ”“ 最新浏览 ”“ 账户信息 ”“ 委托账户信息 ”“ 通讯密码 ” "
     "以及其他与委托相关的个人信息。是否清除？"),
};

const std::map<SettingsListKind, std::vector<std::string>>& rowTable()
{
    // Built at the first call and kept until the program ends, so settingsListRows can return
    // references into it. The table also decides what counts as a settings list: kindOf refuses a
    // kind that has no entry here.
    static const std::map<SettingsListKind, std::vector<std::string>> rows = {
        {SettingsListKind::StockPoolPopUps,
            {"锐拓1号提示自动弹出", "锐拓2号提示自动弹出", "新股能量池提示自动弹出"}},
        {SettingsListKind::StockPoolMessages,
            {"锐拓1号短信提示", "锐拓2号短信提示", "新股能量池短信提示"}},
        // Only the pages the start-up can open are offered, in the order of their values.
        {SettingsListKind::StartPage, {"沪深股市", "沪深指数", "全球指数", "首页", "资讯"}},
        {SettingsListKind::F10Style, {"传统F10信息", "图表F10信息"}},
        {SettingsListKind::CommentaryPopUp, {"开启自动弹出", "关闭自动弹出"}},
        {SettingsListKind::AutoLock, {"开启自动锁屏", "关闭自动锁屏"}},
        {SettingsListKind::DataClearing,
            {"清除自选列表、最新浏览", "清除账户信息及绑定的手机号码", "清除委托交易账户信息",
                "全部清除"}},
    };
    return rows;
}

// The row that shows a stored start page: values the start-up does not open (such as those
// of older row lists) stay on the home screen, so they show as "首页" until the user saves.
int startPageRow(int32_t value)
{
    // With five rows, the values 0 to 4 are their own rows, while -1 or 5 gives kStartPageHome.
    const int rows = int(settingsListRows(SettingsListKind::StartPage).size());
    return value >= 0 && value < rows ? value : kStartPageHome;
}

// Row title -> state, for the first three rows of a multiple-choice list.
std::map<std::string, int32_t> stockPoolStates(
    SettingsListKind kind, const int32_t (&states)[kStockPoolRows])
{
    // The titles are read without a size check, so the kind must be one of the two stock pool
    // lists, which have three rows each. The titles are the keys because MultipleChoiceStates
    // exchanges its states by title.
    const std::vector<std::string>& rows = settingsListRows(kind);
    std::map<std::string, int32_t> byTitle;
    for (int row = 0; row < kStockPoolRows; ++row)
        byTitle[rows[std::size_t(row)]] = states[row];
    return byTitle;
}

int32_t checkedState(const UITableViewBaseController& list, int row)
{
    // 0 stands for an unchecked row, but also for a list without multiple choice, a row without a
    // title and a title without a state; callers cannot tell these apart.
    const auto* multiple = dynamic_cast<const MultipleChoiceStates*>(&list);
    const std::optional<std::string> title = list.getitemTitle(row);
    if (!multiple || !title)
        return 0;
    const std::map<std::string, int32_t> states = multiple->getSelStateInfo();
    const auto found = states.find(*title);
    return found != states.end() ? found->second : 0;
}

void giveStates(UITableViewBaseController& list, const std::map<std::string, int32_t>& states)
{
    if (auto* multiple = dynamic_cast<MultipleChoiceStates*>(&list))
        multiple->setSelState(states);
}

}  // namespace

const std::vector<std::string>& settingsListRows(SettingsListKind kind)
{
    // A kind without an entry gets this shared empty list, so the reference stays valid and a
    // bounds check against its size lets no row through.
    static const std::vector<std::string> none;
    const auto found = rowTable().find(kind);
    return found != rowTable().end() ? found->second : none;
}

std::optional<SettingsListKind> SettingsListData::kindOf(const UITableViewBaseController& list)
{
    const std::optional<int> type = list.viewType();
    // The list's number is cast before it is known to be a kind; the table lookup is what keeps
    // other numbers out. Without a kind, datainit, onClicked and saveData do nothing.
    if (!type || !rowTable().contains(SettingsListKind(*type)))
        return std::nullopt;
    return SettingsListKind(*type);
}

// Marks the row (none: no row) on a single-choice list.
void SettingsListData::markRow(UITableViewBaseController& list, std::optional<int> row)
{
    auto* simple = dynamic_cast<SimpleListTableViewC*>(&list);
    if (!simple)
        return;
    // A row without a title is treated like no row: setSelpos gets null.
    const std::optional<std::string> title = row ? list.getitemTitle(*row) : std::nullopt;
    simple->setSelpos(list, title ? list.getCellObj(*title) : nullptr);
}

void SettingsListData::datainit(UITableViewBaseController& list)
{
    const std::optional<SettingsListKind> kind = kindOf(list);
    if (!kind)
        return;
    DataEngine& engine = DataEngine::Instance();
    const SettingsState& stored = engine.settings();
    // The cases that break go on to the save button after the switch. The two stock pool lists
    // return before it and set no bar button here.
    switch (*kind) {
    case SettingsListKind::StockPoolPopUps:
        copies_.superSPool1 = stored.nSuperSPool1;
        copies_.superSPool2 = stored.nSuperSPool2;
        copies_.superSPoolNewer = stored.nSuperSPoolNewer;
        giveStates(list,
            stockPoolStates(
                *kind, {stored.nSuperSPool1, stored.nSuperSPool2, stored.nSuperSPoolNewer}));
        return;
    case SettingsListKind::StockPoolMessages: {
        // Bit n belongs to row n: a mask of 5, binary 101, checks the first and third rows and
        // leaves the second unchecked.
        const int32_t mask = stored.nMsgSuperSPool;
        engine.editSmsAlertMask(mask);
        giveStates(list, stockPoolStates(*kind, {mask & 1, (mask >> 1) & 1, (mask >> 2) & 1}));
        return;
    }
    case SettingsListKind::StartPage:
        // The copy takes the stored value as it is, and only the mark goes through startPageRow: a
        // stored 9 marks "首页", while the copy stays 9 until a row is tapped.
        copies_.homePageIndex = stored.nHomePageIndex;
        markRow(list, startPageRow(stored.nHomePageIndex));
        break;
    case SettingsListKind::F10Style:
        copies_.f10InfoIndex = stored.nF10InfoIndex;
        markRow(list, stored.nF10InfoIndex);
        break;
    case SettingsListKind::CommentaryPopUp:
        copies_.enableRealInfo = stored.isEnableRealInfo;
        markRow(list, stored.isEnableRealInfo ? 0 : 1);
        break;
    case SettingsListKind::AutoLock:
        copies_.disAutoLockScreen = stored.isDisAutoLockScreen;
        // The flag runs against the row titles: row 0 turns auto-lock on, so a set disabling flag
        // marks row 1. onClicked turns the row back into the flag the same way.
        markRow(list, stored.isDisAutoLockScreen ? 1 : 0);
        break;
    case SettingsListKind::DataClearing:
        // Nothing here is saved: the search takes the save button's place.
        list.showRightBarButtonSearchItem();
        return;
    }
    list.showRightBarButtonSaveItem();
}

void SettingsListData::onClicked(UITableViewBaseController& list, NSIndexPath selidx)
{
    const std::optional<SettingsListKind> kind = kindOf(list);
    const int row = selidx.row;
    // This check covers the unchecked indexing further on: copies[row] here and
    // kClearingMessages[row] in confirmClearing.
    if (!kind || row < 0 || row >= int(settingsListRows(*kind).size()))
        return;
    switch (*kind) {
    case SettingsListKind::StockPoolPopUps: {
        // Pointers in row order, so the row number picks its copy. The state is read from the list
        // itself, which must have switched the row before this call.
        int32_t* copies[kStockPoolRows] = {
            &copies_.superSPool1, &copies_.superSPool2, &copies_.superSPoolNewer};
        *copies[row] = checkedState(list, row);
        break;
    }
    case SettingsListKind::StockPoolMessages: {
        DataEngine& engine = DataEngine::Instance();
        const int32_t mask = engine.stockPools().tmpMsg;
        // The row's bit is cleared, then set to the state. Mask 5 with row 1 checked becomes 7;
        // unchecking row 0 after that gives 6. The "& 1" keeps a larger state from reaching the
        // other rows' bits.
        engine.editSmsAlertMask((mask & ~(1 << row)) | ((checkedState(list, row) & 1) << row));
        break;
    }
    case SettingsListKind::StartPage: copies_.homePageIndex = row; break;
    case SettingsListKind::F10Style: copies_.f10InfoIndex = row; break;
    case SettingsListKind::CommentaryPopUp: copies_.enableRealInfo = row == 0; break;
    case SettingsListKind::AutoLock: copies_.disAutoLockScreen = row != 0; break;
    case SettingsListKind::DataClearing:
        confirmClearing(row);
        // The row only starts the question and is no lasting choice, so its mark goes at once,
        // however the alert is answered.
        markRow(list, std::nullopt);
        break;
    }
}

// A settings file that cannot be read leaves every setting as it was.
void SettingsListData::saveData(UITableViewBaseController& list)
{
    const std::optional<SettingsListKind> kind = kindOf(list);
    if (!kind)
        return;
    DataEngine& engine = DataEngine::Instance();
    switch (*kind) {
    case SettingsListKind::StockPoolPopUps:
        engine.switchStockPoolPopUps(
            copies_.superSPool1, copies_.superSPool2, copies_.superSPoolNewer);
        break;
    case SettingsListKind::StockPoolMessages:
        // The request goes out only when chooseMessageNote returns true, and it sends the mask
        // from the settings, not the working one.
        if (engine.chooseMessageNote(engine.stockPools().tmpMsg))
            engine.requestSPoolMessageNote(engine.settings().nMsgSuperSPool);
        break;
    case SettingsListKind::StartPage: engine.chooseHomePage(copies_.homePageIndex); break;
    case SettingsListKind::F10Style: engine.chooseF10Style(copies_.f10InfoIndex); break;
    case SettingsListKind::CommentaryPopUp:
        engine.switchCommentaryPopUp(copies_.enableRealInfo);
        break;
    case SettingsListKind::AutoLock:
        // The device's idle timer is touched only after keepScreenAwake returns true, and it then
        // takes the stored flag rather than the copy.
        if (engine.keepScreenAwake(copies_.disAutoLockScreen))
            UIApplication::sharedApplication().setIdleTimerDisabled(
                engine.settings().isDisAutoLockScreen);
        break;
    case SettingsListKind::DataClearing: break;
    }
}

void SettingsListData::confirmClearing(int row)
{
    alertClearData = std::make_shared<UIAlertView>(
        "提示", kClearingMessages[row], this, "确定", std::vector<std::string>{"取消"});
    alertClearData->setTag(row);
    alertClearData->show();
}

// The trade account is kept by the trading screens, not here: its row clears nothing of ours.
void SettingsListData::alertViewClickedButtonAtIndex(UIAlertView& alert, int buttonIndex)
{
    // Compared by address, so only the clearing question shown last is heard.
    if (&alert != alertClearData.get() || buttonIndex != kConfirmButton)
        return;
    const int row = alert.tag();
    // kClearAll passes this test and the next one, so it clears the lists and the account. Both
    // lists are emptied before the single saveUserData call.
    if (row == kClearLists || row == kClearAll) {
        clearSelfStockData();
        clearHistoryData();
        DataEngine::Instance().saveUserData();
    }
    if (row == kClearAccount || row == kClearAll)
        clearUserData();
}

void SettingsListData::clearSelfStockData()
{
    DataEngine::Instance().clearSelfSelStocks();
}

void SettingsListData::clearHistoryData()
{
    DataEngine::Instance().clearHistoryStocks();
}

void SettingsListData::clearUserData()
{
    DataEngine& engine = DataEngine::Instance();
    // The values in memory go first, because logInAgain takes the user id and phone number for its
    // login from the engine's account.
    engine.forgetUserId();
    engine.forgetAccount();
    engine.forgetBoundNumber();
    engine.forgetNumberBeingBound();

    logInAgain({{"Name", std::string()}, {"Pwd", std::string()}, {"Phone", std::string()},
        {"userid", 0}, {"ChargeTag", false}});
}

// A stored file that cannot be read is left as it is (not made anew); the session ends and the
// login goes out whatever became of the file.
void SettingsListData::logInAgain(const PlistValue::Dict& storedKeys)
{
    DataEngine& engine = DataEngine::Instance();
    std::optional<PlistValue> file = UserSettingsFile::read();
    if (file && file->isDict()) {
        // The keys are set in the dictionary just read and the whole of it is written back, so
        // entries not named in storedKeys are kept.
        for (const auto& [key, value] : storedKeys)
            file->set(key, value);
        UserSettingsFile::write(*file, kSaveAccountFailed);
    } else {
        hylog("%s", kSaveAccountFailed);
    }
    // The old session is ended and marked as logged out before the new login is sent, so neither
    // step falls on the new login.
    engine.endSession();
    engine.markLoggedOut();
    engine.requestUserL2Login(
        engine.account().vaild_userid, fixedTextView(engine.account().reg_mobilephone), "", "");
}
