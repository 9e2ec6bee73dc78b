/*
 * Turns what is typed into a text field into queries to the shared DataEngine and shows the
 * answers in a table. An edit starts the spinner and sends a query; the answer comes back through
 * a response callback, which stops the spinner and reloads. The rows are not kept here: the table
 * reads the engine's search list on each call, so a change to that list must be followed by
 * reloadData, and row numbers have to be checked again before use. Picking a row leaves for a
 * chart, while a row's button adds to the own-stock list and informs the screen beneath.
 */
#include "Market/ViewController/KeypadController.h"

#include "Foundation/Log.h"
#include "Foundation/TextCoding.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/CustomClasses/NavigationBarButton.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/ViewController/KeypadShortcuts.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Market/ViewController/ScreenChrome.h"
#include "Market/ViewController/SelfSelListViewController.h"
#include "Market/ViewController/StkAddBatController.h"
#include "Market/ViewController/SecurityRows.h"
#include "Market/ViewController/SoftwareInfomation.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextField.h"
#include "Util/SecurityKind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace {

constexpr double kFieldHeight = 30;
constexpr double kStatusBarHeight = 20;
constexpr double kPortraitBarHeight = 44;
constexpr double kLandscapeBarHeight = 35;
constexpr double kLandscapeStatusBarHeight = 18;
constexpr double kCloseButtonSize = 30;
constexpr double kCloseButtonLift = 32;
constexpr double kRowHeight = 45;
constexpr double kAddButtonSize = 40;
constexpr uint16_t kRecentlyViewedList = 106;
constexpr uint16_t kRecentlyViewedRows = 50;
constexpr double kDeselectDelay = 0.1;
// Shared by the rows of both orientations, so the layout has to work for either table width.
constexpr SecurityRowLayout kRowLayout{18, 0.3, 20, 0.45};
constexpr const char* kAddedMemo = "已加入";

// The keypad's own function menu, in cell order.
enum class MenuCell { ExpertLive, Community, Recommend, Settings };
// menuItemClick turns a cell index into an action through this array, so its order must match the
// titles handed to addScreenChrome in loadSelfView. Its size also gives the menu its cell count
// there.
constexpr std::array kMenuCells = {
    MenuCell::ExpertLive, MenuCell::Community, MenuCell::Recommend, MenuCell::Settings};
constexpr int kExpertLivePage = 2;
constexpr int kCommunityPage = 1;
constexpr int32_t kAllSettings = 0;

OrvViewControllerMgr& manager()
{
    return OrvViewControllerMgr::Instance();
}

// Returns a reference to the engine's live list, not a copy. Entries are pointers that may be
// null, and the length can change between two calls, so users check both the index and the entry.
const DataEngine::RefList<QueryDataID>& searchList()
{
    return DataEngine::Instance().queries().securityQueryData;
}

// Case matters to no code: letters go up, anything beyond ASCII is left as it is.
std::string upperCase(std::string text)
{
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // UTF-8 bytes become where char is signed. Skipping bytes from 0x80 up keeps multi-byte
    // characters whole.
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return char(c < 0x80 ? std::toupper(c) : c); });
    return text;
}

// The text without its last character (a whole UTF-8 sequence).
std::string withoutLastCharacter(const std::string& text)
{
    // Continuation bytes have the form 10xxxxxx; the loop steps back over them and the substr then
    // drops the lead byte too. For "6股" (36 E8 82 A1) end goes from 4 to 2, and substr(0, 1)
    // leaves "6". Empty text stays empty.
    std::size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end > 0 ? end - 1 : 0);
}

// The screen's sides ordered by length, so layout code picks the width by orientation and does not
// depend on whether the reported bounds have been rotated.
struct ScreenSides {
    double longer, shorter;
};

ScreenSides screenSides()
{
    const Rect bounds = UIScreen::mainScreen().bounds();
    return {std::max(bounds.width, bounds.height), std::min(bounds.width, bounds.height)};
}

}  // namespace

