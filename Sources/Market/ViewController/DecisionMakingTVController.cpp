/*
 * Shows one of two fixed menus of market categories as a table and opens the list behind a tapped
 * row. Each menu is a constant array whose rows carry their own opening function, so a tap needs
 * no switch over names. loadSelfView builds the views with no rows; viewWillAppear picks the menu
 * for the current id, copies it into rows_ and reloads the table. The table callbacks work from
 * rows_, so it has to be filled before the reload.
 */
#include "Market/ViewController/DecisionMakingTVController.h"

#include "Market/CustomClasses/ImageLabelCell.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/View/IndexBarView.h"
#include "Market/ViewController/ScreenChrome.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIToolbar.h"
#include "Util/Util.h"

#include <span>

namespace {

constexpr double kNavigationBarHeight = 44;
using bottom_bars::kToolbarHeight;
constexpr double kTableFootGap = 31;
// The ticker lies over the strip right of the information button.
constexpr double kTickerLeft = 77;
constexpr double kTickerRightGap = 10;
constexpr double kRowHeight = 86;
constexpr const char* kCellIdentifier = "Cell";
constexpr int kInformationTag = 0;
// The page the information button asks for; the page table holds none, so nothing opens.
constexpr int kInformationPage = 12;
constexpr int32_t kRankingList = 0;
constexpr int32_t kRankingType = 1;
constexpr int32_t kDescending = 0;

const UIColor kBackground{0.1f, 0.1f, 0.1f, 1.0f};

using Screen = DecisionMakingTVController;
using Row = DecisionMakingTVController::MenuRow;

// Some lists start counting their rows afresh; the others keep the count they had.
template <void (ScreenNavigator::*jump)()> void openCountedAfresh(Screen&, const Row&)
{
    DataEngine::Instance().countMarketListAfresh();
    (ScreenNavigator::active().*jump)();
}

// The jump is a template argument, so each instantiation is a plain function that fits the row's
// open pointer.
template <void (ScreenNavigator::*jump)()> void openKeepingCount(Screen&, const Row&)
{
    (ScreenNavigator::active().*jump)();
}

void openRanking(Screen&, const Row&)
{
    ScreenNavigator::active().loadZDPH(kRankingList, kRankingType, kDescending);
}

// The row's displayed name doubles as the category key handed to the navigator, so rewording a
// name in the futures menu also changes what is asked for.
void openFuturesCategory(Screen&, const Row& row)
{
    ScreenNavigator::active().jumpToFutures(row.name);
}

constexpr Row kSecuritiesRows[] = {
    {"qqzs.png", "全球指数", "纳斯达克、道琼斯、标普500...",
        openCountedAfresh<&ScreenNavigator::jumpToGlobalIndex>},
    {"whsc.png", "外汇市场", "美元、英镑、欧元、卢布...",
        openCountedAfresh<&ScreenNavigator::jumpToForeignCharge>},
    {"sczs.png", "沪深指数", "上证指数、深证成数、中小板指、上证B股、深证B指...",
        openKeepingCount<&ScreenNavigator::jumpToDPIndex>},
    {"zdph.png", "沪深股市", "上证A股、深证A股", openRanking},
    {"gghq.png", "港股行情", "香港指数 国企股 红筹股 蓝筹股...",
        openCountedAfresh<&ScreenNavigator::jumpToHKStock>},
    {"kfjj.png", "基金", "股票型 货币型", openKeepingCount<&ScreenNavigator::jumpToOpenFund>},
    {"zq.png", "债券", "上证债券、深证债券", openCountedAfresh<&ScreenNavigator::jumpToBounds>},
};

constexpr Row kGlobalFuturesRows[] = {
    {"pdtIndex.png", "商品期指", "沪铝指数、沪铜指数、豆一指数、郑棉指数...", openFuturesCategory},
    {"pdtSHGolden.png", "上海黄金", "Ag[T+D]、Au[T+D]...", openFuturesCategory},
    {"pdtMetal.png", "贵金属现货", "黄金现货、白银现货、白金现货...", openFuturesCategory},
    {"pdtLME.png", "伦敦LME", "LEM铜、LEM铝、LEM锌...", openFuturesCategory},
    {"pdtNYMEX.png", "纽约NYMEX", "美原油、美燃料油...", openFuturesCategory},
    {"pdtCOMEX.png", "纽约COMEX", "美精铜、纽约黄金、纽约白银...", openFuturesCategory},
    {"pdtIPE.png", "伦敦IPE", "伦特原油、伦柴油...", openFuturesCategory},
    {"pdtCOBT.png", "芝加哥CBOT", "美豆、美豆粕、美豆油...", openFuturesCategory},
    {"pdtTOCOM.png", "东京TOCOM", "日橡胶、日原油、日燃油...", openFuturesCategory},
    {"pdtICE.png", "ICE原糖", "#11国际糖、美棉花、可可...", openFuturesCategory},
};

// An unset id equals neither constant and falls through to the empty span, as an unknown id does.
// The spans point at constant arrays that live as long as the program, so they stay valid after
// the return.
std::span<const Row> menuOf(std::optional<int32_t> type)
{
    if (type == DecisionMakingTVController::kSecuritiesMenu)
        return kSecuritiesRows;
    if (type == DecisionMakingTVController::kGlobalFuturesMenu)
        return kGlobalFuturesRows;
    return {};
}

}  // namespace

