/*
 * Lets the user choose a futures market from a wheel inside an action sheet. loadMarketList builds
 * a new sheet each time, and the picker callbacks keep the choice in marketName while the wheel is
 * read and turned. tbarAction then either applies that choice and requests a product list or just
 * closes the sheet. The rows are read from the engine's market array at each call, not from a
 * copy, so row numbers are checked against its current size.
 */
#include "Market/ViewController/ProductListViewController.h"

#include "Market/CustomClasses/FuturesLookup.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIPickerView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIToolbar.h"

// The market picker: a sheet whose title lines make room for a tool bar ("取消", "确定") and a
// wheel of the futures markets. Confirming asks for the chosen market's first class.

namespace {

constexpr double kItemWidth = 80;
constexpr double kSpacerInset = 35;
constexpr double kPortraitBarHeight = 44;
constexpr double kLandscapeBarHeight = 35;
constexpr int kPortraitTitleLines = 12;
constexpr int kLandscapeTitleLines = 10;
constexpr int kSpacerTag = 11;
constexpr int kDefaultSort = 1;
constexpr int kRows = 20;

const std::vector<std::string>& markets()
{
    return DataEngine::Instance().futuresProducts().pdtMarketArray;
}

std::shared_ptr<UIBarButtonItem> barItem(const std::string& title, int tag, double width)
{
    auto item = std::make_shared<UIBarButtonItem>(
        title, title.empty() ? UIBarButtonItemStyle::Plain : UIBarButtonItemStyle::Bordered);
    item->setTag(tag);
    item->setWidth(width);
    return item;
}

}  // namespace

void ProductListViewController::loadMarketList()
{
    // A sheet still held from an earlier call is closed without animation before its pointer is
    // replaced, so two sheets are not shown together.
    if (actionSheet)
        actionSheet->dismissWithClickedButtonIndex(0, false);
    const bool turned = isLandscape(UIApplication::sharedApplication().statusBarOrientation());
    // The title is nothing but line breaks, 12 upright and 10 turned, and the sheet's height comes
    // from them. Fewer lines would leave the wheel less room.
    actionSheet = std::make_shared<UIActionSheet>(
        std::string(std::size_t(turned ? kLandscapeTitleLines : kPortraitTitleLines), '\n'), this,
        "", "");
    actionSheet->setActionSheetStyle(UIActionSheetStyle::BlackOpaque);
    actionSheet->showInView(*view());

    const Rect bounds = UIScreen::mainScreen().bounds();
    // Taking the larger or smaller side gives the right width whether or not the screen bounds
    // turn with the device.
    const double width =
        turned ? std::max(bounds.width, bounds.height) : std::min(bounds.width, bounds.height);
    const double barHeight = turned ? kLandscapeBarHeight : kPortraitBarHeight;
    sheetBar = std::make_shared<UIToolbar>(Rect{0, 0, width, barHeight});
    sheetBar->setBarStyle(UIBarStyle::Black);
    // The disabled spacer pushes the two buttons to the right. On a width of 320 it takes 320 - 2
    // * 80 - 35 = 125 points.
    auto spacer = barItem("", kSpacerTag, width - 2 * kItemWidth - kSpacerInset);
    spacer->setEnabled(false);
    auto cancel = barItem("取消", kCancelItem, kItemWidth);
    auto confirm = barItem("确定", kConfirmItem, kItemWidth);
    for (const auto& item : {cancel, confirm})
        item->setTarget(lifetime(), [this](UIBarButtonItem& sender) { tbarAction(sender); });
    sheetBar->setItems({spacer, cancel, confirm});
    actionSheet->addSubview(sheetBar);

    // The old choice is dropped before the new wheel exists, because drawing the first row may
    // already set marketName.
    marketName.reset();
    // The wheel fills what the sheet has left under the bar, so the height is read only after
    // showInView. The lower limit of 0 prevents a negative height if the sheet is shorter than the
    // bar.
    picker = std::make_shared<UIPickerView>(
        Rect{0, barHeight, width, std::max(0.0, actionSheet->bounds().height - barHeight)});
    picker->setDataSource(this);
    picker->setDelegate(this);
    picker->setShowsSelectionIndicator(true);
    actionSheet->addSubview(picker);
    picker->reloadAllComponents();
}

int ProductListViewController::pickerViewNumberOfRowsInComponent(UIPickerView&, int)
{
    return int(markets().size());
}

// Reading the first row's title picks it while the wheel has no market picked, so confirming an
// untouched wheel chooses the first market; the wheel asks again at every drawing, which must
// not take back a market the user turned to.
std::string ProductListViewController::pickerViewTitleForRow(UIPickerView&, int row, int)
{
    if (row < 0 || std::size_t(row) >= markets().size())
        return {};
    if (row == 0 && !marketName)
        marketName = markets().front();
    return markets()[std::size_t(row)];
}

void ProductListViewController::pickerViewDidSelectRow(UIPickerView&, int row, int)
{
    // A row outside the array clears the choice, after which confirming only closes the sheet.
    if (row >= 0 && std::size_t(row) < markets().size())
        marketName = markets()[std::size_t(row)];
    else
        marketName.reset();
}

void ProductListViewController::tbarAction(UIBarButtonItem& item)
{
    if (item.tag() == kConfirmItem && marketName) {
        DataEngine& engine = DataEngine::Instance();
        // Must be set before loadViewDataStatus, which then drops a pending request of its own.
        // The request below is thus the one sent for the new market.
        resetStatusType = 1;
        // The engine switches market before loadViewDataStatus runs, since that method reads the
        // title and categories from the engine.
        engine.chooseFuturesMarket(*marketName);
        const int32_t classId = getFuturesInfo(*marketName);
        loadViewDataStatus();
        engine.requestProductList(uint32_t(classId), kDefaultSort, 0, 0, kRows);
    }
    // Reached by cancel and confirm alike, and also when confirm finds no market chosen.
    if (actionSheet)
        actionSheet->dismissWithClickedButtonIndex(0, true);
}
