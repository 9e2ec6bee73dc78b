/*
 * Edits the own-stock list in a table that is in edit mode from the start. The rows shown are held
 * in array, a copy of the head of the engine's code list that grows by answered pages; deletes and
 * moves change both. A new stock comes in steps: a static record arrives, its code goes to the
 * engine, and a good result puts a row in front. Leaving saves the engine's data, tells the
 * own-stock or home screen beneath to refresh, and empties array for the next visit.
 */
#include "Market/ViewController/StkAddBatController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/customerLabelCell.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StockID.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/ViewController/ScreenChrome.h"
#include "Market/ViewController/SelfSelListViewController.h"
#include "Market/ViewController/SettingsListData.h"
#include "Protocol/QuoteList.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIToolbar.h"

#include <algorithm>

namespace {

constexpr const char* kTitle = "编辑自选";
constexpr const char* kCellIdentifier = "StkAddBatCell";
constexpr double kRowHeight = 50;
constexpr double kFooterHeight = 44;
// The table ends at the tool bar's top.
using bottom_bars::kToolbarGap;
constexpr int kClearConfirmButton = 0;
// The add result of the engine for a code put into the list.
constexpr int32_t kAdded = 0;
constexpr UIColor kLightGrey{0.667f, 0.667f, 0.667f, 1};

const std::vector<std::string>& ownStocks()
{
    return DataEngine::Instance().settings().selfselstocklist;
}

// The index of the code in the own-stock list; none when it is not there.
std::optional<std::size_t> placeOf(const std::string& code)
{
    const auto& list = ownStocks();
    const auto found = std::find(list.begin(), list.end(), code);
    if (found == list.end())
        return std::nullopt;
    return std::size_t(found - list.begin());
}

SelfSelListViewController* ownStockScreen()
{
    // The result is null without a navigator and also when the screen is absent or of another
    // type, as dynamic_cast gives null for both; callers have to test it.
    ScreenNavigator* navigator = ScreenNavigator::current();
    return navigator
        ? dynamic_cast<SelfSelListViewController*>(navigator->screenIn(ScreenId::OwnStocks))
        : nullptr;
}

}  // namespace

StkAddBatController::StkAddBatController()
{
    setTitle("");
}

void StkAddBatController::loadSelfView()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    auto root = std::make_shared<UIView>(Rect{0, 0, screen.width, screen.height - 64});
    root->setBackgroundColor(UIColor::black());
    setView(root);

    sel_tableView =
        std::make_shared<StkAddBat>(Rect{0, 0, screen.width, screen.height - kToolbarGap});
    sel_tableView->setBackgroundColor(UIColor{0.1f, 0.1f, 0.1f, 1});
    sel_tableView->setSeparatorColor(UIColor{0.2f, 0.2f, 0.2f, 1});
    sel_tableView->setRowHeight(kRowHeight);
    sel_tableView->setDataSource(this);
    sel_tableView->setDelegate(this);
    // Edit mode is switched on once and stays on, so deleting and moving need no edit button.
    sel_tableView->setEditing(true);
    root->addSubview(sel_tableView);

    footerView = std::make_shared<UIView>(Rect{0, 0, screen.width, kFooterHeight});
    footerView->setBackgroundColor(UIColor::black());
    footerView->setHidden(true);
    loadMoreBtn = std::make_shared<UIButton>(Rect{0, 0, screen.width, kFooterHeight});
    loadMoreBtn->setBackgroundImage(UIImage::imageNamed("UP-86.png"), UIControlStateNormal);
    loadMoreBtn->titleLabel().setFont(UIFont::boldSystem(15));
    loadMoreBtn->setTitle("点击加载后50条数据", UIControlStateNormal);
    loadMoreBtn->setTitleColor(UIColor::white(), UIControlStateNormal);
    loadMoreBtn->setTitleColor(kLightGrey, UIControlStateHighlighted);
    loadMoreBtn->addAction(
        this, &StkAddBatController::loadNextPageAction, UIControlEventTouchUpInside);
    footerView->addSubview(loadMoreBtn);
    m_activityV = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::White);
    m_activityV->setFrame({30, 12, 20, 20});
    m_activityV->setHidesWhenStopped(true);
    footerView->addSubview(m_activityV);
    sel_tableView->setTableFooterView(footerView);

    addScreenChrome(*this, {.toolbar = ScreenChrome::Toolbar::AtFoot, .menu = standardMenu()});

    segment = std::make_shared<UISegmentedControl>(std::vector<std::string>{"添加", "清空"});
    // Momentary segments do not stay selected, so a second tap on the same one fires the action
    // again.
    segment->setMomentary(true);
    segment->setSegmentedControlStyle(UISegmentedControlStyle::Bar);
    segment->setTintColor(UIColor{0.384f, 0.384f, 0.384f, 1});
    segment->setFrame({0, 0, 90, 30});
    segment->addAction(this, &StkAddBatController::segmentActionR, UIControlEventValueChanged);
    navigationItem().setRightBarButtonItem(std::make_shared<UIBarButtonItem>(segment));

    setTitle(kTitle);
    titleC->setTitleText(kTitle);
}