KeypadController::KeypadController()
{
    // Registration happens in the constructor, before loadSelfView has made any view, hence the
    // isViewLoaded test ahead of the table's use. A rotation while the view is in no window is
    // skipped, since viewWillAppear reads the orientation and lays out again.
    NotificationCenter::defaultCenter().addObserver(
        this, UIApplicationDidChangeStatusBarOrientationNotification, [this](const Notification&) {
            if (!isViewLoaded() || view()->window() == nullptr)
                return;
            resizeViews(UIApplication::sharedApplication().statusBarOrientation());
            queryTable->reloadData();
            removeMenuView();
        });
}

KeypadController::~KeypadController()
{
    // The observer's lambda captures this, so the registration must not outlive the object.
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Builds the views with provisional frames; resizeViews later sets those of the field, the spinner
// and the table for the actual orientation. The field is not a subview of the root: resizeViews
// puts it into the navigation bar.
void KeypadController::loadSelfView()
{
    const Rect bounds = UIScreen::mainScreen().bounds();
    auto root = std::make_shared<ViewBase>(bounds, this);
    root->setBackgroundColor(UIColor::black());
    bView = root;

    displayTF = std::make_shared<UITextField>(Rect{0, 0, bounds.width, kFieldHeight});
    displayTF->setFont(UIFont::system(15));
    displayTF->setPlaceholder("输入股票代码或者拼音首字母");
    displayTF->setClearButtonMode(UITextFieldViewMode::Always);
    displayTF->setBorderStyle(UITextBorderStyle::RoundedRect);
    displayTF->setKeyboardType(UIKeyboardType::NamePhonePad);
    displayTF->setReturnKeyType(UIReturnKeyType::Done);
    displayTF->setBackgroundColor(UIColor::clear());
    displayTF->setDelegate(this);

    queryTable = std::make_shared<UITableView>(
        Rect{0, 0, bounds.width, bounds.height - bottom_bars::kToolbarGap},
        UITableViewStyle::Plain);
    queryTable->setSeparatorColor(UIColor{0.8f, 0.8f, 0.8f, 0.2f});
    queryTable->setBackgroundColor(UIColor::clear());
    queryTable->setRowHeight(kRowHeight);
    queryTable->setDataSource(this);
    queryTable->setDelegate(this);
    root->addSubview(queryTable);

    m_activityV =
        std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::WhiteLarge);
    m_activityV->setFrame({bounds.width - 30, 2, 22, 22});
    m_activityV->setHidesWhenStopped(true);
    root->addSubview(m_activityV);

    closeBtn = std::make_shared<UIButton>(Rect{0, 0, 25, 25});
    closeBtn->setImage(UIImage::imageNamed("close.png"), UIControlStateNormal);
    closeBtn->addAction(this, &KeypadController::closeAction, UIControlEventTouchUpInside);
    // Stays hidden until showCloseKeyBoard has a keyboard to place it against.
    closeBtn->setHidden(true);
    root->addSubview(closeBtn);

    setView(root);
    // The titles follow the order of kMenuCells, because a click comes back as a bare index: 2 is
    // the third title here and MenuCell::Recommend there.
    addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .menu = FunctionMenuItems{1, int(kMenuCells.size()),
                {{"专家直播", "menu_Broadcast.png"}, {"社区", "menu_community.png"},
                    {"推荐好友", "menu_recommand.png"}, {"系统设置", "menu_settings.png"}}}});

    auto back = makeNavigationBarButton("返回");
    back->addAction(this, &KeypadController::cancel, UIControlEventValueChanged);
    navigationItem().setRightBarButtonItem(std::make_shared<UIBarButtonItem>(back));
}

// Each appearance starts from an empty field and the recently viewed list. The spinner starts
// before the request and runs until answerArrived or responseNoData stops it; the reload at the
// end shows what the engine holds meanwhile, under the heading that goes with an empty field.
void KeypadController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    m_activityV->startAnimating();
    requestRecentlyViewed();
    m_orientation = UIApplication::sharedApplication().statusBarOrientation();
    resizeViews(m_orientation);
    displayTF->setText("");
    queryTable->reloadData();
}

void KeypadController::showSelfView()
{
    // The bar places its items when it lays out; the field must be in the window to take text.
    if (UINavigationController* nav = navigationController())
        nav->navigationBar().layoutIfNeeded();
    displayTF->becomeFirstResponder();
}

void KeypadController::viewWillDisappear(bool animated)
{
    ViewBaseController::viewWillDisappear(animated);
    closeBtn->setHidden(true);
    displayTF->resignFirstResponder();
}

