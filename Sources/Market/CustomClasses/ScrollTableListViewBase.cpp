/*
 * Builds the quote grid's views, measures and lays them out, and supplies their cells. One outer
 * scroller carries the name table and a sideways scroller with the value table, so a single
 * vertical offset moves both; the header strip lies outside it and is kept in step by copying
 * offsets. Fields must be filled before rows are made, and both before reloadTitle and
 * reloadContents lay them out. Cells then read m_rows by index when the tables reload, on a later
 * turn of the run loop.
 */
#include "Market/CustomClasses/ScrollTableListViewBase.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/GridValueCell.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/CustomClasses/hasDetailLabelCell.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"
#include "Util/ColorConstant.h"
#include "Util/Util.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr UIColor kGridBackground{0.063f, 0.063f, 0.063f, 1.0f};
constexpr UIColor kRowSeparator{0.275f, 0.275f, 0.275f, 0.5f};
// Cells are created and dequeued under this same identifier; with two different ones no cell would
// be found for reuse.
constexpr const char* kFirstColumnCell = "Cell1";
// The letters of the market ("SH", "SZ") the first column leaves out of a row's code.
constexpr size_t kMarketPrefixLength = 2;
// isDetailIfotype chooses between the detail and the name values: rows with the code line under
// the name are taller and come fewer to a page.
constexpr int kDetailRowHeight = 40;
constexpr int kNameRowHeight = 34;
constexpr int kDetailPageSize = 20;
constexpr int kNamePageSize = 30;
constexpr int kDefaultFontSize = 15;

std::shared_ptr<UIScrollView> clearScroller()
{
    auto scroller = std::make_shared<UIScrollView>();
    scroller->setBackgroundColor(UIColor::clear());
    return scroller;
}

// Both tables report to the same grid, so its callbacks tell them apart by address.
std::shared_ptr<MYUITableView> gridTable(ScrollTableListViewBase& grid, int rowHeight)
{
    auto table = std::make_shared<MYUITableView>();
    table->setBackgroundColor(UIColor::clear());
    table->setDataSource(&grid);
    table->setDelegate(&grid);
    table->attach(&grid);
    table->setBounces(false);
    table->setAlwaysBounceVertical(false);
    table->setAlwaysBounceHorizontal(false);
    // The outer scroller moves the rows; the tables only follow it.
    table->setScrollEnabled(false);
    table->setShowsVerticalScrollIndicator(false);
    // This height is only the first one; reloadContents sets it again when the code line has been
    // switched since.
    table->setRowHeight(rowHeight);
    table->setSeparatorColor(kRowSeparator);
    return table;
}

// An indicator starts hidden, with a provisional frame; layoutIndicators places it and shows it
// once the list is longer than a page.
std::shared_ptr<ListViewAnimation> pageIndicator(
    const Rect& frame, const char* arrowImage, int fontSize)
{
    auto indicator = std::make_shared<ListViewAnimation>(frame);
    indicator->setHidden(true);
    indicator->setArrowImage(UIImage::imageNamed(arrowImage));
    indicator->setTopLabelTextColor(UIColor::white());
    indicator->setBottomLabelTextColor(UIColor::white());
    indicator->setTopLabelTextFont(UIFont::boldSystem(fontSize - 1));
    indicator->setBottomLabelTextFont(UIFont::boldSystem(fontSize - 2));
    indicator->setTopLabeltextAligment(TextAlignment::Left);
    indicator->setBottomLabeltextAligment(TextAlignment::Left);
    return indicator;
}

}  // namespace

