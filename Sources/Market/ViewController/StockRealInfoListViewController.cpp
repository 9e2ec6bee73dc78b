/*
 * Shows the commentary texts held by the engine as table rows and asks for more of them, without
 * keeping a copy of its own. The footer button and the strip's refresh button both send their
 * request through requestNextPage; the answer fills the engine's list first, and the response
 * methods then redraw the table and settle the footer, the notice and the spinner. Appearing and
 * turning both end in resizeViews, which needs the views made in loadSelfView and an m_orientation
 * already up to date, because the cells choose their layout by it.
 */
#include "Market/ViewController/StockRealInfoListViewController.h"

#include "Foundation/Log.h"
#include "Market/CustomClasses/BottomBars.h"
#include "Market/CustomClasses/ScreenExtents.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/hasDetailLabelCell.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/ViewController/ScreenChrome.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIToolbar.h"

#include <cstdio>

namespace {

constexpr const char* kTitle = "实时解盘";
constexpr const char* kShanghaiComposite = "SH000001";
// The list asks only for the market-wide commentary, always of type 0.
constexpr int16_t kCommentaryType = 0;
// An information page the page table does not have: the button opens nothing.
constexpr int kInformationPage = 12;

// Used when the footer is built and again at every resize, so the button keeps filling the
// footer's height.
constexpr double kFooterHeight = 44;
constexpr double kNoticeHeight = 67;
// Turned, the list ends this far above the screen's short side; it was made for a navigation
// bar of 32 points, ours keeps its upright height.
constexpr double kLandscapeListGap = 53 + (UINavigationBar::kHeight - 32);
constexpr UIColor kTableBackground{0.1f, 0.1f, 0.1f, 1};
constexpr UIColor kSeparators{0.2f, 0.2f, 0.2f, 1};
constexpr UIColor kLightGrey{0.667f, 0.667f, 0.667f, 1};

// Rows and their reuse identifiers per orientation, so a reused cell never crosses from one
// orientation's layout to the other's; the subject's inset from the row's top and bottom.
struct RowLayout {
    // Goes both to the table's row height and to the cell's own frame, so the two cannot disagree.
    double height;
    const char* identifier;
    // Taken off twice: the subject is 100 - 2 * 4 = 92 points high upright and the full 70 turned.
    double inset;
};
constexpr RowLayout kUpright{100, "CellV", 4};
constexpr RowLayout kTurned{70, "CellH", 0};

const RowLayout& rowLayout(UIInterfaceOrientation orientation)
{
    return isLandscape(orientation) ? kTurned : kUpright;
}

// A reference into the engine's state, looked up at each call. The row count can therefore change
// before the table is reloaded, which is why the rows check their index.
const std::vector<std::string>& comments()
{
    return DataEngine::Instance().serviceTexts().realInfoList;
}

std::string loadMoreTitle()
{
    // In UTF-8 the text with a two-digit count takes 26 bytes and the terminator, so 64 leave
    // room; snprintf would cut a longer one and still terminate it.
    char title[64];
    std::snprintf(
        title, sizeof title, "点击获取后%d条数据", StockRealInfoListViewController::kPageItems);
    return title;
}

}  // namespace

StockRealInfoListViewController::StockRealInfoListViewController()
{
    setTitle(kTitle);
}

StockRealInfoListViewController::~StockRealInfoListViewController() = default;