// The engine forgets the query first and the table reloads after, so that the table's row count
// follows the list. The table is null if the screen was never loaded.
void KeypadController::removeSelfView()
{
    DataEngine::Instance().forgetSecurityQuery();
    if (queryTable)
        queryTable->reloadData();
}

// Lays out for one orientation and records it in m_orientation, which the two keyboard handlers
// use afterwards instead of asking the application.
void KeypadController::resizeViews(UIInterfaceOrientation orientation)
{
    m_orientation = orientation;
    view()->setTransform(CGAffineTransform::identity());
    const auto [longer, shorter] = screenSides();
    const bool landscape = isLandscape(orientation);
    const double width = landscape ? longer : shorter;
    const double barHeight = landscape ? kLandscapeBarHeight : kPortraitBarHeight;
    // The 53 taken off in landscape equals kLandscapeBarHeight plus kLandscapeStatusBarHeight, 35
    // + 18, so those values have to change together.
    const double tableHeight = landscape ? shorter - 53 : longer - bottom_bars::kToolbarGap;
    layOutBottomBars(landscape);
    // Centres the field in the bar: y is (44 - 30) * 0.5 = 7 in portrait and (35 - 30) * 0.5 = 2.5
    // in landscape.
    displayTF->setFrame({0, (barHeight - kFieldHeight) * 0.5, width, kFieldHeight});
    // A new bar item is wrapped around the same field at each layout, so the text and the delegate
    // carry over.
    navigationItem().setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(displayTF));
    m_activityV->setCenter({width - 30, 10});
    queryTable->setFrame({0, 0, width, tableHeight});
}

// The close button sits above the keyboard's left end, and the table ends at the keyboard.
void KeypadController::showCloseKeyBoard(const Notification& notification)
{
    if (!isviewupdate)
        return;
    const Rect keyboard =
        UIKeyboard::rectFromUserInfo(notification.userInfo, UIKeyboardBoundsUserInfoKey);
    const auto [longer, shorter] = screenSides();
    const bool landscape = isLandscape(m_orientation);
    const double width = landscape ? longer : shorter;
    // What is left between the navigation bar and the keyboard. On a 320 by 480 portrait screen
    // with a keyboard 216 high it is 480 - 216 - 20 - 44 = 200; the table gets that height and the
    // button's top lies at 200 - 32 = 168. As the button is 30 high, a gap of 2 remains above the
    // keyboard.
    const double above = landscape
        ? shorter - keyboard.height - kLandscapeStatusBarHeight - kLandscapeBarHeight
        : longer - keyboard.height - kStatusBarHeight - kPortraitBarHeight;
    // std::trunc drops fractions, so the button's top and the table's end fall on whole points.
    closeBtn->setFrame(
        {keyboard.x + 4, std::trunc(above - kCloseButtonLift), kCloseButtonSize, kCloseButtonSize});
    closeBtn->setHidden(false);
    queryTable->setFrame({0, 0, width, std::trunc(above)});
}

void KeypadController::hideCloseKeyBoard(const Notification&)
{
    // Other screens' fields raise and drop the keyboard before this screen is ever shown.
    if (!isViewLoaded())
        return;
    closeBtn->setHidden(true);
    const auto [longer, shorter] = screenSides();
    const bool landscape = isLandscape(m_orientation);
    // The sums of showCloseKeyBoard without a keyboard: 53 is 18 + 35 and 64 is 20 + 44, so a
    // portrait screen 480 high gives the table 416.
    queryTable->setFrame(
        landscape ? Rect{0, 0, longer, shorter - 53} : Rect{0, 0, shorter, longer - 64});
}

// Every menu cell leaves the search for the home screen first.
void KeypadController::menuItemClick(CustomMenuView* menu, int index)
{
    // Clicks of another menu are ignored, and the range test comes before the cast to size_t,
    // which would turn a negative index into a huge one.
    if (menu == nullptr || menu != customMenuV.get() || index < 0 ||
        index >= int(kMenuCells.size()))
        return;
    manager().popToRootView();
    switch (kMenuCells[std::size_t(index)]) {
    case MenuCell::ExpertLive: ScreenNavigator::active().jumpToBrowser(kExpertLivePage, ""); break;
    case MenuCell::Community: ScreenNavigator::active().jumpToBrowser(kCommunityPage, ""); break;
    case MenuCell::Recommend: ScreenNavigator::active().jumpToRecommand(); break;
    case MenuCell::Settings: ScreenNavigator::active().jumpToSystemSettings(kAllSettings); break;
    }
    removeMenuViewAnimate();
}