// Virtual calls made here reach this class's own versions, not a list view's overrides, and
// m_Fields is still empty, so no column buttons appear. A list view has to build its header and
// call reloadTitle once it is constructed itself. The body gets its frames only from
// reloadContents.
ScrollTableListViewBase::ScrollTableListViewBase(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
    , rtList{0, 0, frame.width, frame.height}
{
    // Set before anything is measured, since getonecolWidth multiplies the character width of this
    // size.
    fontsize = kDefaultFontSize;
    setBackgroundColor(kGridBackground);
    const int firstWidth = getonecolWidth(false);

    m_titleToolBar = std::make_shared<UIToolbar>(Rect{0, 0, frame.width, double(kTitleRowHeight)});
    m_titleToolBar->setTintColor(UIColor::black());
    m_TitleViewR = clearScroller();
    m_TitleViewR->setShowsHorizontalScrollIndicator(false);
    m_TitleViewR->setBounces(false);
    m_TitleViewR->setDelegate(static_cast<UITableViewDelegate*>(this));
    m_TitleViewL = std::make_shared<UIView>();
    m_TitleViewL->setBackgroundColor(UIColor::clear());
    m_Name = std::make_shared<UILabel>(Rect{5, 0, double(firstWidth - 5), double(kTitleRowHeight)});
    m_Name->setBackgroundColor(UIColor::clear());
    m_Name->setText("名称");
    m_Name->setTextColor(UIColor::white());
    m_Name->setFont(UIFont::boldSystem(fontsize));

    m_LScrollV = clearScroller();
    m_LScrollV->setAlwaysBounceVertical(false);
    m_LScrollV->setShowsVerticalScrollIndicator(true);
    m_LScrollV->setDirectionalLockEnabled(true);
    m_LScrollV->setDelegate(static_cast<UITableViewDelegate*>(this));
    m_RScrollV = clearScroller();
    m_RScrollV->setBounces(false);
    m_RScrollV->setAlwaysBounceVertical(false);
    m_RScrollV->setDirectionalLockEnabled(true);
    m_RScrollV->setDelegate(static_cast<UITableViewDelegate*>(this));
    m_LTableV = gridTable(*this, getRowHeight());
    m_RTableV = gridTable(*this, getRowHeight());
    m_fistRowSepView = std::make_shared<UIImageView>();
    m_fistRowSepView->setImage(UIImage::imageNamed("BG_32H.png")->stretchableImage(0, 28));
    m_topLVA = pageIndicator(
        {0, -double(kPullDistance), frame.width, double(kPullDistance)}, "downArrow.png", fontsize);
    // The height less the header is the visible strip, so the indicator starts just below it;
    // layoutIndicators later moves it to the end of the content.
    m_bottomLVA =
        pageIndicator({0, frame.height - kTitleRowHeight, frame.width, double(kPullDistance)},
            "upArrow.png", fontsize);

    addSubview(m_titleToolBar);
    addSubview(m_TitleViewR);
    addSubview(m_TitleViewL);
    m_TitleViewL->addSubview(m_Name);
    addSubview(m_LScrollV);
    m_LScrollV->addSubview(m_LTableV);
    // The value scroller sits inside the outer one: it handles sideways movement only, while
    // vertical movement comes from the outer scroller for both tables.
    m_LScrollV->addSubview(m_RScrollV);
    m_RScrollV->addSubview(m_RTableV);
    m_LScrollV->addSubview(m_topLVA);
    m_LScrollV->addSubview(m_bottomLVA);

    setListHeaderState(m_typeid, 0);
    reloadTitle();
    setOneColAlignment();
}

ScrollTableListViewBase::~ScrollTableListViewBase() = default;

// --- Measures ---------------------------------------------------------------------------------

int ScrollTableListViewBase::getRowHeight() const
{
    return isDetailIfotype ? kDetailRowHeight : kNameRowHeight;
}

int ScrollTableListViewBase::getCanShowRowCount() const
{
    return isDetailIfotype ? kDetailPageSize : kNamePageSize;
}

int ScrollTableListViewBase::getonecolWidth(bool fromField) const
{
    const int character = StandardFonts::GetSysFontWidth(fontsize);
    if (fromField) {
        return m_Fields.empty() ? 4 * character : m_Fields.front()->m_width;
    }
    // With characters 15 wide the default is 5 * 15 + 15 = 90, list 102 gets 90 as well and list
    // 211 gets 45.
    switch (m_row) {
    case 102: return 6 * character;
    case 211: return 3 * character;
    default: return 5 * character + 15;
    }
}

int ScrollTableListViewBase::getcolWidth(int index) const
{
    if (index == -1) {
        const double screenWidth = UIScreen::mainScreen().bounds().width;
        // On a screen 320 wide with a first column of 90 and three columns, 229 / 3 is cut to 76.
        // The first column is measured by list id here, so an override of firstColumnWidth does
        // not change the share. The maximum with 1 keeps the divisor above zero.
        return int((screenWidth - getonecolWidth(false) - 1) / std::max(1, LISTVIEW_COLCOUNT));
    }
    if (index < 0 || size_t(index) >= m_Fields.size()) {
        return 4 * StandardFonts::GetSysFontWidth(fontsize);
    }
    return m_Fields[size_t(index)]->m_width;
}

int ScrollTableListViewBase::valueColumnsWidth() const
{
    // Field 0 is the fixed first column and takes no part: five fields at 76 make 304. Without
    // fields the width is 0, not minus one column.
    const int columns = m_Fields.empty() ? 0 : int(m_Fields.size()) - 1;
    return columns * getcolWidth(-1);
}

ScrollTableListViewBase::ColumnSpan ScrollTableListViewBase::headerColumnSpan(int column) const
{
    const int width = getcolWidth(-1);
    // Columns count from 1 because field 0 stands outside the strip: column 1 starts at 0 and, at
    // a width of 76, column 3 at 152.
    return {double((column - 1) * width), double(width)};
}

void ScrollTableListViewBase::setcolcount()
{
    // Reads m_row, so the list id must be set first. The count changes the share from
    // getcolWidth(-1), so header and body need a new layout afterwards.
    LISTVIEW_COLCOUNT = m_row == 102 ? 2 : m_row == 211 ? 4 : 3;
}

int ScrollTableListViewBase::getDspFieldCount(const std::vector<int>& shown)
{
    return int(std::count_if(shown.begin(), shown.end(), [](int flag) { return flag != 0; }));
}

std::shared_ptr<ITEM_ROW> ScrollTableListViewBase::getCurSelRow(int index) const
{
    // Null is an expected answer: the tables reload later than m_rows changes, so a cell or a
    // touch can still name a row that is gone.
    return index >= 0 && size_t(index) < m_rows.size() ? m_rows[size_t(index)] : nullptr;
}

int ScrollTableListViewBase::visibleHeight() const
{
    return int(rtList.height - kTitleRowHeight);
}

// At least the visible height rounded up to whole rows plus one row, so the rows can always be
// pulled past either edge.
int ScrollTableListViewBase::contentHeight() const
{
    const int h = getRowHeight();
    const int rows = getTableRowCount() * h;
    const int visible = visibleHeight();
    if (rows >= visible) {
        return rows;
    }
    // With rows 40 high and 365 visible, r is 5 and the height is 365 - 5 + 80 + 2 = 442: ten
    // whole rows, one more and 2. With 360 visible, r is 0 and the height 402. The test of h
    // avoids a remainder by zero.
    const int r = h > 0 ? visible % h : 0;
    return r == 0 ? visible + h + 2 : visible - r + 2 * h + 2;
}

// The value table fills at least the strip beside the first column.
int ScrollTableListViewBase::valueWidth() const
{
    const int width = valueColumnsWidth();
    const double strip = rtList.width - firstColumnWidth();
    // Shares are cut to whole numbers, so three columns of 76 make 228 in a strip of 230; the
    // strip's width is taken then, and no gap is left at the right.
    return width < strip ? int(strip) : width;
}

// Columns stand in the order of the calls. The sort id stored as index is what a header tap asks
// for and what setListHeaderState matches; m_width is not set here.
void ScrollTableListViewBase::addField(std::string title, const UIColor& colour, int sortId)
{
    auto field = std::make_shared<FIELD>();
    field->m_title = std::move(title);
    field->m_cr = colour;
    field->index = sortId;
    m_Fields.push_back(std::move(field));
}

std::shared_ptr<ITEM_ROW> ScrollTableListViewBase::makeRow(std::string code, std::string name) const
{
    // The number of cells is taken from m_Fields now, so the header must be built before the rows;
    // fields added later give existing rows no cells.
    auto row = std::make_shared<ITEM_ROW>(int(m_Fields.size()));
    row->code = std::move(code);
    row->name = std::move(name);
    return row;
}

// --- Layout -----------------------------------------------------------------------------------

std::string ScrollTableListViewBase::getTitleName() const
{
    // The letters A and B of the Shanghai and Shenzhen boards are full-width, as shown there.
    static const std::map<int, const char*> kTitles = {
        {0, "沪深A股"},
        {1, "中小板块"},
        {2, "沪深B股"},
        {3, "沪深权证"},
        {11, "上证Ａ股"},
        {12, "上证Ｂ股"},
        {13, "上证国债"},
        {14, "上证基金"},
        {15, "ETF基金"},
        {16, "LOF基金"},
        {17, "上证重指"},
        {21, "深证Ａ股"},
        {22, "深证Ｂ股"},
        {23, "深证国债"},
        {24, "深证基金"},
        {25, "创业板"},
        {26, "沪深300"},
        {27, "特定指数"},
        {30, "香港指数"},
        {31, "国企股"},
        {32, "红筹股"},
        {33, "蓝筹股"},
        {34, "AH股"},
        {35, "香港主板"},
        {36, "香港权证"},
        {37, "香港债券"},
        {38, "香港信托"},
        {101, "沪深指数"},
        {102, "全球指数"},
        {103, "股指/期货"},
        {104, "外汇市场"},
        {105, "板块监测"},
        {106, "最新浏览"},
        {107, "我的自选"},
    };
    const auto found = kTitles.find(m_row);
    // A list id without an entry gets the general title for a stock name.
    return found != kTitles.end() ? found->second : "股票名称";
}

void ScrollTableListViewBase::reloadTitle()
{
    const double width = rtList.width;
    const double first = firstColumnWidth();
    // The old buttons must go first, because addHeaderColItemInfo appends to m_btnArray and would
    // otherwise leave two sets over each other.
    clearHeaderTitle();
    m_titleToolBar->setFrame({0, 0, width, double(kTitleRowHeight)});
    m_TitleViewL->setFrame({0, 0, first, double(kTitleRowHeight)});
    m_TitleViewR->setFrame({first, 0, width - first, double(kTitleRowHeight)});
    m_TitleViewR->setContentSize({double(valueColumnsWidth()), double(kTitleRowHeight)});
    addHeaderColItemInfo();
}

// To be called after m_rows, m_stockcount or the page state change. It sizes the content from the
// rows, ends a page turn under way and queues one reload of the tables; the header is left to
// reloadTitle.
void ScrollTableListViewBase::reloadContents()
{
    const double width = rtList.width;
    const double first = firstColumnWidth();
    const double height = contentHeight();
    const double values = valueWidth();

    layoutIndicators(int(height));
    m_LScrollV->setFrame({0, double(kTitleRowHeight), width, double(visibleHeight())});
    m_LScrollV->setContentSize({width, height});
    m_RScrollV->setFrame({first, 0, width - first, height});
    m_RScrollV->setContentSize({values, height});
    // The tables get the height of the visible strip, not of the content, so that they need cells
    // only for the rows in sight.
    m_LTableV->setFrame({0, 0, first, double(visibleHeight())});
    m_RTableV->setFrame({0, 0, values, double(visibleHeight())});
    // List views may switch the code line off after the tables were made.
    for (MYUITableView* table : {m_LTableV.get(), m_RTableV.get()}) {
        if (table->rowHeight() != getRowHeight()) {
            table->setRowHeight(getRowHeight());
        }
    }
    if (m_FlipPageType != FlipPage::Idle) {
        // A page arrived: the rows go back to the top and stay there while the pull's movement
        // runs out. With nothing moving there is nothing to wait for.
        m_FlipPageType = m_LScrollV->isDecelerating() ? FlipPage::Arrived : FlipPage::Idle;
        // The state is changed before the offset, since holdRows in a loading state would put the
        // rows back at the edge.
        m_LScrollV->setContentOffset({0, 0});
    }
    // The frames above put the tables at the top of the content; when the list is scrolled down
    // they must be moved back over the visible strip.
    followOuterScroll();

    // Taking the strip out and adding it again places it above the other views and also drops it
    // when hasFirstRowSeparator has turned false.
    m_fistRowSepView->removeFromSuperview();
    if (hasFirstRowSeparator()) {
        m_fistRowSepView->setFrame({0, 0, width, 2});
        m_LScrollV->addSubview(m_fistRowSepView);
    }
    queueRefreshDisplay();
}

void ScrollTableListViewBase::followOuterScroll()
{
    const double top = m_LScrollV->contentOffset().y;
    for (MYUITableView* table : {m_LTableV.get(), m_RTableV.get()}) {
        const Rect f = table->frame();
        // Frame and offset move by the same amount: at 120 the tables start at 120 in the content
        // and show their own rows from 120 on, which is the row at index 3 when rows are 40 high.
        // Moving only one of the two would show the wrong rows or push the tables out of sight.
        table->setFrame({f.x, top, f.width, f.height});
        table->setContentOffset({0, top});
    }
}

// Several layouts in one event reload the tables once, after it; a grid destroyed meanwhile
// is not reloaded.
void ScrollTableListViewBase::queueRefreshDisplay()
{
    if (refreshQueued_) {
        return;
    }
    refreshQueued_ = true;
    RunLoop::main().post(lifetime(), [this] {
        // Cleared before the reload, so a layout asked for during it can queue another one.
        refreshQueued_ = false;
        refreshDisplay();
    });
}

void ScrollTableListViewBase::refreshDisplay()
{
    // Both tables draw from m_rows and reload together; otherwise a name could stand beside the
    // values of another row.
    m_LTableV->reloadData();
    m_RTableV->reloadData();
}

void ScrollTableListViewBase::clearViewData()
{
    m_rows.clear();
    // With a count of 0 layoutIndicators hides both indicators, so an empty grid turns no pages.
    // The fields, the sort order and m_pos stay.
    m_stockcount = 0;
    reloadTitle();
    reloadContents();
}

void ScrollTableListViewBase::reset()
{
    m_rowidx = -1;
    m_stockcount = 0;
    // Set to Idle before the scrollers move, so holdRows does not pull them back to a loading
    // edge. Nothing is laid out here, and the header keeps its sort mark until setListHeaderState
    // runs. With the count at 0 a page turn in either direction asks from row 0.
    m_FlipPageType = FlipPage::Idle;
    m_typeid = 0;
    m_direct = 0;
    m_pos = 0;
    m_LScrollV->setContentOffset({0, 0});
    m_RScrollV->setContentOffset({0, 0});
}

void ScrollTableListViewBase::setHiddenTitle(bool hidden)
{
    m_TitleViewL->setHidden(hidden);
    m_TitleViewR->setHidden(hidden);
}

void ScrollTableListViewBase::setRScrollVProperty()
{
    for (UIScrollView* scroller : {m_LScrollV.get(), m_RScrollV.get()}) {
        scroller->setCanCancelContentTouches(true);
        scroller->setDelaysContentTouches(true);
        scroller->setExclusiveTouch(true);
    }
}

void ScrollTableListViewBase::setViewTitle(const std::string& title)
{
    if (ViewBaseController* owner = ownerController()) {
        owner->titleC->setTitleText(title);
    }
}

// --- Cells --------------------------------------------------------------------------------------

std::shared_ptr<UITableViewCell> ScrollTableListViewBase::cellForRowAtIndexPath(
    UITableView& table, NSIndexPath path)
{
    // Every table other than the first column's is treated as the value table.
    return &table == m_LTableV.get() ? firstColumnCell(table, path) : valueCell(table, path);
}

// Cells are reused for other rows, so each text, colour, font and frame in use is set again on
// every call, also when the row is missing.
std::shared_ptr<UITableViewCell> ScrollTableListViewBase::firstColumnCell(
    UITableView& table, NSIndexPath path)
{
    std::shared_ptr<hasDetailLabelCell> cell = std::dynamic_pointer_cast<hasDetailLabelCell>(
        table.dequeueReusableCellWithIdentifier(kFirstColumnCell));
    if (cell == nullptr) {
        cell = std::make_shared<hasDetailLabelCell>(kFirstColumnCell);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    cell->setBackgroundColor(rowColour(path.row));
    const std::shared_ptr<ITEM_ROW> row = getCurSelRow(path.row);
    // A row without cells or with a code no longer than its market letters shows what it has.
    const ITEM* name = row != nullptr ? row->cell(0) : nullptr;
    const double first = firstColumnWidth();
    const double h = getRowHeight();
    cell->setSubjectText(name != nullptr ? name->m_title : "");
    cell->setSubjectTextColor(
        name != nullptr ? name->m_cr.value_or(UIColor::black()) : UIColor::black());
    cell->setSubjectTextAlignment(ONECOLALIGNMENT);
    cell->setSubjectInfoFont(UIFont::boldSystem(fontsize + 1));
    if (isDetailIfotype) {
        // At a row height of 40 the name takes 0 to 24 and the code 20 to 36, so the two labels
        // overlap by 4.
        cell->setSubjectLabelFrame({5, 0, first, 0.6 * h});
        cell->setDetailLabelFrame({5, 0.5 * h, first, 0.4 * h});
        const std::string code = row != nullptr && row->code.size() > kMarketPrefixLength
            ? row->code.substr(kMarketPrefixLength)
            : std::string();
        cell->setDetailText(code);
        cell->setDetailInfoFont(UIFont::boldSystem(fontsize - 1));
        cell->setDetailTextColor(
            ColorConstant::Instance().getColorWith("clrWhiteText").value_or(UIColor::white()));
        cell->setDetailTextAlignment(ONECOLALIGNMENT);
    } else {
        cell->setSubjectLabelFrame({5, 0, first, h});
        // A reused cell may still hold the code of an earlier row, so the text is emptied.
        cell->setDetailText("");
    }
    return cell;
}

std::shared_ptr<UITableViewCell> ScrollTableListViewBase::valueCell(
    UITableView& table, NSIndexPath path)
{
    std::shared_ptr<GridValueCell> cell = std::dynamic_pointer_cast<GridValueCell>(
        table.dequeueReusableCellWithIdentifier(GridValueCell::kReuseIdentifier));
    if (cell == nullptr) {
        cell = std::make_shared<GridValueCell>();
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    cell->setBackgroundColor(rowColour(path.row));
    // One cell draws all value columns of a row. It gets the same equal share that
    // headerColumnSpan uses, which keeps the values under their headers.
    cell->show(getCurSelRow(path.row), int(m_Fields.size()), getcolWidth(-1), fontsize);
    return cell;
}

// --- Scrolling --------------------------------------------------------------------------------

// The header strip and the value columns move sideways together; the outer scroller carries
// the tables and turns pages. The tables' own offsets are the grid's doing.
void ScrollTableListViewBase::scrollViewDidScroll(UIScrollView& scrollView)
{
    if (&scrollView == m_TitleViewR.get()) {
        // Only x is copied, each scroller keeping its own y; the branch below does the same in the
        // other direction.
        m_RScrollV->setContentOffset(
            {m_TitleViewR->contentOffset().x, m_RScrollV->contentOffset().y});
    } else if (&scrollView == m_RScrollV.get()) {
        m_TitleViewR->setContentOffset(
            {m_RScrollV->contentOffset().x, m_TitleViewR->contentOffset().y});
    } else if (&scrollView == m_LScrollV.get()) {
        followOuterScroll();
        // Reads how far the rows are pulled before holdRows may overwrite the offset.
        showPullState();
        holdRows();
    }
}