// The page answers go to the editor's list, not to the home page's.
void StkAddBatController::viewWillAppear(bool animated)
{
    DataEngine::Instance().ownStockNamesForEditor();
    ViewBaseController::viewWillAppear(animated);
    titleC->setTitleText(kTitle);
}

// --- Rows ---------------------------------------------------------------------------------------

std::shared_ptr<UITableViewCell> StkAddBatController::cellForRowAtIndexPath(
    UITableView& table, NSIndexPath path)
{
    // A reused cell keeps its fonts, colours and frames, so the layout is done once per cell and
    // only the two texts at the end are set for each row.
    auto cell = std::dynamic_pointer_cast<customerLabelCell>(
        table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = std::make_shared<customerLabelCell>(kCellIdentifier);
        auto backdrop = std::make_shared<UIImageView>(Rect{0, 0, table.frame().width, kRowHeight});
        backdrop->setImage(UIImage::imageNamed("cellBG_H53.png")->stretchableImage(0, 0));
        cell->setCellImage(backdrop);
        const UIFont nameFont = UIFont::system(16);
        const double width = table.frame().width - 60;
        // Half the height that the letters leave free becomes the top. The label is 30 high (0.6
        // of 50); if x-height and cap height add up to 20, the name starts at 5.
        const double nameTop =
            (0.6 * kRowHeight - (nameFont.metrics().xHeight + nameFont.metrics().capHeight)) / 2;
        cell->setLeftLabelFont(nameFont);
        cell->setLeftTextColor(UIColor::white());
        cell->setLeftLabelFrame({15, nameTop, width, 0.6 * kRowHeight});
        cell->setRightMemoFont(UIFont::system(13));
        cell->setRightMemoTextColor(kLightGrey);
        cell->setRightMemoTextAlignment(TextAlignment::Left);
        cell->setRightMemoFrame({10, 0.55 * kRowHeight, width, 0.4 * kRowHeight});
    }
    const Row& row = array[std::size_t(path.row)];
    cell->setLeftLabelText(row.name);
    // Only the display drops the first two characters, so a code of eight shows its last six. The
    // row keeps the full code, which deletes and moves need to find it in the engine's list.
    const std::string bare = row.code.size() > 2 ? row.code.substr(2) : row.code;
    cell->setRightMemoText("【" + bare + "】");
    return cell;
}

void StkAddBatController::didSelectRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
}

void StkAddBatController::addSelfStock(const std::string& code, const std::string& name)
{
    // The engine puts a new code in front as well, so array stays a copy of the list's head.
    array.insert(array.begin(), Row{code, name});
    sel_tableView->reloadData();
}

void StkAddBatController::refreshFooterViewStatus()
{
    // The footer shows only while the list holds more codes than the table has rows: with 120
    // codes it shows at 50 rows and hides at 120.
    if (footerView)
        footerView->setHidden(ownStocks().size() <= array.size());
}

// --- Pages --------------------------------------------------------------------------------------