void DecisionMakingTVController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    const double w = app.width;
    const double h = app.height;
    auto root = std::make_shared<UIView>(app);
    root->setBackgroundColor(kBackground);

    DecisionTableview = std::make_shared<UITableView>(
        Rect{0, 0, w, h - kNavigationBarHeight - kToolbarHeight - kTableFootGap},
        UITableViewStyle::Plain);
    DecisionTableview->setBackgroundColor(kBackground);
    DecisionTableview->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    DecisionTableview->setDelegate(this);
    DecisionTableview->setDataSource(this);
    root->addSubview(DecisionTableview);
    // Leaves the table without rows until viewWillAppear has chosen a menu, also when the views
    // are built a second time.
    rows_.clear();

    // Puts the strip's lower edge at the root's height less both bars; the ticker below shares the
    // same top.
    const double stripTop = h - kNavigationBarHeight - kToolbarHeight - IndexStrip::kHeight;
    const IndexStrip strip = IndexStrip::make(stripTop, w, IndexStrip::Buttons::InformationOnly);
    strip.information->setTag(kInformationTag);
    strip.information->addAction(
        this, &DecisionMakingTVController::btnAction, UIControlEventTouchUpInside);
    root->addSubview(strip.view);
    // Added after the strip, because later subviews are drawn above earlier ones.
    root->addSubview(std::make_shared<IndexBarView>(
        Rect{kTickerLeft, stripTop, w - IndexStrip::kButtonWidth - kTickerRightGap,
            IndexBarView::kHeight},
        this));

    setView(root);
    addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .menu = standardMenu(),
            .rightButton = ScreenChrome::RightButton::Search});

    titleC->setTitleText("证券市场");
    setTitle("证券市场");
}

void DecisionMakingTVController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    // With no id set, or no title known for the id, the title is empty instead of keeping the one
    // given in loadSelfView.
    const std::string title = viewType_ ? Util::getTitleByTag(*viewType_).value_or("") : "";
    titleC->setTitleText(title);
    setTitle(title);
    // The rows are replaced before the reload, since the reload makes the table ask for the new
    // count and cells.
    loadDataByType(viewType_);
    DecisionTableview->reloadData();
}

// Replaces the rows as a whole; an id without a menu leaves none. The copies are shallow, their
// text pointers leading to string literals, so copying a row is cheap and never leaves a pointer
// dangling.
void DecisionMakingTVController::loadDataByType(std::optional<int32_t> type)
{
    const std::span<const MenuRow> menu = menuOf(type);
    rows_.assign(menu.begin(), menu.end());
}

void DecisionMakingTVController::btnAction(UIControl& sender)
{
    // Controls with another tag are ignored.
    if (sender.tag() == kInformationTag)
        ScreenNavigator::active().jumpToBrowser(kInformationPage, "");
}

int DecisionMakingTVController::numberOfRowsInSection(UITableView&, int)
{
    return int(rows_.size());
}

double DecisionMakingTVController::heightForRowAtIndexPath(UITableView&, NSIndexPath)
{
    return kRowHeight;
}

// A cell from the reuse queue may still show another row, so the logo, examples and name are all
// set on each call. A failed cast, like an empty queue, leads to a new cell.
std::shared_ptr<UITableViewCell> DecisionMakingTVController::cellForRowAtIndexPath(
    UITableView& table, NSIndexPath path)
{
    auto cell = std::dynamic_pointer_cast<ImageLabelCell>(
        table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = std::make_shared<ImageLabelCell>(kCellIdentifier);
    // The index is used as given: the table asks only for rows below the count from
    // numberOfRowsInSection, which holds as long as each change of rows_ is followed by a reload.
    const MenuRow& row = rows_[std::size_t(path.row)];
    cell->setImageVLogo(row.image);
    cell->setLabelText(row.examples);
    cell->setLabelVLogoText(row.name);
    return cell;
}

// The row is copied first: opening a list may rebuild the menu under it.
void DecisionMakingTVController::didSelectRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    if (path.row >= 0 && path.row < int(rows_.size())) {
        const MenuRow row = rows_[std::size_t(path.row)];
        // Both the function pointer and the row passed to it come from the local copy, so the
        // reference stays good for the whole call.
        row.open(*this, row);
    }
    // Runs for an index out of range too, so no row stays highlighted.
    table.deselectRowAtIndexPath(path, true);
}