void KeypadController::closeAction(UIControl&)
{
    closeBtn->setHidden(true);
    displayTF->resignFirstResponder();
}

void KeypadController::cancel(UIControl&)
{
    manager().popView(true);
}

// Used on appearance, by the clear button and when an edit empties the field, so these three ways
// of having an empty field ask for the same list.
void KeypadController::requestRecentlyViewed()
{
    DataEngine::Instance().requestSelfStockList(kRecentlyViewedList, 0, 0, kRecentlyViewedRows);
}

// The spinner itself is the waiting state and no separate flag exists, so starting or stopping it
// anywhere changes this answer.
bool KeypadController::isWaiting() const
{
    return m_activityV->isAnimating();
}

// The responses for a query, for static data and for the recently viewed list all end here. While
// isviewupdate is off, the spinner and the table are left alone.
void KeypadController::answerArrived()
{
    if (!isviewupdate)
        return;
    m_activityV->stopAnimating();
    queryTable->reloadData();
}

void KeypadController::responseNoData()
{
    if (!isviewupdate)
        return;
    m_activityV->stopAnimating();
    // Drops the rows of the previous query, which would otherwise stay on show under text that
    // matches nothing. This has to precede the reload.
    DataEngine::Instance().forgetSecurityQuery();
    queryTable->reloadData();
}

// Every edit searches for the text as if it happened at the end of the field: a deletion
// anywhere queries the text without its last character.
bool KeypadController::textFieldShouldChangeCharactersInRange(
    UITextField& field, NSRange, const std::string& replacement)
{
    // The delegate is asked before the edit takes effect, so the field still holds the old text
    // and the new one has to be worked out here. With "600" in the field and "5" typed, the query
    // is for "6005".
    const std::string& current = field.text();
    const std::string typed =
        !replacement.empty() ? current + replacement : withoutLastCharacter(current);
    m_activityV->startAnimating();
    // Counts UTF-16 units, not bytes: two common Chinese characters count as 2 although they take
    // six bytes in UTF-8.
    const std::size_t length = TextCoding::utf16Length(typed);
    // Returning false makes the field refuse the edit, so a seventh unit is not taken and no query
    // is sent for it.
    if (length > std::size_t(kMaxTypedCharacters))
        return false;
    // Deleting the last character brings back the recently viewed list instead of querying for
    // empty text.
    if (length == 0) {
        requestRecentlyViewed();
        return true;
    }
    DataEngine& engine = DataEngine::Instance();
    // A text of full length is treated like an exact code: "60000" just lists matches, while
    // "600000" also sets autoSwitchType, as sendExactCode does. The flag is set before the request
    // goes out.
    if (length == std::size_t(kMaxTypedCharacters)) {
        ScreenNavigator::active().memory().nMinViewPageNumber = 0;
        manager().autoSwitchType = 1;
    }
    // Emptying the queue before the new request keeps queries for earlier keystrokes from waiting
    // ahead of it.
    engine.clearRequestQueue(true);
    engine.requestSecuritySData(upperCase(typed));
    return true;
}

bool KeypadController::textFieldShouldClear(UITextField&)
{
    m_activityV->startAnimating();
    // The clear button has its own delegate call, so the recently viewed list is requested here as
    // well as in the edit handler.
    requestRecentlyViewed();
    return true;
}

bool KeypadController::textFieldShouldReturn(UITextField& field)
{
    const std::string typed = field.text();
    // Shortcuts take precedence: "03" runs its table entry and is not sent as a code. Entries that
    // do nothing, such as "68", also answer true and so stop here; empty text merely drops the
    // keyboard.
    if (!runKeypadShortcut(*this, typed) && !typed.empty())
        sendExactCode(typed);
    field.resignFirstResponder();
    return true;
}