// A page that repeats rows already shown (its first or last code is in the table) is dropped.
void StkAddBatController::responseSelfStock(const void*)
{
    DataEngine& e = DataEngine::Instance();
    const auto& page = e.quoteLists().selstockeditlist;
    if (!e.quoteLists().isMainPageSelfSel && !page.empty() && sel_tableView) {
        refreshFooterViewStatus();
        const auto shown = [this](const std::shared_ptr<StockID>& id) {
            return id && std::any_of(array.begin(), array.end(), [&](const Row& row) {
                return row.code == id->code;
            });
        };
        // After a delete, commitEditingStyle asks for the head of the list again. If rows are
        // left, that page begins with a code already in the table and must not be appended; an
        // emptied table takes it. Only the two ends of the page are compared, and a null entry
        // there counts as not shown.
        if (array.empty() || (!shown(page.front()) && !shown(page.back()))) {
            for (const auto& id : page) {
                if (id)
                    array.push_back(Row{id->code, id->name});
            }
        }
        sel_tableView->reloadData();
        m_activityV->stopAnimating();
    }
    // Checked once more because array may just have grown to the length of the list.
    refreshFooterViewStatus();
}

// The next rows after those shown. Asking from the table's own length keeps the table a
// gapless copy of the list's head, also after rows were deleted.
void StkAddBatController::loadNextPageAction(UIControl&)
{
    const std::size_t held = ownStocks().size();
    // With everything shown there is no request, and so no spinner left waiting for an answer.
    // With 50 rows out of 120 the request starts at place 50, the first one not in the table.
    if (held == 0 || array.size() >= held)
        return;
    DataEngine::Instance().requestSelfStockList(
        QuoteList::kOwnStocks, uint16_t(array.size()), 0, kPageRows);
    m_activityV->startAnimating();
}

// --- Edits --------------------------------------------------------------------------------------

void StkAddBatController::commitEditingStyle(
    UITableView& table, UITableViewCellEditingStyle style, NSIndexPath path)
{
    if (style != UITableViewCellEditingStyle::Delete || path.row < 0 ||
        std::size_t(path.row) >= array.size())
        return;
    // The current row moves up with the rows below a deleted one.
    const int32_t current = sel_tableView->getCurPos();
    if (current >= path.row && current > 0)
        sel_tableView->setCurPos(current);
    const std::string code = array[std::size_t(path.row)].code;
    // The order matters: the table takes its rows from array, so array has to be one shorter
    // before the animated delete, and the footer check after it compares the two new lengths.
    DataEngine::Instance().removeFromSelfSelList(code);
    array.erase(array.begin() + path.row);
    table.deleteRowsAtIndexPaths({path}, UITableViewRowAnimation::Fade);
    refreshFooterViewStatus();
    // With the last code gone there is no page to ask for, so the own-stock screen is emptied
    // directly.
    if (ownStocks().empty()) {
        clearOwnStockScreen();
        return;
    }
    // A table emptied by deletes takes the next rows from this answer.
    DataEngine::Instance().requestSelfStockList(QuoteList::kOwnStocks, 0, 0, kPageRows);
}

void StkAddBatController::moveRowAtIndexPath(UITableView&, NSIndexPath from, NSIndexPath to)
{
    const std::size_t f = std::size_t(from.row), t = std::size_t(to.row);
    if (f == t || f >= array.size() || t >= array.size())
        return;
    // Table rows are turned into places in the engine's list by code. Both are looked up before
    // the move shifts them, and if either is missing, neither the list nor array changes.
    const std::optional<std::size_t> source = placeOf(array[f].code);
    const std::optional<std::size_t> target = placeOf(array[t].code);
    if (!source || !target)
        return;
    DataEngine::Instance().moveInSelfSelList(*source, *target);
    // The position counts from 1 within a page: with pages of 50, a row moved to index 52 gets 3.
    sel_tableView->setCurPos(int32_t(t % kPageRows) + 1);
    const Row row = array[f];
    // The target index is the row's final place, so it needs no correction in either direction:
    // moving A to index 2 in A B C D leaves B C D, then gives B C A D.
    array.erase(array.begin() + std::ptrdiff_t(f));
    array.insert(array.begin() + std::ptrdiff_t(t), row);
}

