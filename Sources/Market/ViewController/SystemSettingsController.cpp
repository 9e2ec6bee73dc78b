/*
 * Runs a settings hub as three tables stacked under a segmented control, built from constant rows
 * that pair a title with a member function and an integer argument. A tap arrives in onClicked,
 * which finds the row by its title and calls its action; the action opens a screen, a web page or
 * the choice list, or puts up a question. The answer to a question returns through
 * alertViewClickedButtonAtIndex. nType carries the shown segment from one appearance to the next,
 * and loadSelfView has to build the lists before the other methods touch them.
 */
#include "Market/ViewController/SystemSettingsController.h"

#include "Market/CustomClasses/PhoneUnbinding.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/SegmentBand.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/ScreenChrome.h"
#include "Market/ViewController/SettingsListData.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISegmentedControl.h"
#include "Util/ColorConstant.h"

#include <span>
#include <string_view>

namespace {

constexpr const char* kTitle = "设置";
constexpr const char* kSegmentTitles[] = {"功能设置", "帐户管理", "使用帮助"};
constexpr double kListTop = 41;
// Taken off the screen height for the list's height. With a height of 460 the list is 336 high
// and, starting at 41, ends at 377, which leaves 83 free at the foot.
constexpr double kListShortfall = 124;
constexpr int kRowHeight = 45;
// ask() gives the cancel title first and one other title after it, so index 1 is the agreement and
// index 0 changes nothing.
constexpr int kConfirmButton = 1;
constexpr UIColor kListBackground{0.093f, 0.093f, 0.093f, 1};
constexpr UIColor kSeparator{0.275f, 0.275f, 0.275f, 0.3f};

using Hub = SystemSettingsController;

// The web pages of the rows, by the row's argument.
struct WebPage {
    const char* title;
    WebPages::WebHost host;
    const char* path;
};
// The order is part of the contract: the account rows pass 0 and 1 and the help row passes 2. A
// page inserted before the end shifts what those rows open.
constexpr WebPage kWebPages[] = {
    {"用户注册", WebPages::WebHost::Community, "/market/register/from/7001"},
    {"修改密码", WebPages::WebHost::Community, "/market/changepwd"},
    {"功能简介", WebPages::WebHost::News, "/wap/1/intro/qhvs/v1.0/index_iphone.html"},
};

// The titles double as lookup keys in onClicked, so they must stay unique within one list; the
// first match wins. The argument is a plain int whose meaning depends on the action, a ScreenId
// for openScreen and a SettingsListKind for openSettingsList, and the compiler does not catch a
// mix-up.
constexpr Hub::Row kFunctionRows[] = {
    {"1.刷新频率", "设置行情、K线等页面的数据刷新时间", &Hub::openScreen,
        int(ScreenId::RefreshRate)},
    {"2.默认开机页设置", "设置默认开机页", &Hub::openSettingsList,
        int(SettingsListKind::StartPage)},
    {"3.首页功能图标设置", "设置首页功能图标", &Hub::openScreen, int(ScreenId::HomeButtonEditor)},
    {"4.F10信息设置", "显示传统F10信息或图表F10信息", &Hub::openSettingsList,
        int(SettingsListKind::F10Style)},
    {"5.实时解盘弹出设置", "是否允许自动弹出", &Hub::openSettingsList,
        int(SettingsListKind::CommentaryPopUp)},
    {"6.推荐好友", "将岚朔软件推荐给你的好友", &Hub::openScreen, int(ScreenId::Recommend)},
    {"7.自动锁屏设置", "是否关闭自动锁屏", &Hub::openSettingsList, int(SettingsListKind::AutoLock)},
};
// logIn and bindPhone ignore their argument, so their 0 is only a filler, while the 0 of the
// registration row selects the first web page.
constexpr Hub::Row kAccountRows[] = {
    {"1.帐户信息", "显示您的用户名、积分、绑定的手机号等信息", &Hub::openScreen,
        int(ScreenId::AccountInfo)},
    {"2.用户登录", "可以更换帐号进行登录", &Hub::logIn, 0},
    {"3.用户注册", "注册新的ID", &Hub::openWebPage, 0},
    {"4.绑定手机号", "绑定手机号,方便找回密码与积累积分", &Hub::bindPhone, 0},
    {"5.修改密码", "更改您的密码", &Hub::openWebPage, 1},
};
constexpr Hub::Row kHelpRows[] = {
    {"1.功能简介", "软件操作使用帮助", &Hub::openWebPage, 2},
};
// Indexed by segment number: the order must match kSegmentTitles and the count must match
// kSegments, since the loops below run to kSegments.
const std::span<const Hub::Row> kRowsBySegment[] = {kFunctionRows, kAccountRows, kHelpRows};

ScreenNavigator* navigator()
{
    return ScreenNavigator::current();
}

// Back to the slot's screen when it is on the stack, else opened anew.
void returnTo(ScreenId slot)
{
    if (ScreenNavigator* nav = navigator(); nav && !nav->popViewEx(true, slot))
        nav->switchCurView(int(slot), std::nullopt);
}

std::shared_ptr<SystemSetTableViewC> makeList(const char* title, const Rect& frame)
{
    auto list = std::make_shared<SystemSetTableViewC>(title);
    list->setUITableViewFrame(frame);
    list->setUITableViewStyle(UITableViewStyle::Plain);
    list->setUItableBackgroundColor(kListBackground);
    list->setUItableSeparatorColor(kSeparator);
    list->setSubjectTitleColor(UIColor::white());
    // The detail text falls back to white when the colour table has no entry of this name.
    list->setDetailTitleColor(
        ColorConstant::Instance().getColorWith("clrPriceFill").value_or(UIColor::white()));
    list->setSubjectTitleFont(UIFont::boldSystem(19));
    list->setDetailTitleFont(UIFont::boldSystem(13));
    list->setUITableRowHeight(kRowHeight);
    list->setDetailLabelInformation(true);
    list->setUITableCellAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    return list;
}

}  // namespace