// The exact code travels in GB18030 in a field of nine bytes; a code that does not fit is
// refused whole rather than sent cut.
void KeypadController::sendExactCode(const std::string& typed)
{
    const std::optional<std::string> wire = TextCoding::utf8ToGB18030(upperCase(typed));
    // The size is checked after conversion, because the limit applies to GB18030 bytes. "SH600000"
    // takes 8 and fits; five common Chinese characters at two bytes each take 10 and are refused,
    // while four take 8 and pass, though they were 12 bytes in UTF-8. Text that cannot be
    // converted is refused too.
    if (!wire || wire->size() > kExactCodeBytes) {
        hylog("keypad: a code of %zu bytes does not fit its field of %zu, not sent",
            wire ? wire->size() : typed.size(), kExactCodeBytes);
        return;
    }
    DataEngine& engine = DataEngine::Instance();
    ScreenNavigator::active().memory().nMinViewPageNumber = 0;
    // Clearing comes before the request, since the other way round it could drop the request just
    // made.
    engine.clearRequestQueue(true);
    manager().autoSwitchType = 1;
    engine.requestSecuritySData(*wire);
}

int KeypadController::numberOfRowsInSection(UITableView&, int)
{
    return int(searchList().size());
}

double KeypadController::heightForRowAtIndexPath(UITableView&, NSIndexPath)
{
    return kRowHeight;
}

std::string KeypadController::titleForHeaderInSection(UITableView&, int)
{
    // Depends on the field's text alone, not on which answer the engine's list holds.
    return displayTF->text().empty() ? "最新浏览" : "查询结果";
}

std::shared_ptr<UITableViewCell> KeypadController::cellForRowAtIndexPath(
    UITableView& table, NSIndexPath path)
{
    // Separate identifiers keep cells made for one orientation from being reused in the other.
    const std::string identifier =
        isLandscape(UIApplication::sharedApplication().statusBarOrientation()) ? "CellH" : "CellV";
    auto cell = std::dynamic_pointer_cast<customerLabelCell>(
        table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = std::make_shared<customerLabelCell>(identifier);
    const Rect frame = cell->frame();
    cell->setFrame({frame.x, frame.y, table.bounds().width, frame.height});
    cell->attach(this);
    const Rect cellFrame = cell->frame();
    auto background = std::make_shared<UIImageView>(Rect{0, 0, cellFrame.width, cellFrame.height});
    background->setImage(UIImage::imageNamed("cellBG_H53.png")->stretchableImage(0, 0));
    cell->setCellImage(background);

    const DataEngine::RefList<QueryDataID>& list = searchList();
    // The list may have become shorter since the table asked for its row count. The texts are
    // blanked and the button hidden because a reused cell still carries its former row.
    if (path.row < 0 || std::size_t(path.row) >= list.size() || !list[std::size_t(path.row)]) {
        cell->setLeftLabelText("");
        cell->setRightLabelText("");
        cell->setRightMemoText("");
        cell->setHiddenRightBtn(true);
        return cell;
    }
    const QueryDataID& security = *list[std::size_t(path.row)];
    showSecurityRow(*cell, security, kRowLayout, table.rowHeight());
    // The memo ends 10 points before the right edge: in a cell 320 wide it starts at 272 - 10 =
    // 262 and is 48 wide, ending at 310.
    cell->setRightMemoFrame(
        {cellFrame.width * 0.85 - 10, 0, cellFrame.width * 0.15, cellFrame.height});
    cell->setRightMemoTextColor(UIColor{0.5f, 0.5f, 0.5f, 1});
    cell->setRightMemoTextAlignment(TextAlignment::Right);
    cell->setRightMemoFont(UIFont::boldSystem(13));
    // Memo and add button exclude each other. Both branches set both of them, as a reused cell may
    // come from the opposite case.
    if (DataEngine::Instance().isExistSelStock(security.code)) {
        cell->setHiddenRightBtn(true);
        cell->setRightMemoText(kAddedMemo);
    } else {
        cell->setRightMemoText("");
        cell->setRightBtnFrame({cellFrame.width - kAddButtonSize,
            (cellFrame.height - kAddButtonSize) * 0.5, kAddButtonSize, kAddButtonSize});
        cell->setRightBtnImg("BtnAddStock.png");
        cell->setHiddenRightBtn(false);
        // The tag is how cellRightBtnClick learns the row, so it must be renewed whenever the cell
        // is filled.
        cell->setRightBtnTag(path.row);
    }
    return cell;
}

// The chart of the row's security opens from the home screen with its first requests.
void KeypadController::didSelectRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    const DataEngine::RefList<QueryDataID>& list = searchList();
    if (list.empty())
        return;
    if (path.row >= 0 && std::size_t(path.row) < list.size() && list[std::size_t(path.row)]) {
        // Copied by value, because the engine owns the list and may replace its entries while the
        // screens below are being switched.
        const QueryDataID security = *list[std::size_t(path.row)];
        // Withdraws an automatic opening left over from a typed code, now that a row has been
        // chosen by hand.
        manager().autoSwitchType = 0;
        DataEngine::Instance().clearRequestQueue(true);
        const SecurityKind kind = securityKind(security.type);
        const bool futures = isFuturesKind(kind);
        OrvViewControllerMgr::setCurrentSecurity(security.code, security.name, security.type);
        // A security found by its code comes with no news mark of a list row.
        ScreenNavigator::active().memory().list_infoMine = false;
        manager().popToRootView();
        // Futures are tested first and indexes second; any other kind gets the stock chart. The
        // switch follows popToRootView, so the chart lies directly on the home screen.
        manager().switchCurView(futures ? ScreenId::FuturesChart
                : isIndexKind(kind)     ? ScreenId::IndexChart
                                        : ScreenId::StockChart,
            std::nullopt);
        OrvViewControllerMgr::requestChartData(security.code, security.type, futures);
    }
    // The table may be gone by the time the delayed block runs, so the block holds a weak pointer
    // and does nothing if the lock fails.
    std::weak_ptr<UITableView> weakTable =
        std::static_pointer_cast<UITableView>(table.shared_from_this());
    RunLoop::main().postDelayed(kDeselectDelay, lifetime(), [weakTable, path] {
        if (auto held = weakTable.lock())
            held->deselectRowAtIndexPath(path, true);
    });
}