void StockRealInfoListViewController::loadSelfView()
{
    const ScreenExtents screen = screenExtents();
    auto root = std::make_shared<ViewBase>(
        Rect{0, 0, screen.shortSide, screen.longSide - 20 - UINavigationBar::kHeight}, this);
    root->setBackgroundColor(UIColor::clear());
    bView = root;
    setView(root);

    // This height is provisional: resizeViews replaces the frame at each appearance.
    mTableView = std::make_shared<UITableView>(
        Rect{0, 0, screen.shortSide, CommentaryChrome::stripTop()}, UITableViewStyle::Plain);
    mTableView->setBackgroundColor(kTableBackground);
    mTableView->setSeparatorColor(kSeparators);
    mTableView->setDataSource(this);
    mTableView->setDelegate(this);
    root->addSubview(mTableView);

    footerView = std::make_shared<UIView>(Rect{0, 0, screen.shortSide, kFooterHeight});
    loadNextPageData = std::make_shared<UIButton>(Rect{5, 0, screen.shortSide - 10, kFooterHeight});
    loadNextPageData->setBackgroundImage(UIImage::imageNamed("UP-86.png"), UIControlStateNormal);
    loadNextPageData->titleLabel().setFont(UIFont::boldSystem(15));
    loadNextPageData->setTitle(loadMoreTitle(), UIControlStateNormal);
    loadNextPageData->setTitleColor(UIColor::white(), UIControlStateNormal);
    loadNextPageData->setTitleColor(kLightGrey, UIControlStateHighlighted);
    loadNextPageData->addAction(
        this, &StockRealInfoListViewController::loadNextPageAction, UIControlEventTouchUpInside);
    footerView->addSubview(loadNextPageData);
    // Added after the button, so it draws over it. At y 12 with a height of 20 it sits in the
    // middle of the 44-point footer, and since it hides when stopped, the answers need only stop
    // it.
    m_activityV = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::White);
    m_activityV->setFrame({30, 12, 20, 20});
    m_activityV->setBackgroundColor(UIColor::clear());
    m_activityV->setHidesWhenStopped(true);
    footerView->addSubview(m_activityV);
    mTableView->setTableFooterView(footerView);

    // Lies over the table, as it is added to the root later, and stays hidden until an answer has
    // shown whether there are comments.
    labelTip = std::make_shared<UILabel>(Rect{0, 0, screen.shortSide, kNoticeHeight});
    labelTip->setBackgroundColor(UIColor::clear());
    labelTip->setTextColor(kLightGrey);
    labelTip->setFont(UIFont::boldSystem(16));
    labelTip->setTextAlignment(TextAlignment::Center);
    labelTip->setText("--暂无数据--");
    labelTip->setHidden(true);
    root->addSubview(labelTip);

    // resizeViews dereferences chrome_ without a check, so it must exist before the first
    // appearance.
    chrome_ = std::make_unique<CommentaryChrome>(*this,
        addScreenChrome(*this,
            {.toolbar = ScreenChrome::Toolbar::AtFoot,
                .strip = ScreenChrome::Strip::AtFoot,
                .menu = standardMenu(),
                .rightButton = ScreenChrome::RightButton::Search}),
        toolbar2, "orvInfo_H20.png", IndexStrip::kButtonWidth);

    titleC->setTitleText(kTitle);
}

// --- Appearance and turning ---------------------------------------------------------------------

void StockRealInfoListViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    // Read anew at each appearance, so a turn made while another screen was on show is taken into
    // account.
    m_orientation = UIApplication::sharedApplication().statusBarOrientation();
    resizeViews(m_orientation);
    // With nothing held there is no page to continue from, so the load-more button goes. The
    // empty-list notice is left to refreshFooterViewStatus, which runs once an answer has come.
    if (comments().empty())
        footerView->setHidden(true);
}

void StockRealInfoListViewController::willRotateToInterfaceOrientation(
    UIInterfaceOrientation orientation, double)
{
    // Must be set before resizeViews: its reload leads to cellForRowAtIndexPath, which would
    // otherwise build 100-point cells for 70-point rows, or the reverse.
    m_orientation = orientation;
    resizeViews(orientation);
    removeMenuView();
}

void StockRealInfoListViewController::resizeViews(UIInterfaceOrientation orientation)
{
    const Rect list =
        chrome_->turnTo(orientation, {kLandscapeListGap, bottom_bars::kIndexStripGap});
    mTableView->setFrame(list);
    mTableView->setRowHeight(rowLayout(orientation).height);
    footerView->setFrame({0, 0, list.width, kFooterHeight});
    loadNextPageData->setFrame({5, 0, list.width - 10, kFooterHeight});
    // Handed over again because UIKit takes the footer's size when it is assigned; a changed frame
    // alone would leave the old space in the table.
    mTableView->setTableFooterView(footerView);
    // Rebuilds the rows under the other orientation's identifier and at the new width.
    mTableView->reloadData();
}

// --- Paging -------------------------------------------------------------------------------------