// The rows are filled here, on the main thread, before any table asks for them.
void SystemSettingsController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    auto root = std::make_shared<UIView>(app);
    m_segmentedControl =
        SegmentBand::add(*root, {std::begin(kSegmentTitles), std::end(kSegmentTitles)}, app.width);
    m_segmentedControl->setSelectedSegmentIndex(nType);
    m_segmentedControl->addAction(
        this, &SystemSettingsController::segmentAction, UIControlEventValueChanged);

    const Rect listFrame{0, kListTop, app.width, app.height - kListShortfall};
    // All the lists are built at once in the same frame, so changing segment later only flips
    // hidden flags. The first one starts visible; viewWillAppear then brings forward the one nType
    // names.
    for (int segment = 0; segment < kSegments; ++segment) {
        auto& list = lists_[std::size_t(segment)];
        list = makeList(segment == 0 ? "功能设置" : "帐户管理", listFrame);
        for (const Row& row : kRowsBySegment[segment])
            list->addTableItem(std::string(row.title), row.detail);
        list->attach(this);
        root->addSubview(list->view());
        list->view()->setHidden(segment != 0);
        list->flush();
    }

    setView(root);
    addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .menu = standardMenu(),
            .rightButton = ScreenChrome::RightButton::Search});
    setTitle(kTitle);
    titleC->setTitleText(kTitle);
}

void SystemSettingsController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    // An opening can pass a number through setNType before this runs. One outside 0 to 2 leaves
    // the visible list and the highlighted segment as they are.
    if (nType < 0 || nType >= kSegments)
        return;
    m_segmentedControl->setSelectedSegmentIndex(nType);
    loadViewByIndex(nType);
}

void SystemSettingsController::segmentAction(UIControl&)
{
    const int index = m_segmentedControl->selectedSegmentIndex();
    // Choosing the second segment gives index 1: list 1 is shown, 0 and 2 are hidden, and nType
    // becomes 1, so coming back to the hub without a new number shows account management again.
    loadViewByIndex(index);
    nType = index;
    SegmentBand::changeSegmentFont(*m_segmentedControl);
}

void SystemSettingsController::loadViewByIndex(int index)
{
    if (index < 0 || index >= kSegments)
        return;
    for (int segment = 0; segment < kSegments; ++segment)
        lists_[std::size_t(segment)]->view()->setHidden(segment != index);
}

// A tap is told by the tapped row's title among the rows of the list it came from.
void SystemSettingsController::onClicked(UITableViewBaseController& list, NSIndexPath selidx)
{
    // A row for which the list has no title is ignored.
    const std::optional<std::string> title = list.getitemTitle(selidx.row);
    if (!title)
        return;
    for (int segment = 0; segment < kSegments; ++segment) {
        // The list is recognised by address, and only its own rows are searched, so two lists may
        // use the same title. A tap on "5.修改密码" in the second list matches the last account row
        // and calls openWebPage(1).
        if (lists_[std::size_t(segment)].get() != &list)
            continue;
        for (const Row& row : kRowsBySegment[segment]) {
            if (*title == row.title) {
                (this->*row.tap)(row.argument);
                return;
            }
        }
    }
}