void StkAddBatController::segmentActionR(UIControl&)
{
    if (segment->selectedSegmentIndex() == kAdd) {
        ScreenNavigator::active().findStock();
        return;
    }
    // Kept in a member so that the answer can be matched to this dialog by its address.
    alertClear = std::make_shared<UIAlertView>(
        "提示", "您确认清空自选股列表么?", this, "确定", std::vector<std::string>{"取消"});
    alertClear->setTag(1);
    alertClear->show();
}

void StkAddBatController::alertViewClickedButtonAtIndex(UIAlertView& alert, int buttonIndex)
{
    if (&alert != alertClear.get()) {
        ViewBaseController::alertViewClickedButtonAtIndex(alert, buttonIndex);
        return;
    }
    if (buttonIndex == kClearConfirmButton)
        clearAll();
}

void StkAddBatController::clearAll()
{
    // The engine's list is emptied first, so the footer check at the end compares 0 with 0 and
    // hides the footer. The stored file follows when removeSelfView saves.
    SettingsListData::clearSelfStockData();
    clearOwnStockScreen();
    array.clear();
    sel_tableView->reloadData();
    refreshFooterViewStatus();
}

void StkAddBatController::clearOwnStockScreen()
{
    if (SelfSelListViewController* screen = ownStockScreen()) {
        // The flag is set even when that screen has no view yet, but its list is touched only once
        // the view is loaded.
        screen->isForceViewUpdate = true;
        if (screen->isViewLoaded())
            screen->listView().clearViewData();
    }
}

// --- Adding from a searched security ------------------------------------------------------------

void StkAddBatController::responseSecurityStatic(const void*)
{
    DataEngine& engine = DataEngine::Instance();
    const std::shared_ptr<SecurityStatic>& record = engine.security().securitystaticlist;
    if (!record)
        return;
    // Remembered because the answer to the add carries only a result number;
    // responseSelfSelOperation builds the row from these two. They are set before the add, so they
    // are ready however soon the answer comes.
    addSelfStkCode = record->getCodeString();
    addSelfStkName = record->getNameString();
    if (isviewupdate)
        engine.addSelfSelStock(addSelfStkCode);
}

// A row is added only for a code the list took (the engine puts it in front); a refused add
// (already there, list full) adds nothing.
void StkAddBatController::responseSelfSelOperation(int32_t result)
{
    const auto& list = ownStocks();
    // The result names no code, so finding the remembered one at the front of the list is what
    // ties the two together. The last test keeps a code that already has a row from getting a
    // second one.
    const bool taken = result == kAdded && isviewupdate && !addSelfStkCode.empty() &&
        !list.empty() && list.front() == addSelfStkCode &&
        std::none_of(
            array.begin(), array.end(), [&](const Row& row) { return row.code == addSelfStkCode; });
    if (taken && sel_tableView)
        addSelfStock(addSelfStkCode, addSelfStkName);
    refreshFooterViewStatus();
}

void StkAddBatController::responseNoData()
{
    if (!isviewupdate)
        return;
    // The dialog has no delegate, as its single button decides nothing that this screen would have
    // to act on.
    auto alert = std::make_shared<UIAlertView>("注意", "无此股票!", nullptr, "确定");
    alert->show();
}

// --- Leaving ------------------------------------------------------------------------------------

// The edits are written whole (through a temporary file and a rename) before anything else can
// go wrong; the screen beneath then shows the list as it now is.
void StkAddBatController::removeSelfView()
{
    DataEngine::Instance().saveUserData();
    if (sel_tableView)
        sel_tableView->setContentOffset({0, 0});
    ScreenNavigator* navigator = ScreenNavigator::current();
    UIViewController* top = navigator ? navigator->topScreen() : nullptr;
    // Without a navigator top is null and neither branch runs. The own-stock screen is told to
    // request its rows at once, while the home screen only gets a flag.
    if (auto* ownStocksScreen = dynamic_cast<SelfSelListViewController*>(top))
        ownStocksScreen->requestRowsAfterChange();
    else if (navigator && top == navigator->screenIn(ScreenId::Home))
        static_cast<ViewBaseController*>(top)->isNeedRequest = true;
    // An empty array lets responseSelfStock accept the first page of the next visit, and an empty
    // code keeps a late add result from adding a row.
    array.clear();
    addSelfStkCode.clear();
    addSelfStkName.clear();
}