void KeypadController::cellRightBtnClick(UIButton& button)
{
    const int row = button.tag();
    const DataEngine::RefList<QueryDataID>& list = searchList();
    DataEngine& engine = DataEngine::Instance();
    if (row >= 0 && std::size_t(row) < list.size() && list[std::size_t(row)]) {
        const QueryDataID security = *list[std::size_t(row)];
        // Whether the code was accepted is read from the list's growth: from 12 to 13 entries
        // means Taken, still 12 means Refused. The size must therefore be taken before the add.
        const std::size_t before = engine.settings().selfselstocklist.size();
        engine.addSelfSelStock(security.code);
        tellScreenBeneathOfAddition(security,
            engine.settings().selfselstocklist.size() > before ? Added::Taken : Added::Refused);
        // Reloading makes cellForRowAtIndexPath ask isExistSelStock again, which turns an accepted
        // row's button into the memo.
        queryTable->reloadData();
    }
    button.setHidden(true);
}

// The own-stock screens beneath the keypad follow an addition the list took: the editor shows
// the new row at once, the own-stock screen asks for its rows when it is shown again.
void KeypadController::tellScreenBeneathOfAddition(const QueryDataID& security, Added outcome)
{
    const int count = manager().getControllerCount();
    // With the keypad on top at index count - 1, the screen beneath is at count - 2, for example
    // index 1 of 3. With fewer than two controllers the pointer is null, both casts fail and
    // nothing is told.
    UIViewController* beneath = count >= 2 ? manager().getUIControllerByIndex(count - 2) : nullptr;
    if (auto* editor = dynamic_cast<StkAddBatController*>(beneath)) {
        // The editor's rows are the list's head: a refused code gets no row there.
        if (outcome == Added::Taken && !security.code.empty() && !security.name.empty())
            editor->addSelfStock(security.code, security.name);
        editor->refreshFooterViewStatus();
    } else if (auto* ownStocks = dynamic_cast<SelfSelListViewController*>(beneath)) {
        ownStocks->isRequestData = true;
        ownStocks->setResetStatusType(1);
    }
}

void KeypadController::presentServerInformation()
{
    presentModalViewController(std::make_shared<SoftwareInfomation>(), true);
}