void SystemSettingsController::openScreen(int slot)
{
    if (ScreenNavigator* nav = navigator())
        nav->switchCurView(slot, std::nullopt);
}

// The page must be a position in kWebPages, 0 to 2; it is used as an index directly.
void SystemSettingsController::openWebPage(int page)
{
    const WebPage& target = kWebPages[page];
    WebPages::showWebPage(WebPages::webAddress(target.host, target.path), target.title);
}

void SystemSettingsController::switchSimpleListSettings(int32_t kind)
{
    ScreenNavigator* nav = navigator();
    // The choice list is one controller held by the navigator and shared by the kinds. Without a
    // navigator, or when the slot holds no table controller, nothing is changed or opened.
    auto* list = nav
        ? dynamic_cast<UITableViewBaseController*>(nav->screenIn(ScreenId::SingleChoiceSettings))
        : nullptr;
    if (list == nullptr)
        return;
    // The rows of the kind shown before have to go first, or the new ones would be appended to
    // them. The kind is also passed to the opening below, as the row texts alone do not tell which
    // setting is being chosen.
    list->removeDictionaryData();
    for (const std::string& row : settingsListRows(SettingsListKind(kind)))
        list->addTableItem(row, "");
    nav->switchCurView(int(ScreenId::SingleChoiceSettings), kind);
}

void SystemSettingsController::logIn(int)
{
    const AccountState& account = DataEngine::Instance().account();
    // Either a stored name or a stored password is enough to ask first, because agreeing discards
    // both. With neither, the login screen comes up at once.
    if (!fixedTextView(account.reg_username).empty() ||
        !fixedTextView(account.reg_userpws).empty()) {
        ask(reLoginAlert, "亲爱的用户，已保存的账户信息将被清除，您确定要重新登录吗？",
            kReLoginTag);
        return;
    }
    returnTo(ScreenId::Login);
}

void SystemSettingsController::bindPhone(int)
{
    const AccountState& account = DataEngine::Instance().account();
    // The binding has three states: a stored number leads to the question, a number still being
    // bound leads to the code screen, and no number at all leads to registration.
    if (!fixedTextView(account.reg_mobilephone).empty()) {
        ask(reBindAlert, "亲爱的用户，您已绑定手机号，如需重新绑定，请点击 “ 确定 ” 按钮。",
            kReBindTag);
        return;
    }
    openScreen(
        int(account.bindMobileNoTmp.empty() ? ScreenId::Registration : ScreenId::VerifyCode));
}

void SystemSettingsController::ask(
    std::shared_ptr<UIAlertView>& alert, const char* message, int tag)
{
    // The alert is kept in the caller's member because the click handler compares addresses with
    // it; a new question replaces the earlier one.
    alert = std::make_shared<UIAlertView>(
        "提示", message, this, "取消", std::vector<std::string>{"确定"});
    alert->setTag(tag);
    alert->show();
}

void SystemSettingsController::alertViewClickedButtonAtIndex(
    UIAlertView& alertView, int buttonIndex)
{
    // The questions are told apart by object, not by tag, and an alert that is neither of them
    // goes on to the base class. Cancelling either question leaves the account untouched.
    if (&alertView == reLoginAlert.get()) {
        if (buttonIndex == kConfirmButton)
            reLogin();
        return;
    }
    if (&alertView == reBindAlert.get()) {
        if (buttonIndex == kConfirmButton) {
            clearBindPhoneNumber();
            returnTo(ScreenId::Registration);
        }
        return;
    }
    ViewBaseController::alertViewClickedButtonAtIndex(alertView, buttonIndex);
}

// The stored name and password go; the client logs in again with the bound number alone and
// the login screen opens.
void SystemSettingsController::reLogin()
{
    DataEngine::Instance().forgetAccount();
    SettingsListData::logInAgain(
        {{"Name", std::string()}, {"Pwd", std::string()}, {"ChargeTag", false}});
    // Unlike logIn, this switches to the login slot directly and does not first try to pop back to
    // it.
    openScreen(int(ScreenId::Login));
}

// An own-stock synchronisation by account answered while the hub is shown: the server's codes
// are merged into the list and the merged list goes back up.
void SystemSettingsController::responseNameSelfSel(int32_t operation)
{
    // Both conditions are needed: an answer to another operation, or one that arrives while
    // isviewupdate is false, starts no synchronisation.
    if (isviewupdate && operation == 2)
        DataEngine::Instance().syncSelfStock();
}