void StockRealInfoListViewController::requestNextPage() const
{
    // The start is the engine's own position, not the number of rows. It travels as 16 bits, so it
    // has to stay within 32767.
    DataEngine& engine = DataEngine::Instance();
    engine.requestStockRelInfoList(kShanghaiComposite, kCommentaryType,
        int16_t(engine.serviceTexts().curRealInfoPos), kPageItems);
}

void StockRealInfoListViewController::loadNextPageAction(UIControl&)
{
    // Runs until either response method stops it; the strip's refresh button asks for the same
    // page without starting it.
    m_activityV->startAnimating();
    requestNextPage();
}

void StockRealInfoListViewController::btnAction(UIControl& sender)
{
    if (sender.tag() == int(IndexStrip::Button::Refresh))
        requestNextPage();
    else if (sender.tag() == int(IndexStrip::Button::Information))
        ScreenNavigator::active().jumpToBrowser(kInformationPage, "");
}

void StockRealInfoListViewController::refreshFooterViewStatus()
{
    // One flag drives both views in opposite senses, so the footer and the notice are never shown
    // together after this call.
    const bool held = !comments().empty();
    footerView->setHidden(!held);
    labelTip->setHidden(held);
}

void StockRealInfoListViewController::responseStockRelInfoList(const void*)
{
    // The views are null until loadSelfView has run, and an answer may arrive earlier. The
    // comments are not lost, since the table reads them from the engine when it is built.
    if (!isViewLoaded())
        return;
    mTableView->reloadData();
    refreshFooterViewStatus();
    m_activityV->stopAnimating();
}

// An empty page comes as "no data"; only the screen on show takes it as its own.
void StockRealInfoListViewController::responseNoData()
{
    if (!isviewupdate || !isViewLoaded())
        return;
    // No reload here, as an answer without data adds no row; comments already held keep their
    // footer, so the user can ask again.
    refreshFooterViewStatus();
    m_activityV->stopAnimating();
}

// --- Rows ---------------------------------------------------------------------------------------

int StockRealInfoListViewController::numberOfRowsInSection(UITableView&, int)
{
    return int(comments().size());
}

std::shared_ptr<UITableViewCell> StockRealInfoListViewController::cellForRowAtIndexPath(
    UITableView& table, NSIndexPath path)
{
    const RowLayout& layout = rowLayout(m_orientation);
    // The cast gives null both for an empty reuse queue and for a cell of another class, and
    // either way a new cell is made below.
    auto cell = std::dynamic_pointer_cast<hasDetailLabelCell>(
        table.dequeueReusableCellWithIdentifier(layout.identifier));
    if (!cell) {
        HY_TRACE("create cell:%d", path.row);
        cell = std::make_shared<hasDetailLabelCell>(layout.identifier);
    }
    const Rect frame = cell->frame();
    const Rect row{0, 0, table.bounds().width, layout.height};
    // Only the size is replaced; the origin belongs to the table. A reused cell may still have the
    // width of an earlier layout, so this runs for new and reused cells alike.
    cell->setFrame({frame.x, frame.y, row.width, row.height});
    auto background = std::make_shared<UIImageView>(row);
    background->setImage(UIImage::imageNamed("cellBG_H53.png")->stretchableImage(0, 0));
    cell->setCellImage(background);
    cell->setSubjectInfoFont(UIFont::boldSystem(14));
    // Zero means no limit on the number of lines in UIKit; the label's height is what bounds the
    // text.
    cell->setSubjectNumberLines(0);
    cell->setSubjectTextAlignment(TextAlignment::Left);
    cell->setSubjectTextColor(kLightGrey);
    // Long comments wrap at words and lose what falls below the row; the text layout does not
    // wrap in clipping mode, so the wrapping mode stands for it.
    cell->setSubjectLineBreaMode(LineBreakMode::WordWrap);
    // In a table 320 points wide the upright frame is {5, 4, 310, 92}.
    cell->setSubjectLabelFrame({5, layout.inset, row.width - 10, row.height - 2 * layout.inset});
    const std::vector<std::string>& held = comments();
    // The sign is tested before the cast, since a negative row would turn into a huge index. A row
    // outside the list gets an empty text, which also clears what a reused cell showed.
    const bool inList = path.row >= 0 && std::size_t(path.row) < held.size();
    cell->setSubjectText(inList ? held[std::size_t(path.row)] : std::string());
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}

void StockRealInfoListViewController::didSelectRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
}
